// The table grid when the room brings its screen up to date once a burst
// (CTableFrame::CellsStale): a burst's changes to tables in sight leave their
// cells stale, drawn and painted once when the room flushes them; on the
// room host under Wine.
#include "RoomWindowsFixture.h"

#include <vector>

namespace {

class TableFrameBurst : public RoomWindows {
protected:
    CTableFrame& Grid() { return m_Host->m_TableFrame; }
    // The cell's pixels in the back buffer, every fourth of each fourth row.
    std::vector<COLORREF> CellPixels(WORD table)
    {
        const tagTableRect cell = Grid().GetLayout().CellRect(table);
        std::vector<COLORREF> pixels;
        for (int y = cell.top; y < cell.bottom; y += 4)
            for (int x = cell.left; x < cell.right; x += 4) pixels.push_back(GetPixel(Grid().GetBufferDC(), x, y));
        return pixels;
    }
    bool Invalidated()
    {
        RECT update{};
        return GetUpdateRect(Grid().GetSafeHwnd(), &update, FALSE) != FALSE;
    }
};

TEST_F(TableFrameBurst, ABurstsChangesInSightAreDrawnOnceWhenTheRoomFlushesThem)
{
    ASSERT_TRUE(Open(MakeDemoRoom()));
    m_Host->AddUsers();
    Grid().SetShowUsers(true);
    Pump();
    IUserItem* user = m_Host->m_UserManager.GetUserItemAt(0);
    ASSERT_NE(user, nullptr);
    // Two tables in sight, their last chair emptied as things were.
    const WORD chair = WORD(Grid().GetChairCount() - 1);
    for (WORD table : {0, 1}) Grid().SetChairUser(table, chair, nullptr, false);
    Pump();
    const std::vector<COLORREF> empty = CellPixels(0);

    int stale = 0;
    Grid().CellsStale = [&stale] { ++stale; };
    ValidateRect(Grid().GetSafeHwnd(), nullptr);
    for (WORD table : {0, 1}) Grid().SetChairUser(table, chair, user, false);
    EXPECT_EQ(stale, 1) << "one flush asked for the burst";
    EXPECT_EQ(CellPixels(0), empty) << "drawn before the flush";
    EXPECT_FALSE(Invalidated());
    Grid().FlushCells();
    EXPECT_NE(CellPixels(0), empty);
    EXPECT_TRUE(Invalidated());
    Pump();
    Grid().FlushCells();
    EXPECT_FALSE(Invalidated()) << "a second flush without changes paints again";

    // A paint inside the burst draws the stale cells first.
    Grid().SetChairUser(0, chair, nullptr, false);
    InvalidateRect(Grid().GetSafeHwnd(), nullptr, FALSE);
    UpdateWindow(Grid().GetSafeHwnd());
    EXPECT_EQ(CellPixels(0), empty);

    // Without the hook a change draws its cell at once.
    Grid().CellsStale = nullptr;
    Grid().SetChairUser(0, chair, user, false);
    EXPECT_NE(CellPixels(0), empty);
}

}  // namespace
