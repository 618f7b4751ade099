// The table grid on a real window: clicks on chairs, scrolling by keys, the
// wheel and a drag of its skinned bar, the cursors, the failures it raises.
#include "RoomWindowsFixture.h"
#include "SkinScrollBar.h"
#include "UserItem.h"

#include "WindowsX.h"

namespace {

class RoomGrid : public RoomWindows {
protected:
    CTableFrame& Grid() { return m_Host->m_TableFrame; }
    // A client point inside a chair's hot rectangle of a table.
    POINT ChairPoint(WORD table, WORD chair)
    {
        tagTableRect cell = Grid().GetLayout().CellRect(table);
        const tagTableRect& hot = HotRect(chair);
        return {cell.left + (hot.left + hot.right) / 2, cell.top + (hot.top + hot.bottom) / 2};
    }
    tagTableRect HotRect(WORD chair)
    {
        // The demo layout: chairs of 40 x 40 above, right of, below and left of the table.
        static const tagTableRect kHot[4] = {{80, 3, 120, 43}, {155, 65, 195, 105}, {80, 127, 120, 167}, {5, 65, 45, 105}};
        return kHot[chair];
    }
    void Press(UINT down, UINT up, POINT at, POINT release)
    {
        Grid().SendMessage(down, 0, MAKELPARAM(at.x, at.y));
        Grid().SendMessage(up, 0, MAKELPARAM(release.x, release.y));
    }
};

TEST_F(RoomGrid, ChairClicksReachTheSink)
{
    ASSERT_TRUE(Open(MakeDemoRoom())) << m_Host->m_strFailure;
    m_Host->AddUsers();
    m_Host->FinishLogon();
    m_Host->m_Events.clear();
    POINT chair1 = ChairPoint(1, 1), chair2 = ChairPoint(1, 2);
    tagTableRect cell = Grid().GetLayout().CellRect(1);
    POINT table = {cell.left + 100, cell.top + 85};  // the table's middle: no chair
    Press(WM_LBUTTONDOWN, WM_LBUTTONUP, chair1, chair1);
    Press(WM_LBUTTONDOWN, WM_LBUTTONUP, chair1, chair2);  // released on another chair: nothing
    Press(WM_LBUTTONDOWN, WM_LBUTTONUP, table, table);    // no chair: nothing
    Press(WM_RBUTTONDOWN, WM_RBUTTONUP, chair2, chair2);
    Press(WM_RBUTTONDOWN, WM_RBUTTONUP, table, table);
    RECT client = Grid().GetClientRect();
    POINT empty = {client.right - 3, 2};  // beyond the last column
    Press(WM_RBUTTONDOWN, WM_RBUTTONUP, empty, empty);
    EXPECT_EQ(m_Host->m_Events,
              (std::vector<std::string>{"left 1 1 0", "right 1 2 0", "right 1 65535 0", "right 65535 65535 0"}));
    // A press marks the table and its chair until the release.
    Grid().SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(chair1.x, chair1.y));
    EXPECT_EQ(Grid().GetPressedTable(), 1);
    EXPECT_EQ(Grid().GetTableView(1)->GetHoverChair(), 1);
    Grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(chair1.x, chair1.y));
    EXPECT_EQ(Grid().GetTableView(1)->GetHoverChair(), 0xFFFF);
}

TEST_F(RoomGrid, ARoomThatHidesIdentitiesAnswersOnTableZeroOnly)
{
    ASSERT_TRUE(Open(MakeDemoRoom(), true));
    POINT zero = ChairPoint(0, 0), two = ChairPoint(2, 0);
    Press(WM_LBUTTONDOWN, WM_LBUTTONUP, two, two);
    Press(WM_LBUTTONDOWN, WM_LBUTTONUP, zero, zero);
    EXPECT_EQ(m_Host->m_Events, (std::vector<std::string>{"left 0 0 0"}));
}

TEST_F(RoomGrid, KeysAndTheWheelMoveTheBar)
{
    tagDemoRoom room = MakeDemoRoom();
    room.wTableCount = 60;
    room.Tables.resize(60);
    ASSERT_TRUE(Open(room));
    ASSERT_TRUE(Grid().HasScrollBar());
    ASSERT_NE(GetPropA(Grid().m_hWnd, kSkinScrollBarProperty), nullptr);
    auto barPos = [&] { return SkinScrollBarGetTrackPos(Grid().m_hWnd, SB_VERT); };
    Grid().SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(Grid().GetLayout().GetScrollPos(), 10);
    EXPECT_EQ(barPos(), 10);
    Grid().SendMessage(WM_KEYDOWN, VK_NEXT);
    int page = Grid().GetLayout().GetClientHeight();
    EXPECT_EQ(barPos(), 10 + page);
    Grid().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(barPos(), 10 + page - 60);
    Grid().SendMessage(WM_KEYDOWN, VK_END);
    const CTableGridLayout& layout = Grid().GetLayout();
    int bottom = layout.GetTotalHeight() - layout.GetVisibleRows() * 170;
    EXPECT_EQ(barPos(), std::min(bottom, layout.GetTotalHeight() - layout.GetClientHeight()));
    Grid().SendMessage(WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(barPos(), 0);
    Grid().SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_EQ(barPos(), 0);  // held at the top
}

TEST_F(RoomGrid, ADragPastSixteenBitsKeepsItsPosition)
{
    tagDemoRoom room = MakeGeneratedRoom(10, 2000, 3);
    ASSERT_TRUE(Open(room));
    const CTableGridLayout& layout = Grid().GetLayout();
    ASSERT_GT(layout.GetTotalHeight(), 70000);
    // The bar runs along the client area's right edge; its thumb starts at
    // the top of the track, 16 pixels down.
    RECT client = Grid().GetClientRect();
    POINT origin{0, 0};
    ClientToScreen(Grid().m_hWnd, &origin);
    POINT thumb = {origin.x + client.right + 8, origin.y + 16 + 5};
    Grid().SendMessage(WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(thumb.x, thumb.y));
    // Dragged to the track's end (a captured window hears client coordinates).
    POINT end = {client.right + 8, client.bottom - 1};
    Grid().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x, end.y));
    EXPECT_GT(layout.GetScrollPos(), 65535);
    EXPECT_EQ(layout.GetScrollPos(), layout.LimitToClient(SkinScrollBarGetTrackPos(Grid().m_hWnd, SB_VERT)));
    Grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
    EXPECT_GT(SkinScrollBarGetTrackPos(Grid().m_hWnd, SB_VERT), 65535);
}

TEST_F(RoomGrid, OneTableHasNoBar)
{
    tagDemoRoom room = MakeDemoRoom();
    room.wTableCount = 1;
    room.Tables.resize(1);
    ASSERT_TRUE(Open(room));
    EXPECT_FALSE(Grid().HasScrollBar());
    EXPECT_EQ(GetPropA(Grid().m_hWnd, kSkinScrollBarProperty), nullptr);
}

TEST_F(RoomGrid, ATableKeepsEightChairsWhateverTheRoomDeclares)
{
    tagDemoRoom room = MakeDemoRoom();
    room.wChairCount = 65535;
    ASSERT_TRUE(Open(room)) << m_Host->m_strFailure;
    EXPECT_EQ(Grid().GetChairCount(), 8);
    EXPECT_EQ(Grid().GetTableState(0)->wChairCount, 8);
    // The declared count still rules the grid: more than eight chairs, no
    // bar, and only the first chair answers the mouse.
    EXPECT_FALSE(Grid().HasScrollBar());
    m_Host->m_Events.clear();
    POINT chair0 = ChairPoint(1, 0), chair2 = ChairPoint(1, 2);
    Press(WM_LBUTTONDOWN, WM_LBUTTONUP, chair2, chair2);
    Press(WM_LBUTTONDOWN, WM_LBUTTONUP, chair0, chair0);
    EXPECT_EQ(m_Host->m_Events, (std::vector<std::string>{"left 1 0 0"}));
}

TEST_F(RoomGrid, AMissingLayoutRaisesTheResourceText)
{
    tagDemoRoom room = MakeDemoRoom();
    std::snprintf(room.Server.szProcessName, sizeof(room.Server.szProcessName), "Missing.exe");
    EXPECT_FALSE(Open(room));
    EXPECT_EQ(m_Host->m_strFailure, "游戏桌子资源加载失败，请尝试重新安装游戏解决问题！");
    EXPECT_EQ(Grid().GetTableView(0), nullptr);
    // A program name that is no plain program: no folder, the same text.
    CRoomHost other;
    ASSERT_TRUE(other.Create(400, 300, false));
    std::snprintf(room.Server.szProcessName, sizeof(room.Server.szProcessName), "..\\DemoCards.exe");
    EXPECT_FALSE(other.OpenRoom(room));
    EXPECT_EQ(other.m_strFailure, CTableFrame::kResourceFailed);
    char folder[32];
    EXPECT_EQ(CTableFrame::GetGameFolderName(&room.Server, folder, sizeof(folder)), 0);
    other.DestroyWindow();
}

TEST_F(RoomGrid, CursorsOverOwnOtherAndEmptyChairs)
{
    tagDemoRoom room = MakeDemoRoom();
    ASSERT_TRUE(Open(room));
    m_Host->AddUsers();
    m_Host->FinishLogon();
    // The demo seats the logged-on user on table 0, chair 0, and others beside him.
    auto cursorAt = [&](POINT at) {
        ClientToScreen(Grid().m_hWnd, &at);
        SetCursorPos(at.x, at.y);
        Grid().SendMessage(WM_SETCURSOR, WPARAM(Grid().m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(cursorAt(ChairPoint(0, 0)), Grid().GetStandUpCursor());
    EXPECT_EQ(cursorAt(ChairPoint(0, 1)), LoadCursor(nullptr, IDC_HAND));
    WORD lastFree = 0xFFFF;
    ASSERT_GT(Grid().GetFreeChairCount(room.wTableCount - 1, &lastFree), 0);
    EXPECT_EQ(cursorAt(ChairPoint(WORD(room.wTableCount - 1), lastFree)), Grid().GetSitDownCursor());
    EXPECT_NE(Grid().GetSitDownCursor(), nullptr);
    EXPECT_NE(Grid().GetSitDownCursor(), Grid().GetStandUpCursor());
}

TEST_F(RoomGrid, FlashRefusesABadTable)
{
    ASSERT_TRUE(Open(MakeDemoRoom()));
    EXPECT_FALSE(Grid().FlashChair(999, 0));
    EXPECT_FALSE(Grid().FlashTable(999));
    EXPECT_FALSE(Grid().FlashChair(0, 4));
    EXPECT_FALSE(Grid().EnsureVisibleTable(999));
    EXPECT_TRUE(Grid().EnsureVisibleTable(23));
    tagTableRect cell = Grid().GetLayout().CellRect(23);
    EXPECT_LE(cell.bottom, Grid().GetLayout().GetClientHeight());
}

TEST_F(RoomGrid, ShowingUsersRedrawsTheCellsDrawnWithout)
{
    ASSERT_TRUE(Open(MakeDemoRoom()));
    m_Host->AddUsers();
    // A resize while the users are still hidden redraws empty chairs.
    RECT client = Grid().GetClientRect();
    Grid().MoveWindow(1, 1, client.right - 10, client.bottom);
    POINT player = ChairPoint(0, 0);
    COLORREF before = GetPixel(Grid().GetBufferDC(), player.x, player.y);
    Grid().SetShowUsers(true);
    COLORREF after = GetPixel(Grid().GetBufferDC(), player.x, player.y);
    EXPECT_NE(before, after);
}

}  // namespace
