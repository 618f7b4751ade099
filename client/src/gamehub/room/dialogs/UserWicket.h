#pragma once
// The user finder: the room's users whose name is the typed one (single-
// byte letters in either case), listed with the room's columns. A right
// click on a row opens the room's user menu for that user.

#include "DialogSkinButtons.h"
#include "IUserManager.h"
#include "Icon.h"
#include "RoomProtocol.h"
#include "SkinDialog.h"
#include "UserListView.h"

#include <functional>
#include <vector>

class IRoomLobby;

class CUserWicket : public CSkinDialog {
public:
    using UserMenuHandler = std::function<void(IUserItem* user, POINT screen)>;

    // lobby: the logged-on user and the profile's list display.
    CUserWicket(HWND roomView, IClientUserManager& users, IRoomLobby& lobby);

    void SetServerType(WORD serverType) { m_wServerType = serverType; }
    void SetKindID(WORD kindId) { m_wKindID = kindId; }
    WORD GetKindID() const { return m_wKindID; }
    // The room's column records (its user list's), used when the window is
    // made.
    void SetColumnData(std::vector<tagColumnItem> columns) { m_ColumnData = std::move(columns); }
    void SetRankTierManager(IRankTierManager* level) { m_pRankTier = level; }
    void SetUserMenuHandler(UserMenuHandler handler) { m_OnUserMenu = std::move(handler); }

    // The room's users arriving, changing and leaving.
    void UpdateUserItem(IUserItem* user);
    void DeleteUserItem(IUserItem* user);
    // The users found by the last search.
    CUserListView& GetUserList() { return m_UserList; }

    // The search of the find button (also the benchmark's): the list is
    // filled with the matches; their count.
    int FindUsers(const std::string& typed);

protected:
    BOOL OnInitDialog() override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    void OnOK() override;
    void OnCancel() override { DestroyWindow(); }

private:
    IClientUserManager& m_Users;
    IRoomLobby& m_Lobby;
    WORD m_wServerType = 0;
    WORD m_wKindID = 0;
    std::vector<tagColumnItem> m_ColumnData;
    IRankTierManager* m_pRankTier = nullptr;
    UserMenuHandler m_OnUserMenu;
    CUserListView m_UserList;
    CDialogSkinButtons m_Buttons;
    CIcon m_SmallIcon;
};
