// The user list on a real list control: columns, rows in the list's order,
// a column sort, type-ahead, the tip, refusals.
#include "RoomWindowsFixture.h"
#include "SkinAttribute.h"
#include "UserListImages.h"
#include "ClientUserManager.h"
#include "LobbyShell.h"
#include "UserItem.h"
#include "UserListOrder.h"

#include <commctrl.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The RoomList helpers drive the host's real list control through window messages.
class RoomList : public RoomWindows {
protected:
    // RowUser reads a row's item data as an IUserItem pointer, starting from a zeroed LVITEMA.
    IUserItem* RowUser(int row)
    {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        m_Host->m_UserList.SendMessage(LVM_GETITEMA, 0, LPARAM(&item));
        return reinterpret_cast<IUserItem*>(item.lParam);
    }
    // Notify fills in the sender as the user list, so that the host's WM_NOTIFY handler takes the
    // notification as the list's own. Callers set only the code and their own fields.
    LRESULT Notify(NMHDR& header)
    {
        header.hwndFrom = m_Host->m_UserList.m_hWnd;
        header.idFrom = CRoomHost::kUserListId;
        return m_Host->SendMessage(WM_NOTIFY, header.idFrom, LPARAM(&header));
    }
    // A column click carries item -1, as a header click does.
    void ClickColumn(int column)
    {
        NMLISTVIEW click{};
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = column;
        Notify(click.hdr);
    }
    // ColumnOf returns the first column, counting the icon columns, whose data id matches, or -1
    // if there is none.
    int ColumnOf(WORD dataId)
    {
        for (int column = 0; column < m_Host->m_UserList.GetColumns().GetColumnCount(); ++column)
            if (m_Host->m_UserList.GetColumns().GetDataId(column) == dataId) return column;
        return -1;
    }
};

// The demo room's column records are repeated until there are 35. The header then shows 35
// columns: 4 icon columns followed by 31 server columns.
TEST_F(RoomList, ThirtyFiveColumnRecordsShowFourIconAndThirtyOneServerColumns)
{
    tagDemoRoom room = MakeDemoRoom();
    std::vector<tagColumnItem> many;
    for (int i = 0; i < 35; ++i) many.push_back(room.Columns[size_t(i) % room.Columns.size()]);
    room.Columns = many;
    ASSERT_TRUE(Open(room)) << m_Host->m_strFailure;
    HWND header = reinterpret_cast<HWND>(m_Host->m_UserList.SendMessage(LVM_GETHEADER));
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 35);
    m_Host->AddUsers();
    // The 35th column (the 31st of the server's) has its texts.
    IUserItem* me = RowUser(0);
    ASSERT_NE(me, nullptr);
    char text[kCellTextSize];
    tagUserListContext context;
    // Server column 30 is shown at control column 34, after the 4 icon columns, and its text is
    // the one FormatUserCell makes from that record's describe id.
    FormatUserCell(*me->GetUserRecord(), many[30].wDataDescribe, context, text, sizeof(text));
    EXPECT_EQ(m_Host->m_UserList.GetItemText(0, 34), text);
    // A column list with no records is refused.
    EXPECT_FALSE(m_Host->m_UserList.SetListColumns(many.data(), 0));
}

// The host makes its list by code: its rows and header still write in the
// skin's font, and the header is tall enough for its titles in it.
TEST_F(RoomList, TheHeaderOfAListMadeByCodeWritesInTheSkinsFont)
{
    // The header's font is checked as well as the list's, because a list made by code does not
    // give its header the font by itself.
    ASSERT_TRUE(Open(MakeDemoRoom())) << m_Host->m_strFailure;
    HWND header = reinterpret_cast<HWND>(m_Host->m_UserList.SendMessage(LVM_GETHEADER));
    const HFONT skin = HFONT(CSkinAttribute::m_DefaultFont.GetSafeHandle());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(HFONT(m_Host->m_UserList.SendMessage(WM_GETFONT)), skin);
    EXPECT_EQ(HFONT(SendMessageA(header, WM_GETFONT, 0, 0)), skin);
    HDC dc = GetDC(header);
    HGDIOBJ old = SelectObject(dc, skin);
    SIZE title{};
    // The title is measured in the skin font from its four bytes. Header item 5 must be at least
    // that tall, not counting one pixel.
    GetTextExtentPoint32A(dc, "昵称", 4, &title);
    SelectObject(dc, old);
    ReleaseDC(header, dc);
    RECT item{};
    ASSERT_TRUE(SendMessageA(header, HDM_GETITEMRECT, 5, LPARAM(&item)));
    EXPECT_GE(item.bottom - item.top - 1, title.cy);
}

// Every row must be a user who arrived, in the place the list's order rules give him.
TEST_F(RoomList, RowsFollowTheListsOrderAsUsersArrive)
{
    tagDemoRoom room = MakeDemoRoom();
    ASSERT_TRUE(Open(room));
    m_Host->AddUsers();
    ASSERT_EQ(m_Host->m_UserList.GetItemCount(), int(room.Users.size()));
    // The rows as the list's rule places each arrival, replayed apart.
    tagUserListContext context;
    context.dwLocalUserID = room.dwLocalUserID;
    context.dwLocalClubID = room.dwLocalClubID;
    CUserListOrder order;
    std::vector<DWORD> expected;
    for (const tagRoomUserRecord& user : room.Users) {
        // Each arrival is placed where InsertPosition says, clamped to the current row count, and
        // is then counted with CountRow. This is the same sequence the list goes through, so the
        // replay must produce the same rows.
        int at = std::min(order.InsertPosition(user, context, int(expected.size())), int(expected.size()));
        expected.insert(expected.begin() + at, user.dwUserID);
        order.CountRow(&user, user, context);
    }
    std::vector<DWORD> rows;
    for (int row = 0; row < m_Host->m_UserList.GetItemCount(); ++row) rows.push_back(RowUser(row)->GetUserID());
    EXPECT_EQ(rows, expected);
    // The local user is always the first row.
    EXPECT_EQ(rows.front(), room.dwLocalUserID);
    // Disliked users last, friends after the logged-on user.
    EXPECT_EQ(RowUser(1)->GetUserRecord()->cbRelation, 1);
    EXPECT_EQ(RowUser(int(rows.size()) - 1)->GetUserRecord()->cbRelation, 2);
}

// The first click on the score column sorts descending and the second ascending. The local user
// stays in row 0 throughout.
TEST_F(RoomList, AColumnClickSortsDescendingThenAscending)
{
    ASSERT_TRUE(Open(MakeDemoRoom()));
    m_Host->AddUsers();
    int score = ColumnOf(DTP_SCORE);
    ASSERT_GE(score, 0);
    auto scores = [&] {
        std::vector<std::int64_t> values;
        for (int row = 0; row < m_Host->m_UserList.GetItemCount(); ++row) {
            const tagRoomUserRecord& user = *RowUser(row)->GetUserRecord();
            // Plain others only: the groups and buckets come first.
            if (user.cbRelation == 0 && user.dwClubID != 77 && user.cbSpecialRank == 0 && user.dwUserRight == 0 &&
                user.wSignID == 0)
                values.push_back(user.lScore);
        }
        return values;
    };
    ClickColumn(score);
    std::vector<std::int64_t> down = scores();
    ASSERT_GT(down.size(), 3u);
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    ClickColumn(score);
    std::vector<std::int64_t> up = scores();
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    EXPECT_EQ(RowUser(0)->GetUserID(), MakeDemoRoom().dwLocalUserID);
}

TEST_F(RoomList, TypeAheadSelectsTheNextNameWithTheLetter)
{
    tagDemoRoom room = MakeDemoRoom();
    // Latin names, so that a typed letter finds them.
    const char* names[] = {"me", "amy", "bob", "anna", "ben", "alf"};
    room.Users.resize(6);
    for (int i = 0; i < 6; ++i) {
        std::snprintf(room.Users[size_t(i)].szName, 32, "%s", names[i]);
        room.Users[size_t(i)].cbRelation = 0;
        room.Users[size_t(i)].dwClubID = 0;
        room.Users[size_t(i)].cbSpecialRank = 0;
        room.Users[size_t(i)].dwUserRight = 0;
        room.Users[size_t(i)].wSignID = 0;
    }
    ASSERT_TRUE(Open(room));
    m_Host->AddUsers();
    // typed sends a character to the list and returns the type-ahead column's text for the
    // selected row, or an empty text when no row is selected.
    auto typed = [&](char ch) {
        m_Host->m_UserList.SendMessage(WM_CHAR, WPARAM(ch), 0);
        int row = m_Host->m_UserList.GetSelectedItem();
        return row < 0 ? std::string() : m_Host->m_UserList.GetItemText(row, kTypeAheadColumn);
    };
    // 'a' and 'A' match alike, and each press moves to the next of the three names starting with
    // a. The fourth press comes back to the first.
    std::string first = typed('a'), second = typed('A'), third = typed('a'), fourth = typed('a');
    EXPECT_EQ(first[0], 'a');
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(fourth, first);  // wrapped round the three
    EXPECT_EQ(typed('z'), fourth);  // nothing found: the selection stays
    EXPECT_EQ(typed('-'), fourth);  // not a name's character: left to the control, which finds nothing
}

// The list must carry the info-tip style for the control to ask for tips at all.
TEST_F(RoomList, TipsInBothCharacterSetsAndTheInfoTipStyle)
{
    ASSERT_TRUE(Open(MakeDemoRoom()));
    m_Host->AddUsers();
    DWORD styles = DWORD(m_Host->m_UserList.SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
    EXPECT_NE(styles & LVS_EX_INFOTIP, 0u);
    const tagRoomUserRecord& me = *RowUser(0)->GetUserRecord();
    char expected[kTipTextSize];
    // The expected tip for row 0 is built with FormatUserTip.
    FormatUserTip(me, 0, expected, sizeof(expected));

    char narrow[kTipTextSize] = "";
    NMLVGETINFOTIPA tipA{};
    tipA.hdr.code = LVN_GETINFOTIPA;
    tipA.pszText = narrow;
    tipA.cchTextMax = sizeof(narrow);
    tipA.iItem = 0;
    Notify(tipA.hdr);
    EXPECT_STREQ(narrow, expected);

    // The wide request must give the same tip, converted from the ANSI code page.
    wchar_t wide[kTipTextSize] = L"";
    NMLVGETINFOTIPW tipW{};
    tipW.hdr.code = LVN_GETINFOTIPW;
    tipW.pszText = wide;
    tipW.cchTextMax = kTipTextSize;
    tipW.iItem = 0;
    Notify(tipW.hdr);
    wchar_t converted[kTipTextSize];
    MultiByteToWideChar(CP_ACP, 0, expected, -1, converted, kTipTextSize);
    EXPECT_EQ(std::wstring(wide), std::wstring(converted));
    // A short buffer gets the tip's start.
    wchar_t shortTip[8];
    tipW.pszText = shortTip;
    tipW.cchTextMax = 8;
    Notify(tipW.hdr);
    EXPECT_EQ(std::wstring(shortTip), std::wstring(converted).substr(0, 7));
}

// Update and delete are refused for a user who never had a row, and insert is refused for a null
// user.
TEST_F(RoomList, UsersWithoutARowAreRefused)
{
    ASSERT_TRUE(Open(MakeDemoRoom()));
    CUserItem stranger;
    EXPECT_FALSE(m_Host->m_UserList.UpdateUserItem(&stranger));
    EXPECT_FALSE(m_Host->m_UserList.DeleteUserItem(&stranger));
    EXPECT_FALSE(m_Host->m_UserList.InsertUserItem(nullptr));
    m_Host->AddUsers();
    int rows = m_Host->m_UserList.GetItemCount();
    IUserItem* second = RowUser(1);
    // Deleting through the user manager removes the row as well, so a second delete through the
    // list fails.
    EXPECT_TRUE(m_Host->m_UserManager.DeleteUserItem(second));
    EXPECT_EQ(m_Host->m_UserList.GetItemCount(), rows - 1);
    EXPECT_FALSE(m_Host->m_UserList.DeleteUserItem(second));
    // Painting the list with its rows does not disturb it.
    UpdateWindow(m_Host->m_UserList.m_hWnd);
    EXPECT_EQ(m_Host->m_UserList.GetItemCount(), rows - 1);
}

// Through arrivals, departures, relation changes (a row out and in again),
// updates, column sorts and selections, the rows are the users the list's
// rules put there, replayed apart (a sort keeps rows of one rank in the
// order they had); each user's row is found, each row shows its user, and
// the selection and the focus stay with their user.
TEST_F(RoomList, RowsSelectionAndFocusFollowTheirUsersThroughEveryChange)
{
    // The model mirrors the list. arrive places a user at the clamped InsertPosition and counts
    // him; leave removes him and uncounts him. Every step is followed by a full comparison of the
    // rows, the selection and the focus.
    tagDemoRoom room = MakeGeneratedRoom(200, 100, 5);
    ASSERT_TRUE(Open(room));
    CUserListView& list = m_Host->m_UserList;
    tagUserListContext context;
    context.dwLocalUserID = room.dwLocalUserID;
    context.dwLocalClubID = room.dwLocalClubID;
    CUserListOrder order;
    std::vector<IUserItem*> model;
    auto arrive = [&](IUserItem* user) {
        const tagRoomUserRecord& record = *user->GetUserRecord();
        const int at = std::min(order.InsertPosition(record, context, int(model.size())), int(model.size()));
        model.insert(model.begin() + at, user);
        order.CountRow(user, record, context);
    };
    auto leave = [&](IUserItem* user) {
        model.erase(std::find(model.begin(), model.end(), user));
        order.UncountRow(user);
    };
    for (const tagRoomUserRecord& record : room.Users) arrive(m_Host->AddUser(record));

    IUserItem* selected = nullptr;
    const int nameColumn = ColumnOf(DTP_USER_NAME);
    auto expectInStep = [&](int step) {
        ASSERT_EQ(list.GetItemCount(), int(model.size())) << "step " << step;
        for (int row = 0; row < int(model.size()); ++row) {
            ASSERT_EQ(RowUser(row), model[size_t(row)]) << "step " << step << " row " << row;
            ASSERT_EQ(list.FindUserRow(model[size_t(row)]), row) << "step " << step;
        }
        // The expected row is the selected user's current row, or -1 when nothing is selected. The
        // control must report the same row for both the selection and the focus.
        const int at = selected != nullptr ? list.FindUserRow(selected) : -1;
        // The control's own record of both, found by its own search.
        EXPECT_EQ(list.SendMessage(LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED), at) << "step " << step;
        EXPECT_EQ(list.SendMessage(LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED), at) << "step " << step;
        EXPECT_EQ(list.GetSelectedUser(), selected) << "step " << step;
        const int sample = int(model.size()) / 2;
        // A middle row's name cell is checked against its user's name.
        EXPECT_EQ(list.GetItemText(sample, nameColumn), FieldText(model[size_t(sample)]->GetUserRecord()->szName));
    };
    std::mt19937 random(11);
    auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    auto anyUser = [&] { return model[size_t(pick(int(model.size())))]; };
    DWORD nextId = 500000;
    bool ascending = false;
    for (int step = 0; step < 150; ++step) {
        switch (pick(6)) {
        case 0: {
            // A new user is copied from one of the room's users, from index 1 on, given a fresh id
            // counting up from 500000 and a random relation.
            tagRoomUserRecord user = room.Users[size_t(1 + pick(int(room.Users.size()) - 1))];
            user.dwUserID = nextId++;
            user.cbRelation = BYTE(pick(3));
            IUserItem* added = m_Host->AddUser(user);
            ASSERT_NE(added, nullptr);
            arrive(added);
            break;
        }
        case 1: {
            IUserItem* gone = anyUser();
            // The remembered selection is dropped before the user goes, so that the check does not
            // look for a row that no longer exists.
            if (gone == selected) selected = nullptr;
            leave(gone);
            ASSERT_TRUE(m_Host->m_UserManager.DeleteUserItem(gone));
            EXPECT_EQ(list.FindUserRow(gone), -1);
            break;
        }
        case 2: {
            IUserItem* user = anyUser();
            if (user == selected) selected = nullptr;
            // The relation is changed before the row is taken out, so the reinsertion places the
            // user by his new relation.
            user->GetUserRecord()->cbRelation = BYTE(pick(3));
            leave(user);
            ASSERT_TRUE(list.DeleteUserItem(user));
            ASSERT_TRUE(list.InsertUserItem(user));
            arrive(user);
            break;
        }
        case 3: {
            IUserItem* user = anyUser();
            // A score change is reported to the manager and counted again, but the model does not
            // move the row: an update keeps a user in place until the next sort.
            user->GetUserRecord()->lScore = pick(100000);
            ASSERT_TRUE(m_Host->m_UserManager.NotifyUserChanged(user));
            order.CountRow(user, *user->GetUserRecord(), context);
            break;
        }
        case 4: {
            const int column = pick(list.GetColumns().GetColumnCount());
            std::vector<CUserSortRanks::Row> rows;
            for (IUserItem* user : model) rows.emplace_back(user, user->GetUserRecord());
            CUserSortRanks ranks;
            // The ranks are built with the direction the click is about to apply, which starts
            // descending to match the list's first click. stable_sort keeps users of equal rank in
            // their current order, as the list does.
            ranks.Build(rows, ascending, list.GetColumns().GetDataId(column), context);
            std::stable_sort(model.begin(), model.end(),
                             [&ranks](IUserItem* a, IUserItem* b) { return ranks.Compare(a, b) < 0; });
            ascending = !ascending;
            ClickColumn(column);
            break;
        }
        default: {
            selected = anyUser();
            LVITEMA state{};
            // Selecting and focusing are done through the control itself, so the list must follow
            // a state it did not set.
            state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
            list.SendMessage(LVM_SETITEMSTATE, WPARAM(list.FindUserRow(selected)), LPARAM(&state));
            break;
        }
        }
        expectInStep(step);
        if (HasFatalFailure()) return;
    }
    IUserItem* last = model.back();
    // Clearing the list also clears its selection. The last user, inserted again into the empty
    // list, becomes row 0.
    list.DeleteAllUsers();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.FindUserRow(last), -1);
    EXPECT_EQ(list.GetSelectedUser(), nullptr);
    ASSERT_TRUE(list.InsertUserItem(last));
    EXPECT_EQ(list.FindUserRow(last), 0);
}

// The rows are the list's own: what a caller asks of a row through the
// control's messages (its user as item data, a cell's text and picture, in
// either character set, the search by item data, the display information
// the control asks its parent for) is made from the row's user as his cell
// shows it; rows past the end answer nothing.
TEST_F(RoomList, ARowAnswersTheControlsMessagesFromItsUser)
{
    tagDemoRoom room = MakeDemoRoom();
    ASSERT_TRUE(Open(room));
    m_Host->AddUsers();
    CUserListView& list = m_Host->m_UserList;
    tagUserListContext context;
    context.dwLocalUserID = room.dwLocalUserID;
    context.dwLocalClubID = room.dwLocalClubID;
    // The context carries the host's rank tier, so level cells format as they do in the list.
    context.pRankTier = &m_Host->m_Level;
    const int faces = CUserListImages::GetFaceImageList()->GetImageCount();
    const int rows = list.GetItemCount();
    // Each check runs on the first, the middle and the last row, over every column.
    for (int row : {0, rows / 2, rows - 1}) {
        IUserItem* user = reinterpret_cast<IUserItem*>(list.GetItemData(row));
        ASSERT_NE(user, nullptr);
        const tagRoomUserRecord& record = *user->GetUserRecord();
        for (int column = 0; column < list.GetColumns().GetColumnCount(); ++column) {
            const tagListColumn& info = list.GetColumns().GetColumn(column);
            char expected[kCellTextSize] = "";
            // Icon columns have no text, so the expected text for them stays empty.
            if (!info.bIconColumn) FormatUserCell(record, info.wDataId, context, expected, sizeof(expected));
            // The buffer starts as "?", so a buffer the list leaves untouched fails the
            // comparison.
            char narrow[kCellTextSize] = "?";
            LVITEMA item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
            item.stateMask = LVIS_SELECTED;
            item.iItem = row;
            item.iSubItem = column;
            item.pszText = narrow;
            item.cchTextMax = sizeof(narrow);
            ASSERT_TRUE(list.SendMessage(LVM_GETITEMA, 0, LPARAM(&item)));
            EXPECT_EQ(item.lParam, LPARAM(user));
            EXPECT_STREQ(narrow, expected) << row << " " << column;
            // Icon columns report UserIconIndex's picture, and text columns report -1.
            EXPECT_EQ(item.iImage, info.bIconColumn ? UserIconIndex(record, info.wDataId, faces) : -1);

            wchar_t wide[kCellTextSize] = L"?", converted[kCellTextSize] = L"";
            MultiByteToWideChar(CP_ACP, 0, expected, -1, converted, kCellTextSize);
            LVITEMW cell{};
            cell.iSubItem = column;
            cell.pszText = wide;
            cell.cchTextMax = kCellTextSize;
            // The wide text request returns the converted text's length and the same characters as
            // the narrow text.
            EXPECT_EQ(list.SendMessage(LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&cell)), LRESULT(wcslen(converted)));
            EXPECT_EQ(std::wstring(wide), std::wstring(converted));

            // The display information the control asks its parent for must give the same text.
            NMLVDISPINFOA asked{};
            asked.hdr.code = LVN_GETDISPINFOA;
            asked.item.mask = LVIF_TEXT;
            asked.item.iItem = row;
            asked.item.iSubItem = column;
            narrow[0] = '\0';
            asked.item.pszText = narrow;
            asked.item.cchTextMax = sizeof(narrow);
            Notify(asked.hdr);
            EXPECT_STREQ(narrow, expected);
        }
        // A short buffer gets the text's start.
        char shortText[4] = "";
        LVITEMA cell{};
        cell.iSubItem = ColumnOf(DTP_USER_ID);
        cell.pszText = shortText;
        cell.cchTextMax = sizeof(shortText);
        // A 4-byte buffer receives the first 3 characters of the user id and a count of 3; an id
        // of 12345 reads "123".
        EXPECT_EQ(list.SendMessage(LVM_GETITEMTEXTA, WPARAM(row), LPARAM(&cell)), 3);
        EXPECT_EQ(std::string(shortText), std::to_string(record.dwUserID).substr(0, 3));

        LVFINDINFOA find{};
        find.flags = LVFI_PARAM;
        find.lParam = LPARAM(user);
        // A search by item data starting before the first row finds the row. Starting at the row
        // itself, it searches only the rows after it and finds nothing unless LVFI_WRAP lets it
        // come back round.
        EXPECT_EQ(list.SendMessage(LVM_FINDITEMA, WPARAM(-1), LPARAM(&find)), row);
        EXPECT_EQ(list.SendMessage(LVM_FINDITEMA, WPARAM(row), LPARAM(&find)), -1);
        find.flags |= LVFI_WRAP;
        EXPECT_EQ(list.SendMessage(LVM_FINDITEMA, WPARAM(row), LPARAM(&find)), row);
    }
    // Asking for a row past the end fails and yields no data and no text.
    LVITEMA past{};
    past.mask = LVIF_PARAM;
    past.iItem = rows;
    EXPECT_FALSE(list.SendMessage(LVM_GETITEMA, 0, LPARAM(&past)));
    EXPECT_EQ(list.GetItemData(rows), 0);
    EXPECT_EQ(list.GetItemText(rows, 4), "");
}

TEST_F(RoomList, TheSharedPicturesHoldTheirCells)
{
    // Loaded by the first list: the staged signs, member levels, statuses and faces.
    ASSERT_TRUE(CUserListImages::IsLoaded());
    // Each shared list must hold its number of pictures at its size, for example 20 faces of 18 ×
    // 18.
    struct Case {
        CImageList* list;
        int count, cx, cy;
    } cases[] = {{CUserListImages::GetSignImageList(), 6, 16, 16}, {CUserListImages::GetMemberLevelImageList(), 6, 17, 18},
                 {CUserListImages::GetStatusImageList(), 7, 18, 18}, {CUserListImages::GetFaceImageList(), 20, 18, 18}};
    for (const Case& c : cases) {
        int cx = 0, cy = 0;
        ASSERT_TRUE(c.list->GetIconSize(&cx, &cy));
        EXPECT_EQ(c.list->GetImageCount(), c.count);
        EXPECT_EQ(cx, c.cx);
        EXPECT_EQ(cy, c.cy);
    }
}

TEST_F(RoomList, APaintDrawsTheVisibleRowsOnly)
{
    // Only the rows that show are drawn. A paint draws at least one row and at most one more than
    // a full page, which allows for a partly shown row.
    ASSERT_TRUE(Open(MakeGeneratedRoom(300, 100, 2)));
    m_Host->AddUsers();
    InvalidateRect(m_Host->m_UserList.m_hWnd, nullptr, FALSE);
    UpdateWindow(m_Host->m_UserList.m_hWnd);
    int page = int(m_Host->m_UserList.SendMessage(LVM_GETCOUNTPERPAGE));
    EXPECT_GT(m_Host->m_UserList.GetRowsDrawnInLastPaint(), 0);
    EXPECT_LE(m_Host->m_UserList.GetRowsDrawnInLastPaint(), page + 1);
}

TEST_F(RoomList, AMatchListShowsItsFirstUserWhole)
{
    tagDemoRoom room = MakeDemoRoom();
    // Server type 4 makes a match list, which has only 2 icon columns.
    room.wServerType = 4;
    ASSERT_TRUE(Open(room));
    EXPECT_EQ(m_Host->m_UserList.GetColumns().GetIconColumnCount(), 2);
    m_Host->AddUsers();
    int me = -1, other = -1;
    for (int row = 0; row < m_Host->m_UserList.GetItemCount(); ++row)
        (RowUser(row)->GetUserID() == room.dwLocalUserID ? me : other) = row;
    ASSERT_GE(me, 0);
    ASSERT_GE(other, 0);
    // Data id 1 is "比赛选手" in a match list: filled for the first user only.
    int idColumn = ColumnOf(DTP_USER_ID);
    // The id column must come after the icon columns and the first two server columns.
    ASSERT_GT(idColumn, 3);
    EXPECT_EQ(m_Host->m_UserList.GetItemText(me, idColumn), "比赛选手");
    EXPECT_EQ(m_Host->m_UserList.GetItemText(other, idColumn), "");
    // The first two server columns of the others: data ids 2 and 3, extra value 1 and score.
    const tagRoomUserRecord& user = *RowUser(other)->GetUserRecord();
    // Extra value 1 is shown as a signed 32-bit number, so 0xFFFFFFFF would read "-1". The score
    // is shown in full.
    EXPECT_EQ(m_Host->m_UserList.GetItemText(other, 2), std::to_string(long(std::int32_t(user.dwExtraValue1))));
    EXPECT_EQ(m_Host->m_UserList.GetItemText(other, 3), std::to_string((long long)user.lScore));
}

}  // namespace
