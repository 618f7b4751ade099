// The sign picker: the rows read from a user's data block, the choice that
// is sent, and the list's scrolling and mouse.
#include "SignPickerRows.h"
#include "SymbolListModel.h"

#include "ByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Four signs numbered 1 to 4, and a map from each sign's key to its item, which the walk uses to
// recognise a sign and to point its row at it.
struct tagSignFixture {
    std::vector<tagSignItem> items;
    SignItemMap map;

    tagSignFixture()
    {
        const char* names[] = {"红旗", "皇冠", "宝剑", "元宝"};
        for (WORD number = 1; number <= 4; ++number) {
            tagSignItem item{};
            item.wSignID = number;
            item.wKind = kSignKind;
            std::strcpy(item.szName, names[number - 1]);
            items.push_back(item);
        }
        // The map holds pointers into items, so items must not grow after this loop; a
        // reallocation would leave every map entry dangling.
        for (const tagSignItem& item : items) map[SignItemKey(item)] = &item;
    }
};

// Lays the entries out from the start of a 1024-byte zeroed block, so whatever follows the last
// entry reads as 0, which the walk takes as the end of the list.
std::vector<BYTE> Block(std::initializer_list<DWORD> entries)
{
    std::vector<BYTE> block(1024, 0);
    CByteWriter writer(block.data(), block.size());
    for (DWORD entry : entries) writer.WriteU32(entry);
    return block;
}

// The rows' image indexes in order; with this fixture sign n shows image n - 1, so signs 2 and 4
// give {1, 3}.
std::vector<int> Images(const tagSignRows& rows)
{
    std::vector<int> images;
    for (const tagSignRow& row : rows.Rows) images.push_back(row.nImageIndex);
    return images;
}

TEST(SignPicker, BlockWalkKeepsKnownSignsInOrderAndSelectsTheCurrentOne)
{
    tagSignFixture signs;
    struct {
        const char* name;
        std::vector<BYTE> block;
        WORD current;
        std::vector<int> images;
        int selected;
    } const cases[] = {
        {"other items before the signs", Block({0x00020001, 0x00030004, 0x00010002, 0x00010004}), 4, {1, 3}, 1},
        {"unknown sign skipped", Block({0x00010009, 0x00010003}), 3, {2}, 0},
        {"sign number 0 skipped", Block({0x00010000, 0x00010001}), 1, {0}, 0},
        {"current sign not owned", Block({0x00010001, 0x00010002}), 4, {0, 1}, 0},
        {"the first 0 ends the list", Block({0x00010001, 0, 0x00010002}), 2, {0}, 0},
        {"no signs", Block({0x00020001}), 1, {}, -1},
        {"empty block", Block({}), 0, {}, -1},
        {"a part of an entry", std::vector<BYTE>{0x01, 0x00, 0x01}, 1, {}, -1},
    };
    // Entries whose upper 16 bits are 1 are read as signs, with the number in the lower 16 bits.
    // In the first case 0x00020001 and 0x00030004 are skipped, signs 2 and 4 become rows 0 and 1,
    // and the current sign 4 selects row 1. A current sign that is not among the rows still
    // selects row 0, while no rows gives -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tagSignRows rows = WalkSignBlock(c.block.data(), c.block.size(), c.current, signs.map);
        EXPECT_EQ(Images(rows), c.images);
        EXPECT_EQ(rows.nSelected, c.selected);
    }
    // Walked again at the full 1024 bytes, the zero padding ends the list after the four entries.
    // Row 1 is sign 4, and its pSign points into the fixture's own items, so rows must not outlive
    // the fixture.
    tagSignRows rows = WalkSignBlock(cases[0].block.data(), 1024, 4, signs.map);
    EXPECT_EQ(rows.Rows[1].strName, "元宝");
    EXPECT_EQ(rows.Rows[1].pSign, &signs.items[3]);
}

TEST(SignPicker, AtMost256EntriesAndNamesWithinTheirField)
{
    tagSignFixture signs;
    std::memset(signs.items[0].szName, 'S', sizeof(signs.items[0].szName));  // no NUL in the field
    std::vector<BYTE> block(2048, 0);
    CByteWriter writer(block.data(), block.size());
    // 512 entries of sign 1 in a 2048-byte block, twice the cap, so only the limit of 256 rows
    // stops the walk.
    for (int i = 0; i < 512; ++i) writer.WriteU32(0x00010001);
    tagSignRows rows = WalkSignBlock(block.data(), block.size(), 1, signs.map);
    ASSERT_EQ(rows.Rows.size(), 256u);
    // A name field filled to its end is copied as one byte less than the field, 31 here, so the
    // row's string stops inside the field.
    EXPECT_EQ(rows.Rows[0].strName, std::string(31, 'S'));
}

TEST(SignPicker, OnlyAChangedSignIsSent)
{
    tagSignFixture signs;
    std::vector<BYTE> block = Block({0x00010002, 0x00010003});
    tagSignRows rows = WalkSignBlock(block.data(), block.size(), 3, signs.map);
    EXPECT_EQ(SignNumberOfRow(rows, 0), 2);
    EXPECT_EQ(SignNumberOfRow(rows, 1), 3);
    // A row outside the list, past the end or -1, gives sign number 0.
    EXPECT_EQ(SignNumberOfRow(rows, 2), 0);
    EXPECT_EQ(SignNumberOfRow(rows, -1), 0);
    EXPECT_TRUE(IsSignChangeToSend(2, 3));
    EXPECT_FALSE(IsSignChangeToSend(3, 3));
    // A walk of no data selects -1, whose number 0 is never a change to send, even though it
    // differs from the current 3.
    tagSignRows none = WalkSignBlock(nullptr, 0, 3, signs.map);
    EXPECT_FALSE(IsSignChangeToSend(SignNumberOfRow(none, none.nSelected), 3));
}

TEST(SignPicker, ScrollingByWheelKeysAndRowsToShow)
{
    CSymbolListModel list;
    list.SetRowCount(12);
    list.Resize(220);  // ten rows of 22
    EXPECT_EQ(list.GetVisibleRows(), 10);
    EXPECT_EQ(list.GetTotalHeight(), 264);
    EXPECT_TRUE(list.IsScrollBarShown());
    // Each wheel notch of 120 moves 24 pixels, clamped to the largest position, which is total
    // height minus client height: 264 - 220 = 44.
    EXPECT_EQ(list.Wheel(-120), 24);
    EXPECT_EQ(list.Wheel(-120), 44);  // the client's bottom at the last row
    EXPECT_EQ(list.Wheel(120), 20);
    // A line is 10 pixels, as 20 goes to 10 and back; a page down from 0 is clamped to 44.
    EXPECT_EQ(list.Scroll(CSymbolListModel::SCROLL_LINE_UP), 10);
    EXPECT_EQ(list.Scroll(CSymbolListModel::SCROLL_LINE_DOWN), 20);
    EXPECT_EQ(list.Scroll(CSymbolListModel::SCROLL_TOP), 0);
    EXPECT_EQ(list.Scroll(CSymbolListModel::SCROLL_PAGE_DOWN), 44);
    EXPECT_EQ(list.Scroll(CSymbolListModel::SCROLL_PAGE_UP), 0);
    EXPECT_EQ(list.Scroll(CSymbolListModel::SCROLL_BOTTOM), 44);
    // A thumb's position: the bar's range runs one past the client's bottom.
    EXPECT_EQ(list.ScrollTo(30), 30);
    EXPECT_EQ(list.ScrollTo(45), 44);
    EXPECT_EQ(list.ScrollTo(-3), 0);

    list.Scroll(CSymbolListModel::SCROLL_TOP);
    // Row 11 spans 242 to 264, so showing it scrolls until its bottom meets the client's, at 44;
    // row 12 is past the rows and returns false.
    EXPECT_TRUE(list.EnsureVisible(11));
    EXPECT_EQ(list.GetScrollPos(), 44);
    EXPECT_TRUE(list.EnsureVisible(0));
    EXPECT_EQ(list.GetScrollPos(), 0);
    EXPECT_FALSE(list.EnsureVisible(12));

    // A list that fits shows no bar and does not move.
    CSymbolListModel small;
    small.SetRowCount(10);
    small.Resize(220);
    EXPECT_FALSE(small.IsScrollBarShown());
    EXPECT_EQ(small.Wheel(-120), 0);
    EXPECT_EQ(small.Scroll(CSymbolListModel::SCROLL_BOTTOM), 0);

    // Growing the client brings the position back within the rows.
    list.Scroll(CSymbolListModel::SCROLL_BOTTOM);
    // At 264 the whole list fits, the largest position becomes 0, and the 44 is clamped down to
    // it.
    list.Resize(264);
    EXPECT_EQ(list.GetScrollPos(), 0);
}

TEST(SignPicker, PressAndReleaseOnOneRowClicksIt)
{
    CSymbolListModel list;
    list.SetRowCount(3);
    list.Resize(220);
    // Rows are 22 pixels high, so y 30 and 40 fall in row 1 (22 to 43) and 50 in row 2; MouseMove
    // reports true only when the hot row changes.
    EXPECT_TRUE(list.MouseMove(30));   // row 1
    EXPECT_EQ(list.GetHotRow(), 1);
    EXPECT_FALSE(list.MouseMove(40));  // still row 1
    list.Press(30);
    EXPECT_FALSE(list.MouseMove(50));  // the hot row stays while the button is held
    // Press and release both land in row 1, so they give the click notice and select the row, even
    // though the pointer left it while held.
    EXPECT_EQ(list.Release(40), CSymbolListModel::kNotify30Click);
    EXPECT_EQ(list.GetCurSel(), 1);

    list.Press(5);
    EXPECT_EQ(list.Release(50), 0);    // released on row 2
    EXPECT_EQ(list.GetCurSel(), 1);
    // Three rows end at 66, so 100 hits no row and the release clicks nothing.
    list.Press(100);                   // below the rows
    EXPECT_EQ(list.Release(100), 0);
    EXPECT_EQ(list.Release(5), 0);     // no press before it
    // Going from hot row 1 to row 0 is a change, so true; leaving clears the hot row to -1.
    EXPECT_TRUE(list.MouseMove(5));
    EXPECT_TRUE(list.MouseLeave());
    EXPECT_EQ(list.GetHotRow(), -1);
}

}  // namespace
