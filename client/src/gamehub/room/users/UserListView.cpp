/*
 * A list control of room users that holds no rows of its own. Created with LVS_OWNERDATA, it
 * answers every text, image, item-data and search request from m_RowUsers, the ordered user keys,
 * through WindowProc and the reflected notifications. Inserting asks CUserListOrder for the row.
 * Inserting, deleting and column sorting then move the selection, focus and selection mark by hand
 * so that they stay with their users. Painting goes through an off-screen bitmap, and DrawItem
 * draws each row's colours, icons and texts itself. m_Context carries the local user, club, server
 * type and rank-tier manager that classifying and formatting read.
 */
#include "UserListView.h"

#include "FramekitInterface.h"
#include "IUserManager.h"
#include "SkinAttribute.h"
#include "UserListImages.h"

#include <algorithm>
#include <cstring>

namespace {

// InitUserList gives the control a blank small image list of this size, which holds every row at
// least this tall.
constexpr int kRowHeight = 20;
// Icons are drawn this many pixels left of the sub-item's icon box.
constexpr int kIconInset = 2;
// The frame drawn around a row when its colours ask for one.
constexpr COLORREF kSelectedFrame = RGB(255, 186, 21);

// The profile's display records as they are before the user changes them.
const tagListDisplay kDefaultDisplays[6] = {
    {1, 1, RGB(147, 169, 255), RGB(0, 40, 80)},    {1, 0, RGB(191, 255, 255), RGB(255, 0, 0)},
    {1, 1, RGB(191, 255, 255), RGB(0, 128, 204)},  {1, 1, RGB(191, 225, 255), RGB(0, 30, 30)},
    {1, 0, RGB(191, 255, 255), RGB(69, 69, 77)},   {1, 1, RGB(232, 232, 232), RGB(176, 176, 176)},
};

}  // namespace

CUserListView::CUserListView() = default;

bool CUserListView::InitUserList()
{
    // The result is not checked: if the images fail to load, DrawItem finds no image in range and
    // skips the icon cells.
    CUserListImages::Load(CSkinAttribute::GetResourceDirectory());
    // Without a window only the images are loaded, and the call still reports success.
    if (m_hWnd == nullptr) return true;
    DWORD add = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | LVS_EX_INFOTIP;
    DWORD remove = LVS_EX_ONECLICKACTIVATE | LVS_EX_TWOCLICKACTIVATE | LVS_EX_UNDERLINEHOT | LVS_EX_UNDERLINECOLD;
    // The mask holds both sets but the value holds only the added styles, so the activate and
    // underline styles are cleared in the same call.
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, add | remove, add);
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, GetWindowLongPtrA(m_hWnd, GWL_STYLE) | LVS_SHOWSELALWAYS);
    // The image list is created once, and later calls reuse it.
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
    // Nothing changes when there is no window or no columns are given.
    if (count == 0 || columns == nullptr || m_hWnd == nullptr) return false;
    SendMessage(WM_SETREDRAW, FALSE);
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    // Column 0 is deleted once per header item, and the rest shift down each time, so every column
    // goes.
    for (int column = header != nullptr ? int(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0; column > 0; --column)
        SendMessage(LVM_DELETECOLUMN, 0);
    m_Columns.SetColumns(columns, count, IsMatchList());
    for (int column = 0; column < m_Columns.GetColumnCount(); ++column) {
        const tagListColumn& info = m_Columns.GetColumn(column);
        // Icon columns get the image format and text columns are centred; DrawItem reads this
        // format back for alignment.
        InsertColumn(column, info.strTitle.c_str(), info.nWidth, info.bIconColumn ? LVCFMT_IMAGE : LVCFMT_CENTER);
    }
    // Redraw resumes only after the columns are rebuilt, so the list repaints once.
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
    // Until the profile supplies display records, the built-in defaults are used.
    return m_pDisplays != nullptr ? m_pDisplays : kDefaultDisplays;
}

int CUserListView::FindUserRow(IUserItem* user) const
{
    return user != nullptr ? m_RowUsers.PlaceOf(user) : -1;
}

IUserItem* CUserListView::RowUserAt(int row) const
{
    // Row keys are the IUserItem pointers themselves, stored as const void*.
    return static_cast<IUserItem*>(const_cast<void*>(m_RowUsers.KeyAt(row)));
}

LPARAM CUserListView::GetItemData(int row) const
{
    return reinterpret_cast<LPARAM>(RowUserAt(row));
}

std::string CUserListView::GetItemText(int row, int column) const
{
    IUserItem* user = RowUserAt(row);
    if (user == nullptr) return {};
    // CellText always writes a terminated string into a non-empty buffer.
    char text[kCellTextSize];
    CellText(user, column, text, sizeof(text));
    return text;
}

bool CUserListView::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    // LVS_OWNERDATA is always added, so the control keeps only the row count and asks for
    // everything else.
    return CSkinListCtrl::Create(style | LVS_OWNERDATA, rect, parent, id);
}

bool CUserListView::InsertUserItem(IUserItem* user)
{
    if (m_hWnd == nullptr || user == nullptr) return false;
    // A match list remembers its first inserted user. CellText shows every column for that user
    // and only two server columns for the others.
    if (IsMatchList() && m_pRememberedUser == nullptr) m_pRememberedUser = user;
    // A user already in the list is updated in place, not added a second time.
    if (m_Order.HasRow(user)) return UpdateUserItem(user);
    // With no columns yet, the user is accepted but not added.
    if (m_Columns.GetColumnCount() == 0) return true;
    const int count = m_RowUsers.GetCount();
    // InsertPosition can pass the end when club rows are counted twice; the min turns that into an
    // append.
    const int row = std::min(m_Order.InsertPosition(*user->GetUserRecord(), m_Context, count), count);
    // The marks are read before inserting, while they still name the old rows.
    const tagRowMarks before = ReadMarks();
    m_RowUsers.Insert(user, row);
    // The row is counted only after its place is found, so InsertPosition saw counts without it.
    m_Order.CountRow(user, *user->GetUserRecord(), m_Context);
    ShowRowCount(row);
    // Marks at or after the new row move down one. With selected row 4, an insertion at 2 moves it
    // to 5, while an insertion at 5 leaves it at 4.
    const auto moved = [row](int at) { return at >= row ? at + 1 : at; };
    MoveMarks(before, {moved(before.nSelected), moved(before.nFocused), moved(before.nMark)});
    return true;
}

bool CUserListView::UpdateUserItem(IUserItem* user)
{
    if (m_hWnd == nullptr || user == nullptr) return false;
    int row = FindUserRow(user);
    if (row < 0) return false;
    // The counts take the new record, but the row keeps its place; a changed group or sign affects
    // only later inserts and sorts.
    m_Order.CountRow(user, *user->GetUserRecord(), m_Context);
    if (m_bRedraw) ListCall(LVM_REDRAWITEMS, WPARAM(row), LPARAM(row));
    return true;
}

bool CUserListView::DeleteUserItem(IUserItem* user)
{
    if (m_hWnd == nullptr || user == nullptr) return false;
    int row = FindUserRow(user);
    if (row < 0) return false;
    // The remembered match-list user is forgotten, so the next insert becomes the remembered one.
    if (m_pRememberedUser == user) m_pRememberedUser = nullptr;
    m_Order.UncountRow(user);
    const tagRowMarks before = ReadMarks();
    m_RowUsers.Erase(user);
    ShowRowCount(row);
    // A mark on the deleted row becomes -1, and marks below it move up one. Deleting row 2 turns 5
    // into 4 and 2 into -1, and leaves 1 as it is.
    const auto moved = [row](int at) { return at == row ? -1 : (at > row ? at - 1 : at); };
    MoveMarks(before, {moved(before.nSelected), moved(before.nFocused), moved(before.nMark)});
    return true;
}

void CUserListView::DeleteAllUsers()
{
    // The control, the counts and the keys are emptied together, so they keep agreeing, and the
    // cached selection is dropped.
    if (m_hWnd != nullptr) SendMessage(LVM_DELETEALLITEMS);
    m_Order.Clear();
    m_RowUsers.Clear();
    m_nSelectedRow = -1;
    m_pRememberedUser = nullptr;
}

int CUserListView::GetSelectedItem() const
{
    return m_hWnd != nullptr ? ReadMarks().nSelected : -1;
}

IUserItem* CUserListView::GetSelectedUser() const
{
    return RowUserAt(GetSelectedItem());
}

void CUserListView::ShowRowCount(int row)
{
    // The control's row count is set without scrolling or a full repaint. Only the part from the
    // changed row down is invalidated, because the rows above it did not move.
    ListCall(LVM_SETITEMCOUNT, WPARAM(m_RowUsers.GetCount()), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    if (!m_bRedraw) return;
    RECT below = GetClientRect();
    RECT first{};
    // LVM_GETITEMRECT reads which box to return from left.
    first.left = LVIR_BOUNDS;
    // When the row is past the end, for example after the last row is deleted, or its box can't be
    // read, the whole client area is invalidated.
    if (row < m_RowUsers.GetCount() && ListCall(LVM_GETITEMRECT, WPARAM(row), LPARAM(&first)) != 0)
        below.top = std::max(below.top, first.top);
    ::InvalidateRect(m_hWnd, &below, FALSE);
}

// The selection's row is asked of the control only when it is none of the
// rows it is likely to be: the control's own search walks every row.
CUserListView::tagRowMarks CUserListView::ReadMarks() const
{
    tagRowMarks marks;
    marks.nFocused = int(SendMessage(LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED));
    marks.nMark = int(SendMessage(LVM_GETSELECTIONMARK));
    // With nothing selected, the cached row is dropped and no row search is made.
    if (SendMessage(LVM_GETSELECTEDCOUNT) == 0) {
        m_nSelectedRow = -1;
        return marks;
    }
    // The cached row is tried first, then the focused row, then the selection mark. Each try costs
    // one state query.
    for (int row : {m_nSelectedRow, marks.nFocused, marks.nMark}) {
        if (row >= 0 && (SendMessage(LVM_GETITEMSTATE, WPARAM(row), LVIS_SELECTED) & LVIS_SELECTED) != 0) {
            marks.nSelected = m_nSelectedRow = row;
            return marks;
        }
    }
    // Only when all three miss does the control search its rows for the first selected one.
    marks.nSelected = m_nSelectedRow = int(SendMessage(LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    return marks;
}

void CUserListView::MoveMarks(const tagRowMarks& from, const tagRowMarks& to)
{
    // Only marks that changed are touched, so an unmoved selection sends no messages.
    if (from.nSelected != to.nSelected) {
        if (from.nSelected >= 0) SetRowState(from.nSelected, 0, LVIS_SELECTED);
        if (to.nSelected >= 0) SetRowState(to.nSelected, LVIS_SELECTED, LVIS_SELECTED);
    }
    if (from.nFocused != to.nFocused) {
        if (from.nFocused >= 0) SetRowState(from.nFocused, 0, LVIS_FOCUSED);
        if (to.nFocused >= 0) SetRowState(to.nFocused, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    if (from.nMark != to.nMark) ListCall(LVM_SETSELECTIONMARK, 0, LPARAM(to.nMark));
    // The cache follows the moved selection, so the next ReadMarks finds it with one query.
    m_nSelectedRow = to.nSelected;
}

void CUserListView::SetRowState(int row, UINT state, UINT mask)
{
    // Rows outside the current count are skipped, including -1 and marks moved past the end.
    if (row < 0 || row >= m_RowUsers.GetCount()) return;
    LVITEMA item{};
    item.state = state;
    item.stateMask = mask;
    ListCall(LVM_SETITEMSTATE, WPARAM(row), LPARAM(&item));
}

int CUserListView::CellImage(IUserItem* user, int column) const
{
    // Match lists draw no icons. Columns out of range, and text columns, give -1 for no image.
    if (IsMatchList() || column < 0 || column >= m_Columns.GetColumnCount()) return -1;
    const tagListColumn& info = m_Columns.GetColumn(column);
    if (!info.bIconColumn) return -1;
    return UserIconIndex(*user->GetUserRecord(), info.wDataId, CUserListImages::GetFaceImageList()->GetImageCount());
}

void CUserListView::CellText(IUserItem* user, int column, char* text, std::size_t size) const
{
    // A zero-size buffer is left untouched. Otherwise the text starts empty, so every early return
    // leaves an empty string.
    if (size == 0) return;
    text[0] = '\0';
    if (column < 0 || column >= m_Columns.GetColumnCount()) return;
    const tagRoomUserRecord& record = *user->GetUserRecord();
    if (!IsMatchList()) {
        const tagListColumn& info = m_Columns.GetColumn(column);
        // Icon columns have no text.
        if (!info.bIconColumn) FormatUserCell(record, info.wDataId, m_Context, text, size);
        return;
    }
    // A match list shows everything of its first user, the first two server
    // columns of the others.
    const int first = m_Columns.GetIconColumnCount();
    // With 3 icon columns out of 8, the remembered user fills columns 3 to 7, and every other user
    // fills only 3 and 4.
    const int last = user == m_pRememberedUser ? m_Columns.GetColumnCount() : std::min(first + 2, m_Columns.GetColumnCount());
    if (column >= first && column < last)
        FormatMatchCell(record, m_Columns.GetDataId(column), text, std::min(size, kMatchCellTextSize));
}

LRESULT CUserListView::AnswerGetItem(UINT msg, LVITEMA* item)
{
    IUserItem* user = item != nullptr ? RowUserAt(item->iItem) : nullptr;
    if (user == nullptr) return FALSE;
    // The text, image and item-data bits are answered here and taken out of the mask, so Default
    // fills only the other fields. The mask is then restored, so the caller sees every field it
    // asked for.
    const UINT own = item->mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM);
    item->mask &= ~own;
    // If nothing else was asked, Default is not called and TRUE is returned.
    const LRESULT answer = item->mask != 0 ? Default(msg, 0, LPARAM(item)) : TRUE;
    item->mask |= own;
    if ((own & LVIF_PARAM) != 0) item->lParam = reinterpret_cast<LPARAM>(user);
    if ((own & LVIF_IMAGE) != 0) item->iImage = CellImage(user, item->iSubItem);
    // The A and W records differ only in the text's type, so the message tells AnswerGetItemText
    // how to write.
    if ((own & LVIF_TEXT) != 0) AnswerGetItemText(item->iItem, item, msg == LVM_GETITEMW);
    return answer;
}

// The text into the caller's buffer, cut to it; its length.
LRESULT CUserListView::AnswerGetItemText(int row, LVITEMA* item, bool wide) const
{
    IUserItem* user = item != nullptr ? RowUserAt(row) : nullptr;
    // A missing buffer, or a buffer with no room, gets nothing and returns 0.
    if (user == nullptr || item->pszText == nullptr || item->cchTextMax <= 0) return 0;
    char text[kCellTextSize];
    CellText(user, item->iSubItem, text, sizeof(text));
    if (!wide) {
        // A 10-character text in a buffer of 6 copies 5 characters, ends the string and returns 5.
        const std::size_t length = std::min(std::strlen(text), std::size_t(item->cchTextMax) - 1);
        std::memcpy(item->pszText, text, length);
        item->pszText[length] = '\0';
        return LRESULT(length);
    }
    auto* out = reinterpret_cast<wchar_t*>(item->pszText);
    std::wstring whole(std::strlen(text) + 1, L'\0');
    // The whole text is converted first and cut afterwards. The converted count includes the
    // terminator, and a failed conversion (0) gives length 0.
    const int converted = MultiByteToWideChar(CP_ACP, 0, text, -1, whole.data(), int(whole.size()));
    const std::size_t length = std::min(std::size_t(std::max(converted - 1, 0)), std::size_t(item->cchTextMax) - 1);
    std::memcpy(out, whole.data(), length * sizeof(wchar_t));
    out[length] = L'\0';
    return LRESULT(length);
}

LRESULT CUserListView::AnswerFindItem(UINT msg, int after, const LVFINDINFOA* find)
{
    // Only searches by item data are answered here; text and other searches go to Default.
    if (find == nullptr || (find->flags & LVFI_PARAM) == 0) return Default(msg, WPARAM(after), LPARAM(find));
    const int row = m_RowUsers.PlaceOf(reinterpret_cast<const void*>(find->lParam));
    // The row counts only when it comes after "after", unless the search wraps. With the user at
    // row 3, after = 5 gives -1, and with LVFI_WRAP it gives 3.
    return row > after || (row >= 0 && (find->flags & LVFI_WRAP) != 0) ? row : -1;
}

bool CUserListView::AnswerDisplayInfo(NMHDR* header)
{
    // The two characters sets' records differ only in the text's type.
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(header)->item;
    IUserItem* user = RowUserAt(item.iItem);
    if (user == nullptr) return false;
    if ((item.mask & LVIF_IMAGE) != 0) item.iImage = CellImage(user, item.iSubItem);
    // The notification code tells AnswerGetItemText whether to write wide text.
    if ((item.mask & LVIF_TEXT) != 0) AnswerGetItemText(item.iItem, &item, header->code == LVN_GETDISPINFOW);
    return true;
}

LRESULT CUserListView::ListCall(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages that WindowProc answers itself are passed straight to Default from here.
    return Default(msg, wParam, lParam);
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

// The rows' order is worked out once from their records and the rows are
// ordered as the control's own sort would leave them: by rank, rows of one
// rank in the order they had. The selection and the focus stay with their
// users.
bool CUserListView::OnColumnClick(int column)
{
    if (m_Columns.GetColumnCount() == 0) return true;
    // The clicked column's data id becomes the sort key.
    m_wSortDataId = m_Columns.GetDataId(column);
    std::vector<const void*> keys;
    std::vector<CUserSortRanks::Row> rows;
    keys.reserve(std::size_t(m_RowUsers.GetCount()));
    rows.reserve(keys.capacity());
    // Keys are collected in the current row order, which stable_sort keeps for rows of equal rank.
    m_RowUsers.ForEach([&](const void* key) {
        keys.push_back(key);
        rows.emplace_back(key, static_cast<IUserItem*>(const_cast<void*>(key))->GetUserRecord());
    });
    CUserSortRanks ranks;
    // Ranks are built once, so each comparison in the sort is two table lookups, not two records.
    ranks.Build(rows, m_bAscending, m_wSortDataId, m_Context);
    std::stable_sort(keys.begin(), keys.end(),
                     [&ranks](const void* first, const void* second) { return ranks.Compare(first, second) < 0; });
    // The marks are turned into users before the reorder, so that they can follow those users.
    const tagRowMarks before = ReadMarks();
    const void* selected = m_RowUsers.KeyAt(before.nSelected);
    const void* focused = m_RowUsers.KeyAt(before.nFocused);
    const void* mark = m_RowUsers.KeyAt(before.nMark);
    m_RowUsers.Assign(keys);
    const auto placeOf = [this](const void* key) { return key != nullptr ? m_RowUsers.PlaceOf(key) : -1; };
    // After Assign, each mark is looked up by its user. A mark that had no user (null key) becomes
    // -1.
    MoveMarks(before, {placeOf(selected), placeOf(focused), placeOf(mark)});
    Invalidate();
    // One direction flag serves every column, so each click flips it for the next click, whichever
    // column that is.
    m_bAscending = !m_bAscending;
    return true;
}

bool CUserListView::OnChar(unsigned int ch)
{
    // Characters that aren't type-ahead characters fall through WindowProc to the control.
    if (!IsTypeAheadChar(ch)) return false;
    int row = FindTypeAheadRow(GetItemCount(), GetSelectedItem(), ch, [this](int at) {
        // The text is held in a static so the returned string_view still points at live storage
        // after the lambda returns. The next call overwrites it.
        static thread_local std::string text;
        text = GetItemText(at, kTypeAheadColumn);
        return std::string_view(text);
    });
    // With no match, the character is still consumed.
    if (row < 0) return true;
    LVITEMA clear{};
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Item -1 clears the selection and focus on every row, so the found row ends up the only
    // selected one.
    SendMessage(LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&clear));
    SelectItem(row);
    return true;
}

bool CUserListView::OnInfoTip(NMHDR* header)
{
    bool wide = header->code == LVN_GETINFOTIPW;
    // The A and W records are laid out differently, so the row is read through the record that
    // matches the code.
    int row = wide ? reinterpret_cast<NMLVGETINFOTIPW*>(header)->iItem : reinterpret_cast<NMLVGETINFOTIPA*>(header)->iItem;
    IUserItem* user = RowUserAt(row);
    if (user == nullptr) return false;
    char tip[kTipTextSize];
    if (!wide) {
        auto* info = reinterpret_cast<NMLVGETINFOTIPA*>(header);
        if (info->pszText == nullptr || info->cchTextMax <= 0) return true;
        // The narrow tip is formatted straight into the caller's buffer.
        FormatUserTip(*user->GetUserRecord(), row, info->pszText, size_t(info->cchTextMax));
        return true;
    }
    auto* info = reinterpret_cast<NMLVGETINFOTIPW*>(header);
    if (info->pszText == nullptr || info->cchTextMax <= 0) return true;
    // The wide tip is formatted narrow into a local buffer, then converted.
    FormatUserTip(*user->GetUserRecord(), row, tip, sizeof(tip));
    int written = MultiByteToWideChar(CP_ACP, 0, tip, -1, info->pszText, info->cchTextMax);
    // MultiByteToWideChar returns 0 when the buffer is too small. If the text can't be converted
    // at all, length is 0 and the tip written is empty.
    if (written == 0) {
        // Cut to the buffer: as many characters as fit, then the end.
        int length = MultiByteToWideChar(CP_ACP, 0, tip, -1, nullptr, 0);
        std::wstring whole(size_t(std::max(length, 1)), L'\0');
        MultiByteToWideChar(CP_ACP, 0, tip, -1, whole.data(), length);
        // A 40-character tip in a buffer of 16 keeps 15 characters plus the terminator.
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
    if (header->code == LVN_GETDISPINFOA || header->code == LVN_GETDISPINFOW) {
        *result = 0;
        return AnswerDisplayInfo(header);
    }
    if (header->code == LVN_ODFINDITEMA || header->code == LVN_ODFINDITEMW) {
        // The control's own search for a typed character the list leaves to
        // it: the rows' first column has no text, so no row is found.
        *result = -1;
        return true;
    }
    return CSkinListCtrl::OnReflectedNotify(header, result);
}

LRESULT CUserListView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // Erasing is left to OnPaint, which fills the off-screen bitmap. Returning TRUE marks the
    // background as done.
    case WM_ERASEBKGND: return TRUE;
    // m_bRedraw tracks redraw, so ShowRowCount and UpdateUserItem skip invalidating while it is
    // off. The message still reaches the control.
    case WM_SETREDRAW: m_bRedraw = wParam != FALSE; break;
    case WM_CHAR:
        if (OnChar(unsigned(wParam))) return 0;
        break;
    case LVM_GETITEMA:
    // The control holds no item text or data, so these requests are answered from m_RowUsers.
    case LVM_GETITEMW: return AnswerGetItem(msg, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_GETITEMTEXTA:
    case LVM_GETITEMTEXTW:
        return AnswerGetItemText(int(wParam), reinterpret_cast<LVITEMA*>(lParam), msg == LVM_GETITEMTEXTW);
    case LVM_FINDITEMA:
    case LVM_FINDITEMW: return AnswerFindItem(msg, int(wParam), reinterpret_cast<const LVFINDINFOA*>(lParam));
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
    // Reset, so that DrawItem's count covers this paint only.
    m_nRowsDrawn = 0;
    RECT client = GetClientRect();
    HDC memory = CreateCompatibleDC(dc);
    // The bitmap is at least 1 x 1, so a client of zero size still gets a valid bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1));
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH back = CreateSolidBrush(COLORREF(SendMessage(LVM_GETBKCOLOR)));
    FillRect(memory, &client, back);
    DeleteObject(back);
    // Clipping to the update box makes the control draw only the rows it touches.
    IntersectClipRect(memory, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom);
    // The control paints into the memory DC that is passed as wParam.
    Default(WM_PAINT, WPARAM(memory), 0);
    RECT header{};
    if (HWND headerWindow = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)); headerWindow != nullptr &&
                                                                              IsWindowVisible(headerWindow)) {
        ::GetWindowRect(headerWindow, &header);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&header), 2);
    }
    // The header paints itself, so nothing above its bottom is copied. With no visible header,
    // header.bottom stays 0 and the whole update box is copied.
    int top = std::max<LONG>(paint.rcPaint.top, header.bottom);
    if (paint.rcPaint.bottom > top)
        BitBlt(dc, paint.rcPaint.left, top, paint.rcPaint.right - paint.rcPaint.left, paint.rcPaint.bottom - top, memory,
               paint.rcPaint.left, top, SRCCOPY);
    // The old bitmap is selected back before the bitmap is deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(m_hWnd, &paint);
}

void CUserListView::DrawItem(DRAWITEMSTRUCT* item)
{
    const int row = int(item->itemID);
    IUserItem* user = RowUserAt(row);
    ++m_nRowsDrawn;
    // A row with no user is left to the base class.
    if (user == nullptr) return CSkinListCtrl::DrawItem(item);
    HDC dc = item->hDC;
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    // The colours come from the user's record, the display records and the control's own
    // background and text colours.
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
        // LVM_GETSUBITEMRECT reads the sub-item from top and the kind of box from left.
        RECT label{LVIR_LABEL, column, 0, 0};
        if (!SendMessage(LVM_GETSUBITEMRECT, WPARAM(row), LPARAM(&label))) continue;
        if (info.bIconColumn) {
            CImageList* icons = IconList(info.wDataId);
            const int image = CellImage(user, column);
            RECT icon{LVIR_ICON, column, 0, 0};
            if (icons == nullptr || !SendMessage(LVM_GETSUBITEMRECT, WPARAM(row), LPARAM(&icon))) continue;
            int cx = 0, cy = 0;
            // An image out of the list's range, or a list with no icon size, draws nothing.
            if (image < 0 || image >= icons->GetImageCount() || !icons->GetIconSize(&cx, &cy)) continue;
            // The icon is centred vertically: a 16-high sign in a 20-high box starts 2 pixels
            // down.
            icons->Draw(dc, image, {icon.left - kIconInset, icon.top + (icon.bottom - icon.top - cy) / 2});
            continue;
        }
        CellText(user, column, text, sizeof(text));
        if (text[0] == '\0') continue;
        LVCOLUMNA format{};
        format.mask = LVCF_FMT;
        SendMessage(LVM_GETCOLUMNA, WPARAM(column), LPARAM(&format));
        // Alignment follows each column's format as read back from the control; text columns were
        // inserted centred.
        UINT align = (format.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                     : (format.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? DT_RIGHT : DT_LEFT;
        // DT_NOPREFIX keeps an & in a name from turning into an underline.
        DrawTextA(dc, text, -1, &label, align | DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS | DT_NOPREFIX);
    }
    // The control's font is put back in the DC after the row is drawn.
    SelectObject(dc, oldFont);
}
