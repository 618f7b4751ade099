/*
 * Routes the room view's commands, window messages and user-list right clicks to the user menu,
 * the portal menu, the sign picker and CUserCommands, and serves CUserCommands' IUserCommandSide
 * by forwarding each call to one of the linked parts. The user menu gets its own copies of the
 * clicked user's record and of the signs, and is filled from the entries BuildUserMenuEntries
 * makes for the click's context. Before each modal loop (the portal menu, the sign picker) a hold
 * is taken from m_Links.Hold, and it is checked afterwards, because the room can be released
 * inside that loop; nothing runs on the result once the hold is gone.
 */
#include "RoomCommands.h"

#include "GlobalOption.h"
#include "ICompanionManager.h"
#include "IRoomConnection.h"
#include "IRoomGameSide.h"
#include "IRoomLobby.h"
#include "IRoomViewSide.h"
#include "LobbyShell.h"
#include "ManagerRights.h"
#include "PortalAddress.h"
#include "PortalMenu.h"
#include "RoomBoxQueue.h"
#include "RoomChat.h"
#include "RoomTables.h"
#include "RoomTemplateIds.h"
#include "RoomUsers.h"
#include "SignItemList.h"
#include "SignPickerRows.h"
#include "SkinToolBar.h"
#include "SymbolDlg.h"
#include "UserListImages.h"
#include "WindowMessages.h"

#include <shellapi.h>

namespace {

// The portal menu is the tool bar button with this id, so OnCommand tests for it before anything
// reaches the user commands.
constexpr UINT IDM_PORTAL_MENU = IDC_ROOM_TOOL_GREEN_CHANNEL;
// Appended to kPortalAddress and handed to the menu as its show URL with both %d placeholders
// still unfilled.
constexpr const char* kUserShowPage = "/PlazaStart/UserShow.aspx?userid=%d&size=%d";

// True only when the window exists, is visible, its screen rectangle can be read, and the screen
// point lies inside it, so a hidden list never claims a click.
bool PointIn(HWND window, int x, int y)
{
    RECT rect{};
    return window != nullptr && ::IsWindowVisible(window) && ::GetWindowRect(window, &rect) &&
           ::PtInRect(&rect, POINT{x, y});
}

}  // namespace

// m_UserCommands is built with this object as its room side and with the lobby's options, so
// links.pLobby must already be set when the constructor runs.
CRoomCommands::CRoomCommands(const tagRoomCommandLinks& links, IRoomFrame& frame)
    : m_Links(links), m_UserCommands(*this, frame, links.pLobby->GetOptions())
{
}

CRoomCommands::~CRoomCommands()
{
    // Closes a menu that may still be up while the copied signs and record it points to still
    // exist; a menu that was never loaded is left alone.
    if (m_UserMenu.GetInterface() != nullptr) m_UserMenu->GetRootItem()->CloseMenu();
}

// ---------------------------------------------------------------------------
// The user menu

enMenuPlace CRoomCommands::PlaceAt(int x, int y) const
{
    // The list is tested before the table grid, so where both cover the point the place is
    // UserList; x and y are screen coordinates, the same as GetWindowRect's.
    if (PointIn(m_Links.pUsers->GetUserListView().GetSafeHwnd(), x, y)) return enMenuPlace::UserList;
    if (PointIn(m_Links.pTables->GetTableFrame().GetSafeHwnd(), x, y)) return enMenuPlace::TableGrid;
    return enMenuPlace::Elsewhere;
}

bool CRoomCommands::ShowUserMenu(IUserItem* user, int x, int y)
{
    // The facts are read once; the menu opens only while the room is serving.
    const tagRoomFacts room = m_Links.Facts();
    if (room.nServiceStatus != RoomStatusServing) return false;
    if (user == nullptr) {
        // A null user means the clicked user has gone: the chat gets a line saying so, and no menu
        // opens.
        m_Links.pChat->InsertPlainLine(kTextUserLeft);
        return false;
    }
    // The component is created on first use; if that fails there is no menu, and the result is
    // false.
    if (m_UserMenu.GetInterface() == nullptr && !m_UserMenu.CreateInstance()) return false;
    IUserMenu* menu = m_UserMenu.GetInterface();
    IUserMenuItem* root = menu->GetRootItem();
    // Any menu still up is closed before its user and signs are replaced.
    root->CloseMenu();
    m_MenuRecord = *user->GetUserRecord();
    const std::string show = std::string(kPortalAddress) + kUserShowPage;
    menu->SetShowUrl(show.c_str());
    menu->SetUserData(&m_MenuRecord);
    menu->SetSignImageList(CUserListImages::GetSignImageList());
    menu->SetLevelImageList(CUserListImages::GetMemberLevelImageList());
    // The menu keeps what it is given: copies of ours, which live as long as
    // it does, whatever becomes of the room's list.
    for (tagSignItem* sign : m_MenuSigns.Take(*m_Links.pSigns)) menu->AddSignItem(sign);
    // Only the id is handed on, so each later command looks the user up again and finds nothing
    // once he has left.
    m_UserCommands.SetMenuUserID(m_MenuRecord.dwUserID);

    tagUserMenuContext context;
    context.pLocalUser = GetLocalUser();
    context.pMenuUser = &m_MenuRecord;
    context.wServerType = room.wServerType;
    context.Place = PlaceAt(x, y);
    // A chair is free only when the user sits at a table (0xFFFF means none) and FindFreeChair
    // finds an empty chair there.
    context.bTableHasFreeChair =
        m_MenuRecord.wTableID != 0xFFFF && m_UserCommands.FindFreeChair(m_MenuRecord.wTableID) != 0xFFFF;
    // The sign key puts the sign id in the low word and kSignKind in the high word; for example,
    // sign 5 is looked up as 5 | kSignKind << 16.
    const tagSignItem* sign = m_Links.pSigns->Find(DWORD(m_MenuRecord.wSignID) | DWORD(kSignKind) << 16);
    std::string signName = sign != nullptr ? std::string(FieldText(sign->szName)) : std::string();
    // signName lives until the function returns, so this pointer stays valid while the entries are
    // built.
    context.pszSignName = sign != nullptr ? signName.c_str() : nullptr;
    context.History = m_Links.pLobby->GetOptions().m_UserProfile.m_CommandHistory;
    IUserMenuItem* popup = nullptr;
    // A depth-0 popup entry starts a new submenu, and later deeper entries go into the latest one;
    // a deeper entry that comes before any popup is dropped.
    for (const tagUserMenuEntry& entry : BuildUserMenuEntries(context)) {
        if (entry.nDepth == 0 && (entry.dwFlags & USERMENU_POPUP) != 0) {
            popup = root->AppendPopup(entry.strText.c_str());
            continue;
        }
        IUserMenuItem* level = entry.nDepth == 0 ? root : popup;
        if (level != nullptr) level->AppendItem(entry.dwFlags, entry.uID, entry.strText.c_str());
    }
    return root->TrackPopupMenu(0, x, y, m_Links.pView);
}

bool CRoomCommands::OnNotify(const NMHDR* header)
{
    // Any other notification returns false, so the caller can route it elsewhere; a right click on
    // the list returns true even when no menu opens.
    if (header->idFrom != IDC_ROOM_USER_LIST || header->code != NM_RCLICK) return false;
    const tagRoomUserRecord* local = GetLocalUser();
    // The server type and the local user's manager rights decide whether the list may open the
    // menu at all; with no local user the rights count as 0.
    if (!IsUserMenuOpenFromList(m_Links.Facts().wServerType, local != nullptr ? local->dwManagerRight : 0)) return true;
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // iItem is negative when the click hit no row.
    if (item->iItem < 0) return true;
    LVITEMA row{};
    row.mask = LVIF_PARAM;
    row.iItem = item->iItem;
    // The row's lParam holds the IUserItem the list stored for it; if the item can't be read, no
    // menu opens.
    if (!::SendMessageA(header->hwndFrom, LVM_GETITEMA, 0, LPARAM(&row))) return true;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // The menu opens at the cursor's screen position, not at the notification's list coordinates.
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
    // The sign message acts only when the last menu was opened on the local user.
    if (msg == WM_USERMENU_SIGN) {
        if (m_UserCommands.IsMenuUserLocal()) PickSign();
        return true;
    }
    if (msg == WM_USERMENU_BUTTON) {
        const tagLogonUserData& logon = m_Links.pLobby->GetLogonUserData();
        // The address is built from wParam and the logged-on user's id and token; an empty address
        // opens nothing.
        const std::string address = PortalShowAddress(wParam, logon.dwUserID, logon.szToken);
        if (!address.empty()) OpenAddress(address);
        return true;
    }
    return false;
}

void CRoomCommands::ShowPortalMenu()
{
    CSkinToolBar& bar = *m_Links.pToolBar;
    RECT button{};
    // The button's rectangle is in the tool bar's client coordinates; if it can't be read, no menu
    // is shown.
    if (!bar.GetItemRect(bar.FindItemIndex(int(IDM_PORTAL_MENU)), button)) return;
    // The menu's corner is 2 pixels below the button's bottom left, then converted to screen
    // coordinates.
    POINT below{button.left, button.bottom + 2};
    ::ClientToScreen(bar.GetSafeHwnd(), &below);
    const CRoomHold hold = m_Links.Hold();
    HMENU menu = ::CreatePopupMenu();
    for (const tagPortalMenuEntry& entry : kPortalMenuEntries) ::AppendMenuA(menu, MF_STRING, entry.uID, entry.pszText);
    // TPM_RETURNCMD makes the call return the chosen id instead of posting a WM_COMMAND, and 0
    // means nothing was chosen; TPM_NONOTIFY suppresses the menu's notification messages.
    const UINT chosen = UINT(::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                              below.x, below.y, 0, m_Links.pView->GetSafeHwnd(), nullptr));
    ::DestroyMenu(menu);
    // The menu ran its own loop, in which the room may have been released.
    if (chosen == 0 || !hold.IsHeld()) return;
    // A room with no kind sends kind id 0.
    const tagGameKindItem* kind = m_Links.Facts().pKind;
    const tagLogonUserData& logon = m_Links.pLobby->GetLogonUserData();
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
    const tagRoomUserRecord* local = GetLocalUser();
    // Without a local user there is no picker.
    if (local == nullptr) return;
    // The dialog reads its own copy: the record may go while it runs.
    const tagRoomUserRecord user = *local;
    // Its own copy of the signs too: the room, and its signs with it, may go
    // in its loop.
    const std::vector<tagSignItem> signs = m_Links.pSigns->GetItems();
    CSymbolDlg dialog(user, CUserListImages::GetSignImageList(), m_Links.pView->GetSafeHwnd());
    // The dialog gets pointers into the local vector, which outlives it.
    for (const tagSignItem& sign : signs) dialog.AddSignItem(&sign);
    const CRoomHold hold = m_Links.Hold();
    INT_PTR result = IDCANCEL;
    {
        // While DoModal runs, CRun registers the dialog in m_SymbolDlg; once this block ends,
        // GetSymbolDlg returns null again.
        const CModalSlot<CSymbolDlg>::CRun running(m_SymbolDlg, dialog);
        result = dialog.DoModal();
    }
    // The frame may have closed or released the room in the dialog's loop.
    if (!hold.IsHeld()) return;
    // Only OK hands the chosen sign on; cancel or close changes nothing.
    if (result == IDOK) m_UserCommands.OnSignChosen(dialog.GetChosenSign());
}

bool CRoomCommands::IsOwnBox(const tagRoomBox& box)
{
    // Only invitation and leave-room boxes count as these commands' own; OnBoxAnswer ignores every
    // other kind.
    return box.Kind == enRoomBox::Invite || box.Kind == enRoomBox::LeaveRoom;
}

const char* CRoomCommands::BoxCaption(const tagRoomBox& box)
{
    return box.Kind == enRoomBox::Invite ? "提示" : "友情提示";
}

// ---------------------------------------------------------------------------
// IUserCommandSide

const tagRoomUserRecord* CRoomCommands::FindUser(DWORD userId)
{
    // This and the IUserCommandSide members below pass each call on to one linked part, so every
    // link a call uses must be set.
    return m_Links.pUsers->FindUser(userId);
}

const tagRoomUserRecord* CRoomCommands::GetLocalUser()
{
    return m_Links.pUsers->GetLocalUser();
}

WORD CRoomCommands::GetTableCount()
{
    return m_Links.pTables->GetTableCount();
}

WORD CRoomCommands::GetChairCount()
{
    return m_Links.pTables->GetChairCount();
}

DWORD CRoomCommands::GetChairUserID(WORD table, WORD chair)
{
    return m_Links.pTables->GetChairUserID(table, chair);
}

bool CRoomCommands::IsTablePlaying(WORD table)
{
    return m_Links.pTables->IsTablePlaying(table);
}

bool CRoomCommands::IsInvitationWaiting()
{
    return m_Links.pBoxes->IsInvitationWaiting();
}

bool CRoomCommands::IsGameClientRunning()
{
    return m_Links.pGame->IsGameClientRunning();
}

void CRoomCommands::PostBox(const tagRoomBox& box)
{
    m_Links.pViewSide->PostBox(box);
}

void CRoomCommands::AskToClose()
{
    m_Links.pViewSide->AskToClose();
}

bool CRoomCommands::SendPacket(WORD main, WORD sub, const void* data, WORD size)
{
    return m_Links.pConnection->SendPacket(main, sub, data, size);
}

void CRoomCommands::InsertSystemLine(BYTE views, const char* text)
{
    m_Links.pChat->InsertSystemLine(views, text);
}

void CRoomCommands::StopGameClient()
{
    m_Links.pGame->StopGameClient();
}

void CRoomCommands::CopyText(const std::string& text)
{
    m_Links.pLobby->CopyToClipboard(text.c_str());
}

void CRoomCommands::ShowInGrid(WORD table, WORD chair, bool flashTable)
{
    m_Links.pTables->ShowSeat(table, chair, flashTable);
}

void CRoomCommands::ShowInList(DWORD userId)
{
    m_Links.pUsers->ShowUserRow(userId);
}

void CRoomCommands::StoreRelation(const tagRelationRecord& record)
{
    // With no companion manager the relation is not stored.
    if (ICompanionManager* companions = m_Links.pLobby->GetCompanionManager()) companions->SetUserRelation(record);
}

void CRoomCommands::SetUserSign(DWORD userId, WORD sign)
{
    // A user who is not in the list is ignored; otherwise the sign is written into his live record
    // and his row is redrawn.
    IUserItem* user = m_Links.pUsers->FindUserItem(userId);
    if (user == nullptr) return;
    user->GetUserRecord()->wSignID = sign;
    m_Links.pUsers->GetUserListView().UpdateUserItem(user);
}
