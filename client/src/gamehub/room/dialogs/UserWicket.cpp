/*
 * The user finder dialog. OnInitDialog builds an owner-drawn report list below the OK button and
 * sets it up from values given before the window exists (server type, rank tier, columns) and from
 * the lobby's logged-on user, so the setters must be called before that. OnOK reads the name edit,
 * and FindUsers refills the list with what FindUsersByName returns. Room changes reach the list
 * only once its window exists. A right click on a row passes that row's user and the cursor
 * position to the menu handler.
 */
#include "UserWicket.h"

#include "GlobalOption.h"
#include "IRoomLobby.h"
#include "RoomDialogIds.h"
#include "RoomDialogParts.h"
#include "SkinAttribute.h"
#include "UserFinderMatch.h"

CUserWicket::CUserWicket(HWND roomView, IClientUserManager& users, IRoomLobby& lobby)
    : CSkinDialog(IDD_USER_WICKET, roomView), m_Users(users), m_Lobby(lobby)
{
}

BOOL CUserWicket::OnInitDialog()
{
    m_Buttons.AttachAll(m_hWnd);
    SetWindowText("查找用户");
    m_SmallIcon.SetAsSmallIcon(m_hWnd, CSkinAttribute::ResourcePath("\\room\\Icon\\search.ico").c_str());

    HWND edit = GetDlgItem(IDC_FINDER_NAME);
    ::SendMessageA(edit, EM_LIMITTEXT, 32, 0);
    RECT text{};
    ::SendMessageA(edit, EM_GETRECT, 0, LPARAM(&text));
    // Moves the edit's text inward, 3 pixels from the top and 2 from the left.
    text.top += 3;
    text.left += 2;
    ::SendMessageA(edit, EM_SETRECT, 0, LPARAM(&text));

    // The list fills the dialog below the edit's row.
    RECT client = GetClientRect(), below = GetWindowRect();
    ::GetWindowRect(GetDlgItem(IDOK), &below);
    // The button's rectangle is in screen coordinates; mapping it into the dialog's client space
    // makes below.bottom comparable with the client rectangle.
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&below), 2);
    // 12-pixel margins on the sides and bottom, and 8 pixels below the OK button.
    const RECT list{12, below.bottom + 8, client.right - 12, client.bottom - 12};
    m_UserList.Create(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_SINGLESEL, list, m_hWnd,
                      IDC_FINDER_LIST);
    m_UserList.InitUserList();
    m_UserList.SetListDisplay(m_Lobby.GetOptions().m_UserProfile.m_ListDisplay);
    if (m_pRankTier != nullptr) m_UserList.SetRankTierManager(m_pRankTier);
    m_UserList.SetServerType(m_wServerType);
    // His club from his own record, as the room's list has it.
    const DWORD me = m_Lobby.GetLogonUserData().dwUserID;
    IUserItem* local = m_Users.FindUserItemByID(me);
    // When the local user is not in the manager, the club id is 0.
    m_UserList.SetLocalUser(me, local != nullptr ? local->GetUserRecord()->dwClubID : 0);
    if (!m_ColumnData.empty()) m_UserList.SetListColumns(m_ColumnData.data(), WORD(m_ColumnData.size()));
    return CSkinDialog::OnInitDialog();
}

void CUserWicket::UpdateUserItem(IUserItem* user)
{
    // Before the list window is created, updates are dropped.
    if (m_UserList.GetSafeHwnd() != nullptr) m_UserList.UpdateUserItem(user);
}

void CUserWicket::DeleteUserItem(IUserItem* user)
{
    if (m_UserList.GetSafeHwnd() != nullptr) m_UserList.DeleteUserItem(user);
}

int CUserWicket::FindUsers(const std::string& typed)
{
    const std::vector<IUserItem*> found = FindUsersByName(m_Users, typed);
    // Redraw is off while the list is cleared and refilled, then a single invalidate repaints it.
    m_UserList.SendMessage(WM_SETREDRAW, FALSE, 0);
    m_UserList.DeleteAllUsers();
    for (IUserItem* user : found) m_UserList.InsertUserItem(user);
    m_UserList.SendMessage(WM_SETREDRAW, TRUE, 0);
    m_UserList.Invalidate();
    return int(found.size());
}

void CUserWicket::OnOK()
{
    HWND edit = GetDlgItem(IDC_FINDER_NAME);
    // The edit is limited to 32 characters, so 64 bytes holds its text.
    char typed[64] = "";
    ::GetWindowTextA(edit, typed, sizeof(typed));
    // With no text, the user is prompted, the edit gets the focus, and the list keeps its last
    // results.
    if (typed[0] == '\0') {
        ShowRoomDialogBox(m_hWnd, "请输入要查找的用户名！", "提示", MB_ICONINFORMATION);
        ::SetFocus(edit);
        return;
    }
    // With no matches, the list has already been emptied before the message shows.
    if (FindUsers(typed) == 0) ShowRoomDialogBox(m_hWnd, "找不到适合条件的用户信息！", "提示", MB_ICONINFORMATION);
}

bool CUserWicket::OnNotify(NMHDR* header, LRESULT* result)
{
    if (header->idFrom != IDC_FINDER_LIST || header->code != NM_RCLICK) return CSkinDialog::OnNotify(header, result);
    const auto* activate = reinterpret_cast<NMITEMACTIVATE*>(header);
    // iItem is negative when the click is not on a row; without a handler nothing happens.
    if (activate->iItem >= 0 && m_OnUserMenu) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = activate->iItem;
        // Reads back the row's lParam, which is used as the user pointer.
        m_UserList.SendMessage(LVM_GETITEMA, 0, LPARAM(&item));
        POINT cursor{};
        GetCursorPos(&cursor);
        if (auto* user = reinterpret_cast<IUserItem*>(item.lParam)) m_OnUserMenu(user, cursor);
    }
    *result = 0;
    // A right click on the list is always handled here, with a result of 0.
    return true;
}
