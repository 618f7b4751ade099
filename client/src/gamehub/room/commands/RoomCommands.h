#pragma once
// The room's commands on its windows: the user menu (the menu component of
// element.dll, filled from UserMenuEntries and tracked where the user was
// clicked), the user commands (CUserCommands) with their clipboard, grid,
// list and friend-list effects, the tool bar's portal menu, the chat bar's
// layout mode, the sign strip's and the show panel's messages, and the
// invitation and close boxes' answers. The room view routes its commands,
// messages and list notifications here.

#include "FramekitInterface.h"
#include "IUserCommandSide.h"
#include "TempldateHelper.h"
#include "UserCommands.h"
#include "UserMenuEntries.h"

class CRoomViewItem;
struct IUserItem;

class CUserMenuHelper : public CTempldateHelper<IUserMenu> {
public:
    CUserMenuHelper() : CTempldateHelper<IUserMenu>(IUserMenu::kId, INTERFACE_VERSION, "element.dll", "CreateUserMenu") {}
};

class CRoomCommands : private IUserCommandSide {
public:
    CRoomCommands(CRoomViewItem& room, IRoomViewSide& side, IRoomFrame& frame, const CRoomSession& session);
    ~CRoomCommands();

    bool ShowUserMenu(IUserItem* user, int x, int y);
    // The user the last menu was opened on (the dialogs' commands read it).
    DWORD GetMenuUserID() const { return m_UserCommands.GetMenuUserID(); }
    // The seat and chat operations of the room's other handlers.
    tagUserCommandHooks& Hooks() { return m_UserCommands.Hooks; }
    IUserMenu* GetUserMenu() { return m_UserMenu.GetInterface(); }
    // The sign picker while it runs (for tests and scenes); null otherwise.
    class CSymbolDlg* GetSymbolDlg() { return m_pSymbolDlg; }

    bool OnCommand(UINT id);
    // 1424 and 1425; false for other messages.
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The user list's right click.
    bool OnNotify(const NMHDR* header);
    // The chat bar's pictures of the layout mode (on) or the column (off).
    void ApplyChatLayout(bool on);

    void OnUserInvite(const tagUserInvite& invite) { m_UserCommands.OnUserInvite(invite); }
    void OnUserSign(const tagUserSign& sign) { m_UserCommands.OnUserSign(sign); }
    // A box of these commands: its caption; the answer (the room still exists).
    static bool IsOwnBox(const tagRoomBox& box);
    static const char* BoxCaption(const tagRoomBox& box);
    void OnBoxAnswer(const tagRoomBox& box, int answer) { m_UserCommands.OnBoxAnswer(box, answer); }

private:
    // IUserCommandSide
    void CopyText(const std::string& text) override;
    void ShowInGrid(WORD table, WORD chair, bool flashTable) override;
    void ShowInList(DWORD userId) override;
    void StoreRelation(const tagRelationRecord& record) override;
    void SetUserSign(DWORD userId, WORD sign) override;

    enMenuPlace PlaceAt(int x, int y) const;
    void ShowPortalMenu();
    void OpenAddress(const std::string& address);
    void PickSign();

    CRoomViewItem& m_Room;
    IRoomViewSide& m_Side;
    const CRoomSession& m_Session;
    CUserCommands m_UserCommands;
    CUserMenuHelper m_UserMenu;
    // The menu's copy of its user: the panel reads it while it shows, even
    // when the user leaves meanwhile.
    tagRoomUserRecord m_MenuRecord{};
    class CSymbolDlg* m_pSymbolDlg = nullptr;
};
