#pragma once
// A room's chat on its windows: the send button and its limit on fast
// talkers, the local user's lines and chat actions (2/200 out), received
// chat (2/200 in) routed to the two views, the chat target (which the user
// menu's entries set through the room's commands), the chat bar's buttons
// and menus (emoticons, colour, command history, prefixes, settings,
// whisper, the views' swap) with framekit's dialogs, and the first view's
// menu and links. The enter and leave notices are the room session's.
//
// The room owns it and gives it its windows once they exist (Attach). Menus
// and dialogs never open inside a notification: the view's right click and
// a link's right click are posted to the room (WM_ROOM_CHAT_MENU,
// WM_ROOM_CHAT_LINK_MENU) and shown from there.

#include "ChatRateLimiter.h"
#include "FramekitInterface.h"
#include "IRoomChatSite.h"
#include "RoomUserRecord.h"
#include "TempldateHelper.h"

#include <cstdint>
#include <functional>
#include <string>

class CClientUserManager;
class CGlobalOption;
class CSkinButton;
class CSkinComboBox;
class CSkinRichEdit;
class CUserListView;
class CWnd;
struct IUserItem;

class CExpressionHelper : public CTempldateHelper<IExpression> {
public:
    CExpressionHelper()
        : CTempldateHelper<IExpression>(IExpression::kId, INTERFACE_VERSION, "element.dll", "CreateExpression")
    {
    }
};

// The chat's commands that are not the chat bar's controls (menu entries).
constexpr UINT IDM_CHAT_USER_DISPLAY = 32798;
constexpr UINT IDM_CHAT_FONT = 32799;
constexpr UINT IDM_CHAT_FILTER = 32800;
constexpr UINT IDM_CHAT_COPY = 32801;
constexpr UINT IDM_CHAT_INOUT = 32797;
constexpr UINT IDM_CHAT_COMMANDS_USED = 32803;
constexpr UINT IDM_CHAT_CHOOSE_COMMAND = 32804;
constexpr UINT IDM_CHAT_CLEAR = 32806;
constexpr UINT IDM_CHAT_SEARCH = 32807;
constexpr UINT IDM_CHAT_TELL = 32808;
constexpr UINT IDM_CHAT_SAVE = 32809;
constexpr UINT IDM_CHAT_HISTORY_FIRST = 32811;
constexpr UINT IDM_CHAT_PREFIX_FIRST = 33211;

struct tagRoomChatWindows {
    CWnd* pRoom = nullptr;  // the parent of the controls; menus and pickers are its
    CSkinComboBox* pInput = nullptr;
    CSkinRichEdit* pViews[2] = {};
    IMessageProxy* pProxies[2] = {};
    CSkinButton* pWhisper = nullptr;
    CSkinButton* pSwap = nullptr;
    CClientUserManager* pUsers = nullptr;
    CUserListView* pUserList = nullptr;
};

class CRoomChat {
public:
    using UserMenuCall = std::function<void(IUserItem* user, int x, int y)>;

    CRoomChat(IRoomChatSite& site, CGlobalOption& options);
    ~CRoomChat();
    CRoomChat(const CRoomChat&) = delete;
    CRoomChat& operator=(const CRoomChat&) = delete;

    void Attach(const tagRoomChatWindows& windows);
    // A link's right click opens the room's user menu on that user.
    void SetUserMenuCall(UserMenuCall call) { m_ShowUserMenu = std::move(call); }

    // The room's messages that are the chat's; false when one is not.
    bool OnCommand(UINT id, UINT code);
    bool OnNotify(const NMHDR* header);
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    // 2/200 from the room server: false when its size disagrees.
    bool OnUserChat(const void* data, WORD size);

    bool SendUserChat(DWORD targetId, const char* text, bool whisper);
    bool SendChatAction(const char* text, DWORD targetId);
    // The user menu's chat entries end here. Null clears the target; either
    // way the input has the focus after.
    bool SetChatTarget(const tagRoomUserRecord* user);

    DWORD GetChatTargetID() const { return m_dwChatTargetID; }
    const std::string& GetChatTargetName() const { return m_strChatTarget; }
    bool IsWhisper() const { return m_bWhisper; }
    bool IsChatSwapped() const { return m_bChatSwapped; }
    IExpression* GetExpression() { return m_ExpressionHelper.GetInterface(); }

private:
    void OnSendButton();
    void ShowExpression();
    void ShowColourPicker();
    void ChooseCommand(DWORD targetId, bool makeTarget);
    void ShowHistoryMenu();
    void ChoosePrefix();
    void ShowPrefixMenu();
    void ShowOptionMenu();
    void ShowUserInout();
    void ShowCommandsUsed();
    void ToggleWhisper();
    void SwapViews();
    void ShowViewMenu();
    void OnLink(const ENLINK& link);
    void ShowLinkMenu();
    bool SelectPrefix(int index);

    // The control's window rectangle on the screen (the room's own when the
    // control has no window).
    RECT ScreenRect(UINT id) const;
    // Pops the menu up at the point and answers its choice (0 none).
    UINT TrackMenu(HMENU menu, int x, int y, UINT align) const;
    const tagRoomUserRecord* LocalUser() const;
    const tagRoomUserRecord* FindUser(DWORD userId) const;
    IUserItem* FindUserByName(const std::string& name) const;
    IUserItem* SelectedUser() const;
    void InsertMarkup(BYTE views, const std::string& markup);
    void InsertSystemLine(BYTE views, const std::string& text);
    void SetInput(const std::string& text);
    std::string InputText() const;
    CSkinRichEdit* FrontView() const;
    DWORD SelectedUserID() const;
    void FocusInput();
    // A chat still alive by its serial (after a modal loop, in which the
    // frame may have closed its room).
    static bool IsAlive(std::uint64_t serial);

    IRoomChatSite& m_Site;
    CGlobalOption& m_Options;
    tagRoomChatWindows m_Windows;
    CChatRateLimiter m_Limiter;
    CExpressionHelper m_ExpressionHelper;
    UserMenuCall m_ShowUserMenu;
    const std::uint64_t m_Serial;

    DWORD m_dwChatTargetID = 0;
    std::string m_strChatTarget;
    bool m_bWhisper = false;
    bool m_bChatSwapped = false;
    // A link's right click, shown once its notification has returned.
    std::string m_strLinkName;
    POINT m_ptLink{};
};
