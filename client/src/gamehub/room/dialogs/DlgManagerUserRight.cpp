/*
 * Shows and sends one user's play and game-chat switches. SetUserItem keeps the target and reads
 * his right bits, and SetManagerRight decides which boxes may change. Both touch the controls only
 * once the window exists, and otherwise leave OnInitDialog to show them. OK finds the target again
 * before building the request, and destroys the window only after sending.
 */
#include "DlgManagerUserRight.h"

#include "RoomDialogIds.h"
#include "RoomDialogParts.h"

namespace {
constexpr DWORD kUserRightPlay = 0x0001, kUserRightGameChat = 0x0010;
constexpr DWORD kManagerRightPlay = 0x0001, kManagerRightGameChat = 0x0010;
}

CDlgManagerUserRight::CDlgManagerUserRight(HWND parent) : CSkinDialog(IDD_MANAGER_USER_RIGHT, parent) {}

bool CDlgManagerUserRight::SetUserItem(IUnknownEx* user)
{
    const bool kept = m_Target.SetUserItem(user);
    // A rejected object leaves the bits at 0, so both boxes open unticked.
    m_dwUserRight = kept ? m_Target.GetUserItem()->GetUserRecord()->dwUserRight : 0;
    if (m_hWnd != nullptr) ShowTarget();
    return kept;
}

bool CDlgManagerUserRight::SetClientSocket(IUnknownEx* socket)
{
    m_pIClientSocket = QueryRoomInterface<IClientSocket>(socket);
    return m_pIClientSocket != nullptr;
}

bool CDlgManagerUserRight::SetManagerRight(DWORD managerRight)
{
    m_dwManagerRight = managerRight;
    if (m_hWnd != nullptr) EnableControls();
    return true;
}

BOOL CDlgManagerUserRight::OnInitDialog()
{
    m_Buttons.AttachAll(m_hWnd);
    SetWindowText("权限管理");
    ShowTarget();
    EnableControls();
    return CSkinDialog::OnInitDialog();
}

void CDlgManagerUserRight::ShowTarget()
{
    m_Target.ShowOn(m_hWnd);
    CheckDlgButton(m_hWnd, IDC_RIGHT_PLAY, (m_dwUserRight & kUserRightPlay) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_RIGHT_GAME_CHAT,
                   (m_dwUserRight & kUserRightGameChat) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Each box follows its own manager bit, and OK follows any bit. A manager holding only 0x0010 may
// change game chat but not play, and can still press OK.
void CDlgManagerUserRight::EnableControls()
{
    ::EnableWindow(GetDlgItem(IDC_RIGHT_PLAY), (m_dwManagerRight & kManagerRightPlay) != 0);
    ::EnableWindow(GetDlgItem(IDC_RIGHT_GAME_CHAT), (m_dwManagerRight & kManagerRightGameChat) != 0);
    ::EnableWindow(GetDlgItem(IDOK), m_dwManagerRight != 0);
}

void CDlgManagerUserRight::OnOK()
{
    // A target who has left keeps the dialog open with nothing sent.
    if (m_Target.Current() == nullptr) {
        ShowRoomDialogBox(m_hWnd, "目标用户已经离开了游戏房间，用户权限设置失败！", "游戏大厅", MB_ICONQUESTION);
        return;
    }
    // The request carries the boxes as they are ticked now, game chat before play, not the bits
    // read in SetUserItem.
    SendRoomRequest(m_pIClientSocket,
                    BuildUserRightRequest(m_Target.GetUserID(), IsDlgButtonChecked(m_hWnd, IDC_RIGHT_GAME_CHAT) != 0,
                                          IsDlgButtonChecked(m_hWnd, IDC_RIGHT_PLAY) != 0));
    DestroyWindow();
}
