#pragma once
// The room's commands on its windows: the user menu (the menu component of
// element.dll, filled from UserMenuEntries and tracked where the user was
// clicked), the user commands (CUserCommands) and what they reach of the
// room (IUserCommandSide, served here over the room's parts), the tool
// bar's portal menu, the sign strip's and the show panel's messages, and
// the invitation and close boxes' answers. The room view routes its
// commands, messages and list notifications here; the session hands it the
// invitations and signs its room server sends (IRoomInviteSide).

#include "FramekitInterface.h"
#include "IRoomInviteSide.h"
#include "IUserCommandSide.h"
#include "ModalSlot.h"
#include "RoomHold.h"
#include "SignItemList.h"
#include "TempldateHelper.h"
#include "UserCommands.h"
#include "UserMenuEntries.h"

#include <functional>

class CRoomBoxQueue;
class CRoomChat;
class CRoomTables;
class CRoomUsers;
class CSkinToolBar;
class CSymbolDlg;
class CWnd;
class IRoomConnection;
class IRoomGameSide;
class IRoomLobby;
class IRoomViewSide;
struct IUserItem;

class CUserMenuHelper : public CTempldateHelper<IUserMenu> {
public:
    CUserMenuHelper() : CTempldateHelper<IUserMenu>(IUserMenu::kId, INTERFACE_VERSION, "element.dll", "CreateUserMenu") {}
};

// What the commands reach of their room.
struct tagRoomCommandLinks {
    CWnd* pView = nullptr;  // the owner of the menus and dialogs
    IRoomViewSide* pViewSide = nullptr;  // its boxes and close
    CSkinToolBar* pToolBar = nullptr;
    CRoomUsers* pUsers = nullptr;
    CRoomTables* pTables = nullptr;
    CRoomChat* pChat = nullptr;
    IRoomConnection* pConnection = nullptr;
    IRoomGameSide* pGame = nullptr;
    const CRoomBoxQueue* pBoxes = nullptr;  // the room's boxes, up and waiting
    const CSignItemList* pSigns = nullptr;
    IRoomLobby* pLobby = nullptr;
    // Taken before a menu's or a dialog's loop, asked after it.
    std::function<CRoomHold()> Hold;
    // What they read of the session.
    std::function<tagRoomFacts()> Facts;
};

class CRoomCommands : public IRoomInviteSide, private IUserCommandSide {
public:
    CRoomCommands(const tagRoomCommandLinks& links, IRoomFrame& frame);
    ~CRoomCommands();

    bool ShowUserMenu(IUserItem* user, int x, int y);
    // The user the last menu was opened on (the dialogs' commands read it).
    DWORD GetMenuUserID() const { return m_UserCommands.GetMenuUserID(); }
    // The seat and chat operations of the room's other handlers.
    tagUserCommandHooks& Hooks() { return m_UserCommands.Hooks; }
    IUserMenu* GetUserMenu() { return m_UserMenu.GetInterface(); }
    // The sign picker while it runs (for tests and scenes); null otherwise.
    CSymbolDlg* GetSymbolDlg() { return m_SymbolDlg.Get(); }

    bool OnCommand(UINT id);
    // 1424 and 1425; false for other messages.
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The user list's right click.
    bool OnNotify(const NMHDR* header);

    // IRoomInviteSide
    void OnUserInvite(const tagUserInvite& invite) override { m_UserCommands.OnUserInvite(invite); }
    void OnUserSign(const tagUserSign& sign) override { m_UserCommands.OnUserSign(sign); }
    // A box of these commands: its caption; the answer (the room still exists).
    static bool IsOwnBox(const tagRoomBox& box);
    static const char* BoxCaption(const tagRoomBox& box);
    void OnBoxAnswer(const tagRoomBox& box, int answer) { m_UserCommands.OnBoxAnswer(box, answer); }

private:
    // IUserCommandSide
    tagRoomFacts GetRoomFacts() override { return m_Links.Facts(); }
    const tagRoomUserRecord* FindUser(DWORD userId) override;
    const tagRoomUserRecord* GetLocalUser() override;
    WORD GetTableCount() override;
    WORD GetChairCount() override;
    DWORD GetChairUserID(WORD table, WORD chair) override;
    bool IsTablePlaying(WORD table) override;
    bool IsInvitationWaiting() override;
    bool IsGameClientRunning() override;
    void PostBox(const tagRoomBox& box) override;
    void AskToClose() override;
    bool SendPacket(WORD main, WORD sub, const void* data, WORD size) override;
    void InsertSystemLine(BYTE views, const char* text) override;
    void StopGameClient() override;
    void CopyText(const std::string& text) override;
    void ShowInGrid(WORD table, WORD chair, bool flashTable) override;
    void ShowInList(DWORD userId) override;
    void StoreRelation(const tagRelationRecord& record) override;
    void SetUserSign(DWORD userId, WORD sign) override;

    enMenuPlace PlaceAt(int x, int y) const;
    void ShowPortalMenu();
    void OpenAddress(const std::string& address);
    void PickSign();

    tagRoomCommandLinks m_Links;
    CUserCommands m_UserCommands;
    // The signs as the menu was given them: it keeps pointers to them for
    // as long as it lives, so they are made before it and go after it.
    CSignItemCopies m_MenuSigns;
    CUserMenuHelper m_UserMenu;
    // The menu's copy of its user: the panel reads it while it shows, even
    // when the user leaves meanwhile.
    tagRoomUserRecord m_MenuRecord{};
    CModalSlot<CSymbolDlg> m_SymbolDlg;
};
