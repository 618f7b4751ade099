/*
 * Owns the room's dialogs and opens them from toolbar and user-menu commands. IsDialogCommand
 * tells which ids belong here. OnCommand checks the manager's rights where needed and calls the
 * matching Open method. Each Open method creates or reuses its dialog, hands it the room's links
 * and brings it forward through Present. Dialogs destroyed on OK or Cancel are built again on the
 * next open, while those that only hide keep their object, and the destructor destroys every
 * window before freeing its object.
 */
#include "RoomDialogCommands.h"

#include "ManagerRights.h"
#include "RoomTemplateIds.h"
#include "UserMenuEntries.h"  // the user menu's command ids

namespace {

template <class Dialog>
void DestroyDialog(std::unique_ptr<Dialog>& dialog)
{
    // The window is destroyed only while it still exists; the object is freed either way.
    if (dialog != nullptr && dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    dialog.reset();
}

}  // namespace

CRoomDialogCommands::~CRoomDialogCommands()
{
    DestroyDialog(m_pDlgManagerWarning);
    DestroyDialog(m_pDlgManagerUserRight);
    DestroyDialog(m_pDlgManagerMessage);
    DestroyDialog(m_pDlgManagerServer);
    DestroyDialog(m_pWhisperDlg);
    DestroyDialog(m_pUserWicket);
    DestroyDialog(m_pChairWicket);
    DestroyDialog(m_pDlgTableRule);
}

bool CRoomDialogCommands::IsDialogCommand(UINT id)
{
    switch (id) {
    case IDC_ROOM_TOOL_FIND_USER: case IDM_FIND_USER: case IDC_ROOM_TOOL_SEARCH_CHAIR: case IDC_ROOM_TOOL_SET:
    case IDM_WHISPER: case IDM_USER_RIGHT: case IDM_SYSTEM_MESSAGE: case IDM_ROOM_OPTION: case IDM_WARNING:
    case IDM_GLOBAL_MESSAGE:
        return true;
    default:
        return false;
    }
}

bool CRoomDialogCommands::OnCommand(UINT id)
{
    const DWORD right = ManagerRight();
    switch (id) {
    case IDC_ROOM_TOOL_FIND_USER:
    case IDM_FIND_USER: OpenUserWicket(); return true;
    case IDC_ROOM_TOOL_SEARCH_CHAIR: OpenChairWicket(); return true;
    case IDC_ROOM_TOOL_SET: OpenTableRule(); return true;
    case IDM_WHISPER: OpenWhisper(MenuUser()); return true;
    case IDM_USER_RIGHT: OpenUserRight(MenuUser()); return true;
    case IDM_SYSTEM_MESSAGE:
    case IDM_GLOBAL_MESSAGE:
        // A command whose right is missing still returns true: it is consumed with no dialog
        // opened.
        if (HasRightSendSystemMessage(right)) OpenMessage(id == IDM_GLOBAL_MESSAGE);
        return true;
    case IDM_ROOM_OPTION:
        if (HasRightRoomOption(right)) OpenServer();
        return true;
    case IDM_WARNING:
        if (HasRightSendWarning(right)) OpenWarning(MenuUser());
        return true;
    default: return false;
    }
}

IUserItem* CRoomDialogCommands::MenuUser() const
{
    // Null when there is no user manager or no menu-user callback, or when the id is no longer in
    // the room.
    if (m_Links.pUserManager == nullptr || !m_Links.MenuUserID) return nullptr;
    return m_Links.pUserManager->FindUserItemByID(m_Links.MenuUserID());
}

void CRoomDialogCommands::Present(CDialog& dialog, HWND parent)
{
    // A dialog whose window already exists is only centred and raised; one whose window fails to
    // create is not shown.
    if (dialog.GetSafeHwnd() == nullptr && !dialog.Create(parent)) return;
    dialog.CenterWindow(parent);
    dialog.ShowWindow(SW_SHOW);
    ::SetWindowPos(dialog.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(dialog.GetSafeHwnd());
}

void CRoomDialogCommands::OpenUserWicket()
{
    // The finder needs the user manager; without one nothing is created and nothing shows.
    if (m_pUserWicket == nullptr && m_Links.pUserManager != nullptr)
        m_pUserWicket = std::make_unique<CUserWicket>(m_Links.hRoomView, *m_Links.pUserManager, *m_Links.pLobby);
    if (m_pUserWicket == nullptr) return;
    // Server type and kind are refreshed on every open. Columns, rank tiers and the menu handler
    // are given only before the window is first created.
    m_pUserWicket->SetServerType(m_Links.ServerType ? m_Links.ServerType() : 0);
    m_pUserWicket->SetKindID(m_Links.KindID ? m_Links.KindID() : 0);
    if (m_pUserWicket->GetSafeHwnd() == nullptr) {
        m_pUserWicket->SetColumnData(m_ColumnData);
        m_pUserWicket->SetRankTierManager(m_Links.pRankTier);
        m_pUserWicket->SetUserMenuHandler(m_Links.ShowUserMenu);
    }
    Present(*m_pUserWicket, m_Links.hRoomView);
}

void CRoomDialogCommands::OpenChairWicket()
{
    // A finder closed before starts again from table 0.
    if (m_pChairWicket == nullptr || m_pChairWicket->GetSafeHwnd() == nullptr) {
        DestroyDialog(m_pChairWicket);
        m_pChairWicket = std::make_unique<CChairWicket>(m_Links.hRoomView);
        m_pChairWicket->SetRoomViewItem(m_Links.Seats);
        m_pChairWicket->SetRoomHold(m_Links.Hold);
    }
    Present(*m_pChairWicket, m_Links.hRoomView);
}

void CRoomDialogCommands::OpenTableRule()
{
    CGameOption* game = m_Links.GameOption ? m_Links.GameOption() : nullptr;
    CServerOption* server = m_Links.ServerOption ? m_Links.ServerOption() : nullptr;
    // All three option sets are required, because the dialog edits them by reference.
    if (game == nullptr || server == nullptr || m_Links.pGlobalOption == nullptr) return;
    // OK and Cancel destroy this dialog, so a new object is built for the next open, with the
    // current options and membership.
    if (m_pDlgTableRule == nullptr || m_pDlgTableRule->GetSafeHwnd() == nullptr) {
        DestroyDialog(m_pDlgTableRule);
        m_pDlgTableRule = std::make_unique<CDlgTableRule>(m_Links.hRoomView, *game, *server, *m_Links.pGlobalOption,
                                                         m_Links.IsMember && m_Links.IsMember());
        m_pDlgTableRule->SetRoomViewItem(m_Links.TableRule);
        m_pDlgTableRule->SetRoomHold(m_Links.Hold);
    }
    Present(*m_pDlgTableRule, m_Links.hRoomView);
}

void CRoomDialogCommands::OpenWhisper(IUserItem* user)
{
    if (user == nullptr) return;
    // A whisper window that was closed is rebuilt; an open one only gets the new target.
    if (m_pWhisperDlg == nullptr || m_pWhisperDlg->GetSafeHwnd() == nullptr) {
        DestroyDialog(m_pWhisperDlg);
        m_pWhisperDlg = std::make_unique<CWhisperDlg>(m_Links.hRoomView);
        m_pWhisperDlg->SetWhisperHandler(m_Links.SendWhisper);
    }
    m_pWhisperDlg->SetTargetUser(user->GetUserID());
    Present(*m_pWhisperDlg, m_Links.hRoomView);
}

void CRoomDialogCommands::OpenUserRight(IUserItem* user)
{
    if (user == nullptr) return;
    // This object is kept after its window is destroyed. Each open refreshes the target, rights,
    // manager and connection before Present creates the window again, so OnInitDialog shows the
    // new values.
    if (m_pDlgManagerUserRight == nullptr) m_pDlgManagerUserRight = std::make_unique<CDlgManagerUserRight>(m_Links.hRoomView);
    m_pDlgManagerUserRight->SetUserItem(user);
    m_pDlgManagerUserRight->SetManagerRight(ManagerRight());
    m_pDlgManagerUserRight->SetUserManager(m_Links.pUserManager);
    m_pDlgManagerUserRight->SetClientSocket(Connection());
    Present(*m_pDlgManagerUserRight, m_Links.hRoomView);
}

void CRoomDialogCommands::OpenMessage(bool global)
{
    // The message dialog only hides on Cancel, so one object and its typed text serve both system
    // and global messages; the kind is set on each open.
    if (m_pDlgManagerMessage == nullptr) {
        m_pDlgManagerMessage = std::make_unique<CDlgManagerMessage>(m_Links.hRoomView, *m_Links.pLobby);
        m_pDlgManagerMessage->SetRoomHold(m_Links.Hold);
    }
    m_pDlgManagerMessage->SetGlobalMessage(global);
    m_pDlgManagerMessage->SetClientSocket(Connection());
    Present(*m_pDlgManagerMessage, m_Links.hRoomView);
}

void CRoomDialogCommands::OpenServer()
{
    if (m_pDlgManagerServer == nullptr) m_pDlgManagerServer = std::make_unique<CDlgManagerServer>(m_Links.hRoomView);
    m_pDlgManagerServer->SetClientSocket(Connection());
    Present(*m_pDlgManagerServer, m_Links.hRoomView);
}

void CRoomDialogCommands::OpenWarning(IUserItem* user)
{
    if (user == nullptr) return;
    if (m_pDlgManagerWarning == nullptr) {
        m_pDlgManagerWarning = std::make_unique<CDlgManagerWarning>(m_Links.hRoomView, *m_Links.pLobby);
        m_pDlgManagerWarning->SetRoomHold(m_Links.Hold);
    }
    // The target is set on every open, so a reused warning dialog acts on the newest menu user
    // while keeping its typed text.
    m_pDlgManagerWarning->SetUserItem(user);
    m_pDlgManagerWarning->SetUserManager(m_Links.pUserManager);
    m_pDlgManagerWarning->SetClientSocket(Connection());
    Present(*m_pDlgManagerWarning, m_Links.hRoomView);
}

void CRoomDialogCommands::SetColumnData(const tagColumnItem* columns, WORD count)
{
    // The columns are copied, so the caller's array need not outlive this call.
    m_ColumnData.assign(columns, columns + count);
}

void CRoomDialogCommands::UpdateUserItem(IUserItem* user)
{
    // User changes reach the finder only once it has been created.
    if (m_pUserWicket != nullptr) m_pUserWicket->UpdateUserItem(user);
}

void CRoomDialogCommands::DeleteUserItem(IUserItem* user)
{
    if (m_pUserWicket != nullptr) m_pUserWicket->DeleteUserItem(user);
}

std::string CRoomDialogCommands::GetManagerMessageText() const
{
    // Empty when the message dialog was never opened.
    return m_pDlgManagerMessage != nullptr ? m_pDlgManagerMessage->GetMessageText() : std::string();
}
