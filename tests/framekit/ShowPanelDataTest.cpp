// What the user menu's panel takes from the room's data without windows:
// the signs among the player's props, the addresses of its two pages, and
// the sign strip's cells.
#include "RoomUserRecord.h"
#include "ShowPanelData.h"
#include "SignGrid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

// Writes prop number index as four little-endian bytes at byte offset index * 4. The bytes are the
// same whatever the host's byte order, and no alignment is needed.
void SetProp(tagRoomUserRecord& record, int index, DWORD value)
{
    BYTE* at = record.cbDataBlock + index * 4;
    at[0] = BYTE(value);
    at[1] = BYTE(value >> 8);
    at[2] = BYTE(value >> 16);
    at[3] = BYTE(value >> 24);
}

class ShowSigns : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All-zero bytes mean no props, so every test starts from an empty list.
        std::memset(&record, 0, sizeof(record));
        // Keys put the sign id in the low 16 bits and the kind in the high 16, the same layout as
        // a prop word. For example, 0x00010007 is kind 1 and id 7, which finds signs[2].
        for (tagSignInfo& sign : signs) map[DWORD(sign.wSignID) | DWORD(sign.wKind) << 16] = &sign;
    }
    std::vector<int> Images()
    {
        std::vector<int> images;
        for (const tagShowSign& sign : CollectShowSigns(&record, map)) images.push_back(sign.nImage);
        return images;
    }

    tagRoomUserRecord record;
    tagSignInfo signs[3] = {{1, 1, "一", 0}, {2, 1, "二", 0}, {7, 1, "七", 0}};
    std::map<DWORD, tagSignInfo*> map;
};

TEST_F(ShowSigns, SignsAreTheKnownPropsOfKindOneUpToTheFirstZero)
{
    EXPECT_TRUE(Images().empty());  // no props
    SetProp(record, 0, 0x00010002);
    SetProp(record, 1, 0x00020001);  // another kind of prop
    SetProp(record, 2, 0x00010009);  // a sign the room does not know
    SetProp(record, 3, 0x00010007);
    SetProp(record, 4, 0x00010001);
    SetProp(record, 6, 0x00010002);  // after the first 0
    // Props 0, 3 and 4 (ids 2, 7 and 1) are kept. Prop 1 is of kind 2, prop 2 has id 9, which the
    // map lacks, and the zero at prop 5 ends the walk before prop 6. The images come out one below
    // the ids.
    EXPECT_EQ(Images(), (std::vector<int>{1, 6, 0}));
    std::vector<tagShowSign> found = CollectShowSigns(&record, map);
    EXPECT_EQ(found[1].pSign, &signs[2]);
    // A null record gives no signs.
    EXPECT_TRUE(CollectShowSigns(nullptr, map).empty());
}

TEST_F(ShowSigns, TheWalkEndsWithTheDataBlock)
{
    // Every prop is filled, so no zero ends the walk early and only the length of the block can
    // end it.
    for (int i = 0; i < ROOM_USER_PROP_COUNT; ++i) SetProp(record, i, 0x00010001);
    // The bytes right after the block, were the walk to run on.
    struct {
        tagRoomUserRecord record;
        DWORD after[4];
    } padded;
    padded.record = record;
    for (DWORD& word : padded.after) word = 0x00010002;
    std::vector<tagShowSign> found = CollectShowSigns(&padded.record, map);
    ASSERT_EQ(found.size(), size_t(ROOM_USER_PROP_COUNT));
    for (const tagShowSign& sign : found) EXPECT_EQ(sign.pSign, &signs[0]);
}

TEST(ShowAddresses, LoadShowPages)
{
    // size is always 4, and type is 1 when the flag is set. The error code is written in lowercase
    // hex without a prefix, so 404 gives 194. With the flag false and no code given, the error is
    // empty.
    EXPECT_EQ(LoadShowAddress("C:\\Taloria\\res", 0, false),
              "file:///C:\\Taloria\\res\\show\\LoadShow.htm?size=4&gender=0&type=0&error=");
    EXPECT_EQ(LoadShowAddress("C:\\Taloria\\res", 0, true, 404),
              "file:///C:\\Taloria\\res\\show\\LoadShow.htm?size=4&gender=0&type=1&error=194");
    EXPECT_EQ(LoadShowAddress("Z:\\res", 1, true, 0x800C0005),
              "file:///Z:\\res\\show\\LoadShow.htm?size=4&gender=1&type=1&error=800c0005");
}

TEST(ShowAddresses, ShowUrlTakesExactlyTwoNumbers)
{
    // The first %d takes the user id and the second takes the size. "%%" becomes "%", while any
    // other escape, a third %d or a trailing "%" is kept as written.
    struct Case {
        const char* format;
        const char* url;
    } cases[] = {
        {"http://portal/PlazaStart/UserShow.aspx?userid=%d&size=%d", "http://portal/PlazaStart/UserShow.aspx?userid=10086&size=4"},
        {"a%%b?id=%d&s=%d", "a%b?id=10086&s=4"},
        {"%%d%d", "%d10086"},
        {"id=%d&name=%s&size=%d", "id=10086&name=%s&size=4"},
        {"%d/%d/%d", "10086/4/%d"},
        {"only=%d", "only=10086"},
        {"none", "none"},
        {"100%", "100%"},
        {"%x%n%", "%x%n%"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatShowUrl(c.format, 10086, 4), c.url) << c.format;
    // A null format gives an empty string, and negative numbers keep their sign.
    EXPECT_EQ(FormatShowUrl(nullptr, 1, 2), "");
    EXPECT_EQ(FormatShowUrl("%d,%d", -5, 0), "-5,0");
}

// Signs of 16 pixels in the panel's strip of 191 x 80: cells of 20, 9
// columns and 4 rows.
TEST(SignStrip, CellsAndHits)
{
    // Columns and rows count the whole cells that fit: 191 / 20 = 9 and 80 / 20 = 4, so at most 36
    // signs are shown.
    CSignGrid grid;
    grid.SetCellSize(20, 20);
    grid.Layout(191, 80);
    EXPECT_EQ(grid.GetColumns(), 9);
    EXPECT_EQ(grid.GetRows(), 4);
    EXPECT_EQ(grid.ShownCount(5), 5);
    EXPECT_EQ(grid.ShownCount(40), 36);

    MenuRect cell{};
    ASSERT_TRUE(grid.CellRect(0, cell));
    EXPECT_EQ(cell.left, 0);
    EXPECT_EQ(cell.right, 20);
    // Cells run left to right, row by row. Index 10 is row 10 / 9 = 1 and column 10 % 9 = 1.
    ASSERT_TRUE(grid.CellRect(10, cell));  // second row, second column
    EXPECT_EQ(cell.left, 20);
    EXPECT_EQ(cell.top, 20);
    EXPECT_EQ(cell.bottom, 40);

    // A hit needs a point inside a shown column and row, and an index below items. For example,
    // (65, 25) is row 1, column 3, which is index 12, not below 12.
    struct Case {
        int x, y, items, hit;
    } cases[] = {
        {0, 0, 12, 0},    {19, 19, 12, 0},  {20, 0, 12, 1},   {179, 0, 12, 8},
        {180, 0, 12, -1},  // the column past the last (9), inside the strip's 191 pixels
        {25, 25, 12, 10}, {45, 25, 12, 11}, {65, 25, 12, -1},  // the index past the items
        {5, 5, 0, -1},    {-1, 5, 12, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(grid.HitTest(c.x, c.y, c.items), c.hit) << c.x << "," << c.y;
}

// A cell wider or taller than the strip, a zero cell, a zero strip, or a strip one pixel narrower
// than a cell leaves no whole column or row, so nothing is shown or hit.
TEST(SignStrip, PicturesLargerThanTheStripGiveNoCells)
{
    struct Case {
        int cellX, cellY, cx, cy;
    } cases[] = {{200, 20, 191, 80}, {20, 90, 191, 80}, {0, 0, 191, 80}, {20, 20, 0, 0}, {20, 20, 19, 80}};
    for (const Case& c : cases) {
        CSignGrid grid;
        grid.SetCellSize(c.cellX, c.cellY);
        grid.Layout(c.cx, c.cy);
        MenuRect cell{};
        EXPECT_EQ(grid.ShownCount(5), 0) << c.cellX << "x" << c.cellY;
        EXPECT_FALSE(grid.CellRect(0, cell)) << c.cellX << "x" << c.cellY;
        EXPECT_EQ(grid.HitTest(0, 0, 5), -1) << c.cellX << "x" << c.cellY;
        EXPECT_EQ(grid.HitTest(100, 10, 5), -1) << c.cellX << "x" << c.cellY;
    }
}

}  // namespace
