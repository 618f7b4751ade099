#include "UserListView.h"

#include "FramekitInterface.h"
#include "IUserManager.h"
#include "SkinAttribute.h"
#include "UserListImages.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRowHeight = 20;
constexpr int kIconInset = 2;
constexpr COLORREF kSelectedFrame = RGB(255, 186, 21);

// The profile's display records as they are before the user changes them.
const tagListDisplay kDefaultDisplays[6] = {
    {1, 1, RGB(147, 169, 255), RGB(0, 40, 80)},    {1, 0, RGB(191, 255, 255), RGB(255, 0, 0)},
    {1, 1, RGB(191, 255, 255), RGB(0, 128, 204)},  {1, 1, RGB(191, 225, 255), RGB(0, 30, 30)},
    {1, 0, RGB(191, 255, 255), RGB(69, 69, 77)},   {1, 1, RGB(232, 232, 232), RGB(176, 176, 176)},
};

IUserItem* RowUser(LPARAM data) { return reinterpret_cast<IUserItem*>(data); }

}  // namespace

CUserListView::CUserListView() = default;

bool CUserListView::InitUserList()
{
    CUserListImages::Load(CSkinAttribute::GetResourceDirectory());
    if (m_hWnd == nullptr) return true;
    DWORD add = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | LVS_EX_INFOTIP;
    DWORD remove = LVS_EX_ONECLICKACTIVATE | LVS_EX_TWOCLICKACTIVATE | LVS_EX_UNDERLINEHOT | LVS_EX_UNDERLINECOLD;
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, add | remove, add);
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, GetWindowLongPtrA(m_hWnd, GWL_STYLE) | LVS_SHOWSELALWAYS);
    if (m_RowHeight.GetSafeHandle() == nullptr) m_RowHeight.Create(kRowHeight, kRowHeight);
    SetImageList(m_RowHeight.GetSafeHandle(), LVSIL_SMALL);
    // The list and its header (the list hands its font on) write in the
    // skin's font, which holds the titles whole: a list made by code would
    // otherwise keep the system's small face, which cuts their tops.
    if (HFONT font = HFONT(CSkinAttribute::m_DefaultFont.GetSafeHandle()); font != nullptr)
        SendMessage(WM_SETFONT, WPARAM(font), TRUE);
    return true;
}

bool CUserListView::SetListColumns(const tagColumnItem* columns, WORD count)
{
    if (count == 0 || columns == nullptr || m_hWnd == nullptr) return false;
    SendMessage(WM_SETREDRAW, FALSE);
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    for (int column = header != nullptr ? int(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0; column > 0; --column)
        SendMessage(LVM_DELETECOLUMN, 0);
    m_Columns.SetColumns(columns, count, IsMatchList());
    for (int column = 0; column < m_Columns.GetColumnCount(); ++column) {
        const tagListColumn& info = m_Columns.GetColumn(column);
        InsertColumn(column, info.strTitle.c_str(), info.nWidth, info.bIconColumn ? LVCFMT_IMAGE : LVCFMT_CENTER);
    }
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
    return true;
}

bool CUserListView::SetRankTierManager(IRankTierManager* level)
{
    m_Context.pRankTier = level;
    return true;
}

void CUserListView::SetServerType(WORD serverType)
{
    m_Context.wServerType = serverType;
}

void CUserListView::SetLocalUser(DWORD userId, DWORD clubId)
{
    m_Context.dwLocalUserID = userId;
    m_Context.dwLocalClubID = clubId;
}

const tagListDisplay* CUserListView::Displays() const
{
    return m_pDisplays != nullptr ? m_pDisplays : kDefaultDisplays;
}

int CUserListView::FindUserRow(IUserItem* user) const
{
    return user != nullptr ? m_RowUsers.PlaceOf(user) : -1;
}

bool CUserListView::InsertUserItem(IUserItem* user)
{
    if (m_hWnd == nullptr || user == nullptr) return false;
    if (IsMatchList() && m_pRememberedUser == nullptr) m_pRememberedUser = user;
    if (m_Order.HasRow(user)) return UpdateUserItem(user);
    if (m_Columns.GetColumnCount() == 0) return true;
    int count = GetItemCount();
    int position = std::min(m_Order.InsertPosition(*user->GetUserRecord(), m_Context, count), count);
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = position;
    item.pszText = const_cast<char*>("");
    item.lParam = reinterpret_cast<LPARAM>(user);
    int row = int(ListCall(LVM_INSERTITEMA, 0, LPARAM(&item)));
    if (row < 0) return true;
    m_RowUsers.Insert(user, row);
    m_Order.CountRow(user, *user->GetUserRecord(), m_Context);
    FillRow(row, user);
    return true;
}

bool CUserListView::UpdateUserItem(IUserItem* user)
{
    if (m_hWnd == nullptr || user == nullptr) return false;
    int row = FindUserRow(user);
    if (row < 0) return false;
    m_Order.CountRow(user, *user->GetUserRecord(), m_Context);
    FillRow(row, user);
    return true;
}

bool CUserListView::DeleteUserItem(IUserItem* user)
{
    if (m_hWnd == nullptr || user == nullptr) return false;
    int row = FindUserRow(user);
    if (row < 0) return false;
    if (m_pRememberedUser == user) m_pRememberedUser = nullptr;
    m_Order.UncountRow(user);
    if (DeleteItem(row)) m_RowUsers.Erase(user);
    return true;
}

void CUserListView::DeleteAllUsers()
{
    if (m_hWnd != nullptr) SendMessage(LVM_DELETEALLITEMS);
    m_Order.Clear();
    m_RowUsers.Clear();
    m_pRememberedUser = nullptr;
}

int CUserListView::GetSelectedItem() const
{
    return m_hWnd != nullptr ? int(SendMessage(LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)) : -1;
}

IUserItem* CUserListView::GetSelectedUser() const
{
    const int row = GetSelectedItem();
    return row >= 0 ? RowUser(GetItemData(row)) : nullptr;
}

void CUserListView::SetCellImage(int row, int column, int image)
{
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iSubItem = column;
    item.iImage = image;
    ListCall(LVM_SETITEMA, 0, LPARAM(&item));
}

LRESULT CUserListView::ListCall(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Default(msg, wParam, lParam);
}

void CUserListView::SetCellText(int row, int column, const char* text)
{
    LVITEMA cell{};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text);
    ListCall(LVM_SETITEMTEXTA, WPARAM(row), LPARAM(&cell));
}

void CUserListView::FillRow(int row, IUserItem* user)
{
    const tagRoomUserRecord& record = *user->GetUserRecord();
    char text[kCellTextSize];
    if (!IsMatchList()) {
        int faces = CUserListImages::GetFaceImageList()->GetImageCount();
        for (int column = 0; column < m_Columns.GetColumnCount(); ++column) {
            const tagListColumn& info = m_Columns.GetColumn(column);
            if (info.bIconColumn) {
                SetCellImage(row, column, UserIconIndex(record, info.wDataId, faces));
            } else {
                FormatUserCell(record, info.wDataId, m_Context, text, sizeof(text));
                SetCellText(row, column, text);
            }
        }
        return;
    }
    // A match list shows everything of its first user, the first two server
    // columns of the others.
    int first = m_Columns.GetIconColumnCount();
    int last = user == m_pRememberedUser ? m_Columns.GetColumnCount() : std::min(first + 2, m_Columns.GetColumnCount());
    for (int column = first; column < last; ++column) {
        FormatMatchCell(record, m_Columns.GetDataId(column), text, kMatchCellTextSize);
        SetCellText(row, column, text);
    }
}

CImageList* CUserListView::IconList(WORD dataId) const
{
    if (IsMatchList()) return nullptr;
    switch (dataId) {
    case DTP_USER_SIGN: return CUserListImages::GetSignImageList();
    case DTP_MEMBER_LEVEL: return CUserListImages::GetMemberLevelImageList();
    case DTP_USER_STATUS: return CUserListImages::GetStatusImageList();
    case DTP_USER_FACE: return CUserListImages::GetFaceImageList();
    default: return nullptr;
    }
}

int CALLBACK CUserListView::CompareRows(LPARAM first, LPARAM second, LPARAM list)
{
    const auto* view = reinterpret_cast<const CUserListView*>(list);
    return view->m_SortRanks.Compare(RowUser(first), RowUser(second));
}

// The rows' order is worked out once from their records; the list's sort
// then compares ranks, not two whole records per comparison.
bool CUserListView::OnColumnClick(int column)
{
    if (m_Columns.GetColumnCount() == 0) return true;
    m_wSortDataId = m_Columns.GetDataId(column);
    std::vector<CUserSortRanks::Row> rows;
    rows.reserve(size_t(m_Order.GetRowCount()));
    m_Order.ForEachRow([&rows](const void* key) {
        IUserItem* user = static_cast<IUserItem*>(const_cast<void*>(key));
        rows.emplace_back(user, user->GetUserRecord());
    });
    m_SortRanks.Build(rows, m_bAscending, m_wSortDataId, m_Context);
    SortItems(&CompareRows, reinterpret_cast<LPARAM>(this));
    m_SortRanks.Clear();
    // The rows' new order as the control made it: equal rows stay where its
    // sort left them.
    std::vector<const void*> sorted(std::size_t(std::max(GetItemCount(), 0)));
    for (std::size_t row = 0; row < sorted.size(); ++row) sorted[row] = RowUser(GetItemData(int(row)));
    m_RowUsers.Assign(sorted);
    m_bAscending = !m_bAscending;
    return true;
}

bool CUserListView::OnChar(unsigned int ch)
{
    if (!IsTypeAheadChar(ch)) return false;
    int row = FindTypeAheadRow(GetItemCount(), GetSelectedItem(), ch, [this](int at) {
        static thread_local std::string text;
        text = GetItemText(at, kTypeAheadColumn);
        return std::string_view(text);
    });
    if (row < 0) return true;
    LVITEMA clear{};
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&clear));
    SelectItem(row);
    return true;
}

bool CUserListView::OnInfoTip(NMHDR* header)
{
    bool wide = header->code == LVN_GETINFOTIPW;
    int row = wide ? reinterpret_cast<NMLVGETINFOTIPW*>(header)->iItem : reinterpret_cast<NMLVGETINFOTIPA*>(header)->iItem;
    IUserItem* user = row >= 0 ? RowUser(GetItemData(row)) : nullptr;
    if (user == nullptr) return false;
    char tip[kTipTextSize];
    if (!wide) {
        auto* info = reinterpret_cast<NMLVGETINFOTIPA*>(header);
        if (info->pszText == nullptr || info->cchTextMax <= 0) return true;
        FormatUserTip(*user->GetUserRecord(), row, info->pszText, size_t(info->cchTextMax));
        return true;
    }
    auto* info = reinterpret_cast<NMLVGETINFOTIPW*>(header);
    if (info->pszText == nullptr || info->cchTextMax <= 0) return true;
    FormatUserTip(*user->GetUserRecord(), row, tip, sizeof(tip));
    int written = MultiByteToWideChar(CP_ACP, 0, tip, -1, info->pszText, info->cchTextMax);
    if (written == 0) {
        // Cut to the buffer: as many characters as fit, then the end.
        int length = MultiByteToWideChar(CP_ACP, 0, tip, -1, nullptr, 0);
        std::wstring whole(size_t(std::max(length, 1)), L'\0');
        MultiByteToWideChar(CP_ACP, 0, tip, -1, whole.data(), length);
        size_t keep = std::min(whole.size() - 1, size_t(info->cchTextMax) - 1);
        std::memcpy(info->pszText, whole.data(), keep * sizeof(wchar_t));
        info->pszText[keep] = L'\0';
    }
    return true;
}

bool CUserListView::OnReflectedNotify(NMHDR* header, LRESULT* result)
{
    if (header->code == LVN_GETINFOTIPA || header->code == LVN_GETINFOTIPW) {
        *result = 0;
        return OnInfoTip(header);
    }
    return CSkinListCtrl::OnReflectedNotify(header, result);
}

LRESULT CUserListView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND: return TRUE;
    case WM_CHAR:
        if (OnChar(unsigned(wParam))) return 0;
        break;
    }
    return CSkinListCtrl::WindowProc(msg, wParam, lParam);
}

// Through an off-screen bitmap of the client size: the list paints itself
// (only the rows the update box touches), and what lies below the header is
// copied to the screen.
void CUserListView::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    m_nRowsDrawn = 0;
    RECT client = GetClientRect();
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH back = CreateSolidBrush(COLORREF(SendMessage(LVM_GETBKCOLOR)));
    FillRect(memory, &client, back);
    DeleteObject(back);
    IntersectClipRect(memory, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom);
    Default(WM_PAINT, WPARAM(memory), 0);
    RECT header{};
    if (HWND headerWindow = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); headerWindow != nullptr &&
                                                                              IsWindowVisible(headerWindow)) {
        ::GetWindowRect(headerWindow, &header);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&header), 2);
    }
    int top = std::max<LONG>(paint.rcPaint.top, header.bottom);
    if (paint.rcPaint.bottom > top)
        BitBlt(dc, paint.rcPaint.left, top, paint.rcPaint.right - paint.rcPaint.left, paint.rcPaint.bottom - top, memory,
               paint.rcPaint.left, top, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(m_hWnd, &paint);
}

void CUserListView::DrawItem(DRAWITEMSTRUCT* item)
{
    IUserItem* user = RowUser(LPARAM(item->itemData));
    ++m_nRowsDrawn;
    if (user == nullptr) return CSkinListCtrl::DrawItem(item);
    HDC dc = item->hDC;
    int row = int(item->itemID);
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    tagRowColours colours = UserRowColours(*user->GetUserRecord(), selected, m_Context, Displays(),
                                           COLORREF(SendMessage(LVM_GETBKCOLOR)), COLORREF(SendMessage(LVM_GETTEXTCOLOR)));
    HBRUSH back = CreateSolidBrush(colours.crBack);
    FillRect(dc, &item->rcItem, back);
    DeleteObject(back);
    if (colours.bFrame) {
        HBRUSH frame = CreateSolidBrush(kSelectedFrame);
        FrameRect(dc, &item->rcItem, frame);
        DeleteObject(frame);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colours.crText);
    HGDIOBJ oldFont = SelectObject(dc, HFONT(SendMessage(WM_GETFONT)));
    char text[kCellTextSize];
    for (int column = 0; column < m_Columns.GetColumnCount(); ++column) {
        const tagListColumn& info = m_Columns.GetColumn(column);
        RECT label{LVIR_LABEL, column, 0, 0};
        if (!SendMessage(LVM_GETSUBITEMRECT, WPARAM(row), LPARAM(&label))) continue;
        if (info.bIconColumn) {
            CImageList* icons = IconList(info.wDataId);
            LVITEMA cell{};
            cell.mask = LVIF_IMAGE;
            cell.iItem = row;
            cell.iSubItem = column;
            RECT icon{LVIR_ICON, column, 0, 0};
            if (icons == nullptr || !SendMessage(LVM_GETITEMA, 0, LPARAM(&cell)) ||
                !SendMessage(LVM_GETSUBITEMRECT, WPARAM(row), LPARAM(&icon)))
                continue;
            int cx = 0, cy = 0;
            if (cell.iImage < 0 || cell.iImage >= icons->GetImageCount() || !icons->GetIconSize(&cx, &cy)) continue;
            icons->Draw(dc, cell.iImage, {icon.left - kIconInset, icon.top + (icon.bottom - icon.top - cy) / 2});
            continue;
        }
        LVITEMA cell{};
        cell.iSubItem = column;
        cell.pszText = text;
        cell.cchTextMax = sizeof(text);
        if (SendMessage(LVM_GETITEMTEXTA, WPARAM(row), LPARAM(&cell)) <= 0) continue;
        LVCOLUMNA format{};
        format.mask = LVCF_FMT;
        SendMessage(LVM_GETCOLUMNA, WPARAM(column), LPARAM(&format));
        UINT align = (format.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                     : (format.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? DT_RIGHT : DT_LEFT;
        DrawTextA(dc, text, -1, &label, align | DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
}
