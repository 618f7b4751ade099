#include "RoomCommands.h"

#include "DropButton.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "ICompanionManager.h"
#include "LobbyShell.h"
#include "ManagerRights.h"
#include "PortalAddress.h"
#include "PortalMenu.h"
#include "RoomTemplateIds.h"
#include "RoomViewItem.h"
#include "ShellObjects.h"
#include "SignPickerRows.h"
#include "SymbolDlg.h"
#include "UserListImages.h"
#include "WindowMessages.h"

#include <shellapi.h>

namespace {

constexpr UINT IDM_PORTAL_MENU = IDC_ROOM_TOOL_GREEN_CHANNEL;
constexpr const char* kUserShowPage = "/PlazaStart/UserShow.aspx?userid=%d&size=%d";

struct tagChatLayoutImage {
    int nButton;
    const char* pszMode;    // the layout mode under the tables
    const char* pszColumn;  // the chat in the right column
    bool bDrop;
};
constexpr tagChatLayoutImage kChatLayoutImages[] = {
    {ChatButtonExpression, "\\room\\Expression.bmp", "\\room\\Expression_1.bmp", false},
    {ChatButtonCommand, "\\room\\Command.bmp", "\\room\\Command_1.bmp", true},
    {ChatButtonPrefix, "\\room\\prefix.bmp", "\\room\\Prefix_1.bmp", true},
    {ChatButtonOption, "\\room\\option.bmp", "\\room\\Option_1.bmp", false},
    {ChatButtonSend, "\\room\\Send.bmp", "\\room\\Send_1.bmp", false},
};

bool PointIn(HWND window, int x, int y)
{
    RECT rect{};
    return window != nullptr && ::IsWindowVisible(window) && ::GetWindowRect(window, &rect) &&
           ::PtInRect(&rect, POINT{x, y});
}

}  // namespace

CRoomCommands::CRoomCommands(CRoomViewItem& room, IRoomViewSide& side, IRoomFrame& frame, const CRoomSession& session)
    : m_Room(room), m_Side(side), m_Session(session),
      m_UserCommands(side, *this, frame, session, g_GlobalOption)
{
}

CRoomCommands::~CRoomCommands()
{
    if (m_UserMenu.GetInterface() != nullptr) m_UserMenu->GetRootItem()->CloseMenu();
}

// ---------------------------------------------------------------------------
// The user menu

enMenuPlace CRoomCommands::PlaceAt(int x, int y) const
{
    if (PointIn(m_Room.GetUserListView().GetSafeHwnd(), x, y)) return enMenuPlace::UserList;
    if (PointIn(m_Room.GetTableFrame().GetSafeHwnd(), x, y)) return enMenuPlace::TableGrid;
    return enMenuPlace::Elsewhere;
}

bool CRoomCommands::ShowUserMenu(IUserItem* user, int x, int y)
{
    if (m_Session.GetServiceStatus() != RoomStatusServing) return false;
    if (user == nullptr) {
        m_Room.InsertPlainLine(kTextUserLeft);
        return false;
    }
    if (m_UserMenu.GetInterface() == nullptr && !m_UserMenu.CreateInstance()) return false;
    IUserMenu* menu = m_UserMenu.GetInterface();
    IUserMenuItem* root = menu->GetRootItem();
    root->CloseMenu();
    m_MenuRecord = *user->GetUserRecord();
    const std::string show = std::string(kPortalAddress) + kUserShowPage;
    menu->SetShowUrl(show.c_str());
    menu->SetUserData(&m_MenuRecord);
    menu->SetSignImageList(CUserListImages::GetSignImageList());
    menu->SetLevelImageList(CUserListImages::GetMemberLevelImageList());
    // The menu only reads the signs; they live as long as the room.
    for (const tagSignItem& sign : m_Room.GetSignItems().GetItems()) menu->AddSignItem(const_cast<tagSignItem*>(&sign));
    m_UserCommands.SetMenuUserID(m_MenuRecord.dwUserID);

    tagUserMenuContext context;
    context.pLocalUser = m_Side.GetLocalUser();
    context.pMenuUser = &m_MenuRecord;
    context.wServerType = m_Session.GetServerType();
    context.Place = PlaceAt(x, y);
    context.bTableHasFreeChair =
        m_MenuRecord.wTableID != 0xFFFF && m_UserCommands.FindFreeChair(m_MenuRecord.wTableID) != 0xFFFF;
    const tagSignItem* sign = m_Room.GetSignItems().Find(DWORD(m_MenuRecord.wSignID) | DWORD(kSignKind) << 16);
    std::string signName = sign != nullptr ? std::string(FieldText(sign->szName)) : std::string();
    context.pszSignName = sign != nullptr ? signName.c_str() : nullptr;
    context.History = g_GlobalOption.m_UserProfile.m_CommandHistory;
    IUserMenuItem* popup = nullptr;
    for (const tagUserMenuEntry& entry : BuildUserMenuEntries(context)) {
        if (entry.nDepth == 0 && (entry.dwFlags & USERMENU_POPUP) != 0) {
            popup = root->AppendPopup(entry.strText.c_str());
            continue;
        }
        IUserMenuItem* level = entry.nDepth == 0 ? root : popup;
        if (level != nullptr) level->AppendItem(entry.dwFlags, entry.uID, entry.strText.c_str());
    }
    return root->TrackPopupMenu(0, x, y, &m_Room);
}

bool CRoomCommands::OnNotify(const NMHDR* header)
{
    if (header->idFrom != IDC_ROOM_USER_LIST || header->code != NM_RCLICK) return false;
    const tagRoomUserRecord* local = m_Side.GetLocalUser();
    if (!IsUserMenuOpenFromList(m_Session.GetServerType(), local != nullptr ? local->dwManagerRight : 0)) return true;
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (item->iItem < 0) return true;
    LVITEMA row{};
    row.mask = LVIF_PARAM;
    row.iItem = item->iItem;
    if (!::SendMessageA(header->hwndFrom, LVM_GETITEMA, 0, LPARAM(&row))) return true;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ShowUserMenu(reinterpret_cast<IUserItem*>(row.lParam), cursor.x, cursor.y);
    return true;
}

// ---------------------------------------------------------------------------
// Commands and messages

bool CRoomCommands::OnCommand(UINT id)
{
    if (id == IDM_PORTAL_MENU) {
        ShowPortalMenu();
        return true;
    }
    return m_UserCommands.OnCommand(id);
}

bool CRoomCommands::OnMessage(UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_USERMENU_SIGN) {
        if (m_UserCommands.IsMenuUserLocal()) PickSign();
        return true;
    }
    if (msg == WM_USERMENU_BUTTON) {
        const tagLogonUserData& logon = m_Side.GetLogonUserData();
        const std::string address = PortalShowAddress(wParam, logon.dwUserID, logon.szToken);
        if (!address.empty()) OpenAddress(address);
        return true;
    }
    return false;
}

void CRoomCommands::ShowPortalMenu()
{
    CSkinToolBar& bar = m_Room.GetRoomToolBar();
    RECT button{};
    if (!bar.GetItemRect(bar.FindItemIndex(int(IDM_PORTAL_MENU)), button)) return;
    POINT below{button.left, button.bottom + 2};
    ::ClientToScreen(bar.GetSafeHwnd(), &below);
    const std::uint64_t serial = m_Room.GetSerial();
    HMENU menu = ::CreatePopupMenu();
    for (const tagPortalMenuEntry& entry : kPortalMenuEntries) ::AppendMenuA(menu, MF_STRING, entry.uID, entry.pszText);
    const UINT chosen = UINT(::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                              below.x, below.y, 0, m_Room.GetSafeHwnd(), nullptr));
    ::DestroyMenu(menu);
    // The menu ran its own loop, in which the room may have been released.
    if (chosen == 0 || !CRoomViewItem::IsAlive(serial)) return;
    const tagGameKindItem* kind = m_Session.GetKindRecord();
    const tagLogonUserData& logon = m_Side.GetLogonUserData();
    const std::string address =
        PortalMenuAddress(chosen, kind != nullptr ? kind->wKindID : 0, logon.dwUserID, logon.szToken);
    if (!address.empty()) OpenAddress(address);
}

void CRoomCommands::OpenAddress(const std::string& address)
{
    // The address may carry the user's token: opened, never written down.
    ::ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CRoomCommands::PickSign()
{
    const tagRoomUserRecord* local = m_Side.GetLocalUser();
    if (local == nullptr) return;
    // The dialog reads its own copy: the record may go while it runs.
    const tagRoomUserRecord user = *local;
    CSymbolDlg dialog(user, CUserListImages::GetSignImageList(), m_Room.GetSafeHwnd());
    for (const tagSignItem& sign : m_Room.GetSignItems().GetItems()) dialog.AddSignItem(&sign);
    const std::uint64_t serial = m_Room.GetSerial();
    m_pSymbolDlg = &dialog;
    const INT_PTR result = dialog.DoModal();
    // The frame may have released the room in the dialog's loop.
    if (!CRoomViewItem::IsAlive(serial)) return;
    m_pSymbolDlg = nullptr;
    if (result == IDOK) m_UserCommands.OnSignChosen(dialog.GetChosenSign());
}

void CRoomCommands::ApplyChatLayout(bool on)
{
    g_GlobalOption.m_UserProfile.m_nLayoutMode = on ? 1 : 0;
    const std::string res = g_GlobalUnits.GetResDirectory();
    for (const tagChatLayoutImage& image : kChatLayoutImages) {
        CSkinButton* button = m_Room.GetChatButton(image.nButton);
        if (button == nullptr || button->GetSafeHwnd() == nullptr) continue;
        const std::string picture = res + (on ? image.pszMode : image.pszColumn);
        if (image.bDrop) {
            const std::string drop = res + (on ? "\\room\\Drop.bmp" : "\\room\\Drop_1.bmp");
            static_cast<CDropButton*>(button)->SetButtonImage(picture.c_str(), drop.c_str(), true);
        } else {
            button->SetButtonImage(picture.c_str(), true, false, RGB(255, 0, 255));
        }
    }
}

bool CRoomCommands::IsOwnBox(const tagRoomBox& box)
{
    return box.Kind == enRoomBox::Invite || box.Kind == enRoomBox::LeaveRoom;
}

const char* CRoomCommands::BoxCaption(const tagRoomBox& box)
{
    return box.Kind == enRoomBox::Invite ? "提示" : "友情提示";
}

// ---------------------------------------------------------------------------
// IUserCommandSide

void CRoomCommands::CopyText(const std::string& text)
{
    g_GlobalUnits.CopyToClipboard(text.c_str());
}

void CRoomCommands::ShowInGrid(WORD table, WORD chair, bool flashTable)
{
    CTableFrame& grid = m_Room.GetTableFrame();
    if (grid.GetSafeHwnd() == nullptr) return;
    grid.EnsureVisibleTable(table);
    if (flashTable) grid.FlashTable(table);
    else grid.FlashChair(table, chair);
}

void CRoomCommands::ShowInList(DWORD userId)
{
    CUserListView& list = m_Room.GetUserListView();
    IUserItem* user = m_Room.GetUserManager().FindUserItemByID(userId);
    const int row = user != nullptr ? list.FindUserRow(user) : -1;
    if (row < 0) return;
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    list.SendMessage(LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
    list.SendMessage(LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
}

void CRoomCommands::StoreRelation(const tagRelationRecord& record)
{
    if (ICompanionManager* companions = g_GlobalUnits.GetCompanionManager()) companions->SetUserRelation(record);
}

void CRoomCommands::SetUserSign(DWORD userId, WORD sign)
{
    IUserItem* user = m_Room.GetUserManager().FindUserItemByID(userId);
    if (user == nullptr) return;
    user->GetUserRecord()->wSignID = sign;
    m_Room.GetUserListView().UpdateUserItem(user);
}
