#pragma once
// A room's chat on its windows: the send button and its limit on fast
// talkers, the local user's lines and chat actions (2/200 out), received
// chat (2/200 in) routed to the two views, the lines the session writes
// (IRoomChatSide), the chat target (which the user menu's entries set
// through the room's commands), the chat bar's buttons, and the first
// view's menu and links. The enter and leave notices are the room
// session's.
//
// RoomChat.cpp is the views and the input, RoomChatMenus.cpp the chat's
// five menus (command history, prefixes, settings, the view's own, a
// link's), RoomChatDialogs.cpp the seven framekit dialogs it runs.
//
// The room owns it and gives it its windows once they exist (Attach). Menus
// and dialogs never open inside a notification: the view's right click and
// a link's right click are posted to the room (WM_ROOM_CHAT_MENU,
// WM_ROOM_CHAT_LINK_MENU) and shown from there. After a menu or a dialog
// the chat goes on only while its room is held (IRoomChatSite::HoldRoom).

#include "ChatRateLimiter.h"
#include "FramekitInterface.h"
#include "IRoomChatSide.h"
#include "IRoomChatSite.h"
#include "RoomUserRecord.h"
#include "TempldateHelper.h"

#include <deque>
#include <functional>
#include <string>

class CClientUserManager;
class CGlobalOption;
class CSkinButton;
class CSkinComboBox;
class CSkinRichEdit;
class CUserListView;
class CWnd;
class IRoomLobby;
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
// A chat link's menu: its privileged entries (shown to users of a special
// rank; the room server takes no request for them) and "对话".
constexpr UINT IDM_CHAT_BLOCK_IP_CHAT = 33311;
constexpr UINT IDM_CHAT_KICK_USER = 33312;
constexpr UINT IDM_CHAT_CLOSE_ROOM = 33313;
constexpr UINT IDM_CHAT_LAST_LINES = 33314;
constexpr UINT IDM_CHAT_TALK = 10000;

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

class CRoomChat : public IRoomChatSide {
public:
    CRoomChat(IRoomChatSite& site, IRoomLobby& lobby);
    CRoomChat(const CRoomChat&) = delete;
    CRoomChat& operator=(const CRoomChat&) = delete;

    void Attach(const tagRoomChatWindows& windows);

    // The views' screen went stale (a line went into a view, whose drawing
    // is now held): the room calls FlushViews once the burst of packets is
    // read, and with whole set before it places or shows the views. Without
    // it each line goes in and draws its view at once.
    //
    // A view is drawn at the first refresh that finds no line for it in the
    // last kQuietMilliseconds, and while lines keep coming at most once in
    // kFloodDrawMilliseconds (a draw of the view and its themed scroll bar
    // costs what tens of lines do). A burst writes its first kBurstLines
    // lines into a view as they come; the view's lines after them wait, the
    // newest kFloodLines of them (a flood's older lines would scroll out of
    // sight unread), until the view is drawn. Under a crowd a line costs the
    // rich edit several times what a user costs the rest of the room, and a
    // flood's lines all written would hold the room's thread for seconds.
    static constexpr int kBurstLines = 40;
    static constexpr std::size_t kFloodLines = 100;
    static constexpr DWORD kQuietMilliseconds = 100;
    static constexpr DWORD kFloodDrawMilliseconds = 1000;
    std::function<void()> ViewsStale;
    // The held views written and drawn again, once; a view that lines still
    // come for stays held unless whole or its flood's draw is due (it then
    // wants the refresh again).
    void FlushViews(bool whole = true);
    // The lines waiting for view 0 or 1.
    std::size_t GetWaitingLines(int view) const { return view == 0 || view == 1 ? m_Bursts[view].Waiting.size() : 0; }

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
    // A line of plain black text in both views.
    void InsertPlainLine(const char* text);

    DWORD GetChatTargetID() const { return m_dwChatTargetID; }
    const std::string& GetChatTargetName() const { return m_strChatTarget; }
    bool IsWhisper() const { return m_bWhisper; }
    bool IsChatSwapped() const { return m_bChatSwapped; }
    IExpression* GetExpression() { return m_ExpressionHelper.GetInterface(); }

    // IRoomChatSide
    void InsertSystemLine(BYTE views, const char* text) override;
    void InsertMarkupLine(BYTE views, const char* markup) override;
    void InsertNoticeLine(const char* markup) override;
    void InsertGiftLine(const char* markup) override;
    void ClearFirstChatView() override;
    bool ReceiveUserChat(const void* data, WORD size) override { return OnUserChat(data, size); }

private:
    // The views and the input (RoomChat.cpp).
    void OnSendButton();
    void ShowExpression();
    void ShowColourPicker();
    void ToggleWhisper();
    void SwapViews();
    void OnLink(const ENLINK& link);
    const tagRoomUserRecord* LocalUser() const;
    const tagRoomUserRecord* FindUser(DWORD userId) const;
    IUserItem* FindUserByName(const std::string& name) const;
    IUserItem* SelectedUser() const;
    DWORD SelectedUserID() const;
    void InsertMarkup(BYTE views, const std::string& markup);
    // Empties the views the bits name, with the lines waiting for them.
    void ClearViews(BYTE views);
    static BYTE ViewBit(int view) { return view == 0 ? kChatViewFirst : kChatViewSecond; }
    // A line's writing into a view; it owns what it writes (it may wait).
    using ViewWrite = std::function<void(IMessageProxy& proxy)>;
    // write for each view the bits name that has a proxy: at once, or, when
    // the room brings the views up to date (ViewsStale), in the view's burst.
    void ForViews(BYTE views, const ViewWrite& write);
    void SetInput(const std::string& text);
    std::string InputText() const;
    CSkinRichEdit* FrontView() const;
    void FocusInput();
    // The control's window rectangle on the screen (the room's own when the
    // control has no window).
    RECT ScreenRect(UINT id) const;

    // The menus (RoomChatMenus.cpp).
    void ShowHistoryMenu();
    void ShowPrefixMenu();
    void ShowOptionMenu();
    void ShowViewMenu();
    void ShowLinkMenu();
    // Pops the menu up at the point and answers its choice (0 none, and 0
    // when the room was let go in the menu's loop: the caller then returns
    // at once).
    UINT TrackMenu(HMENU menu, int x, int y, UINT align) const;
    // The view menu's save: the path asked for first, the view in front
    // saved to it only while the room is held after that dialog.
    void SaveChat();

    // The dialogs (RoomChatDialogs.cpp).
    // Who asks for a chat command, which says how the input names the user
    // after the command and whether he becomes the chat target: the chat
    // bar (his name), the view's menu (his name; the target) or a link's
    // menu (nickname[name]; the target).
    enum class enCommandFor { ChatBar, ViewMenu, LinkMenu };
    void ChooseCommand(DWORD targetId, enCommandFor asker);
    void ChoosePrefix();
    // answerNone: a user who may not use prefixes is told so even when he
    // chose none (the prefix dialog's answer; the menu's "无前缀" is not).
    bool SelectPrefix(int index, bool answerNone);
    // The settings menu's choice: the user display, font or filter dialog.
    void RunSettingsDialog(UINT chosen);
    void ShowUserInout();
    void ShowCommandsUsed();

    IRoomChatSite& m_Site;
    IRoomLobby& m_Lobby;
    CGlobalOption& m_Options;
    tagRoomChatWindows m_Windows;
    CChatRateLimiter m_Limiter;
    CExpressionHelper m_ExpressionHelper;

    DWORD m_dwChatTargetID = 0;
    std::string m_strChatTarget;
    bool m_bWhisper = false;
    bool m_bChatSwapped = false;
    // A view's burst: the lines written into it since it was last drawn,
    // when the first and the last line came; the lines past kBurstLines,
    // oldest first.
    struct tagViewBurst {
        int nWritten = 0;
        DWORD dwStarted = 0, dwLastLine = 0;
        std::deque<ViewWrite> Waiting;
    };
    tagViewBurst m_Bursts[2];
    bool m_bViewsStale = false;
    // A link's right click, shown once its notification has returned.
    std::string m_strLinkName;
    POINT m_ptLink{};
};
