/*
 * Checks LayoutRoomView, which turns a view size, mode flags and the user's dragged splitter
 * positions into rectangles and show flags for the room's parts. Every input has the same prop
 * height and chat button sizes, so the expected numbers follow from width and height alone.
 * Splitter positions carry over between calls: a dragged place stays while its own dimension is
 * unchanged and is reset when that dimension changes. An empty size gives false, and tiny sizes
 * must still give rectangles with no negative extent.
 */
#include "RoomLayout.h"

#include <gtest/gtest.h>

namespace {

// Each input has a prop height of 40 and 20x20 chat buttons, which is why a button such as the
// send one spans 925 to 945.
tagRoomLayoutInput Input(int width, int height)
{
    tagRoomLayoutInput input;
    input.nWidth = width;
    input.nHeight = height;
    input.nPropHeight = 40;
    for (SIZE& size : input.ChatButtons) size = SIZE{20, 20};
    return input;
}

// Layout uses fresh splitters on each call, so positions come only from the size's defaults. It
// uses EXPECT_TRUE because gtest's ASSERT macros cannot be used in a function that returns a
// value.
tagRoomLayout Layout(const tagRoomLayoutInput& input)
{
    tagRoomSplitters splitters;
    tagRoomLayout layout;
    EXPECT_TRUE(LayoutRoomView(input, splitters, layout));
    return layout;
}

TEST(RoomLayout, VerticalSplitterByWidth)
{
    // The expected position is the smaller of W - 275 and 76.5% of W rounded down. At 1000 that is
    // 725 against 765, at 2000 it is 1530 against 1725, and at 1171 76.5% gives 895.8, kept as
    // 895. The range starts at half the width, 500 for 1000, unless that passes the position: at
    // 540 the half, 270, is brought down to 265.
    const struct {
        int width;
        int position, rangeStart;
    } cases[] = {
        {1000, 725, 500},   // W - 275
        {1170, 895, 585},   // both rules meet
        {1171, 895, 585},   // 76.5% of W
        {2000, 1530, 1000},
        {540, 265, 265},    // below 550 the range's start is brought to its end
        {300, 25, 25},
    };
    for (auto [width, position, rangeStart] : cases) {
        tagRoomLayout layout = Layout(Input(width, 700));
        EXPECT_EQ(layout.Vertical.nPosition, position) << width;
        EXPECT_EQ(layout.Vertical.nRangeEnd, position) << width;
        EXPECT_EQ(layout.Vertical.nRangeStart, rangeStart) << width;
        EXPECT_LE(layout.Vertical.nRangeStart, layout.Vertical.nRangeEnd) << width;
        // rcVertical is the splitter bar itself, 7 pixels wide from the splitter's position.
        EXPECT_EQ(layout.rcVertical.left, position) << width;
        EXPECT_EQ(layout.rcVertical.right, position + 7) << width;
    }
}

TEST(RoomLayout, PartsOfANormalRoom)
{
    tagRoomLayout layout = Layout(Input(1000, 700));
    const int inner = 700 - 29;
    const int tree = std::min(inner * 23 / 100, 170);          // 154
    const int list = std::max(tree + 45, inner * 60 / 100);    // 402
    EXPECT_EQ(layout.Tree.nPosition, tree);
    EXPECT_EQ(layout.List.nPosition, list);
    // The tree's range runs from 26 to 25 above the list splitter. The list's range runs from 28
    // below the tree splitter to 22 above the inner bottom, which is 649 here. This keeps room for
    // the bars stacked between them.
    EXPECT_EQ(layout.Tree.nRangeStart, 26);
    EXPECT_EQ(layout.Tree.nRangeEnd, list - 25);
    EXPECT_EQ(layout.List.nRangeStart, tree + 28);
    EXPECT_EQ(layout.List.nRangeEnd, inner - 22);

    // With the vertical splitter at 725, the tool bar and tables span 1 to 724, and the right
    // column starts at 733, past the 7-wide bar. The column stacks the tree, a 3-tall splitter,
    // the 40-tall prop panel, a 22-tall caption, the list, a splitter, a 22-tall chat caption and
    // the chat down to 651, with the buttons and input in the rows below.
    const RECT expect[][2] = {
        {layout.rcToolBar, RECT{1, 1, 724, 23}},
        {layout.rcTables, RECT{1, 23, 724, 699}},
        {layout.rcTree, RECT{733, 23, 999, tree}},
        {layout.rcTreeSplitter, RECT{733, tree, 999, tree + 3}},
        {layout.rcProp, RECT{733, tree + 3, 999, tree + 43}},
        {layout.rcListCaption, RECT{733, tree + 43, 999, tree + 65}},
        {layout.rcList, RECT{733, tree + 65, 999, list}},
        {layout.rcListSplitter, RECT{733, list, 999, list + 3}},
        {layout.rcChatCaption, RECT{733, list + 3, 999, list + 25}},
        {layout.rcChat, RECT{733, list + 25, 999, 651}},
        {layout.rcChatInput, RECT{736, 677, 736 + 1000 - 725 - 88, 697}},
        {layout.rcChatButtons[ChatButtonExpression], RECT{736, 653, 756, 673}},
        {layout.rcChatButtons[ChatButtonCommand], RECT{758, 653, 778, 673}},
        {layout.rcChatButtons[ChatButtonSend], RECT{925, 677, 945, 697}},
        {layout.rcChatButtons[ChatButtonPrivate], RECT{948, 677, 968, 697}},
        {layout.rcChatButtons[ChatButtonLayout], RECT{979, list + 9, 999, list + 29}},
    };
    for (const auto& [got, want] : expect) {
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.bottom, want.bottom);
    }
    EXPECT_TRUE(layout.bShowTree && layout.bShowTables && layout.bShowChatButtons && layout.bShowRoomToolItems &&
                layout.bShowProp);
    EXPECT_FALSE(layout.bShowMatchPanel);
}

TEST(RoomLayout, MatchRoomHidesTreeTablesAndChatBar)
{
    tagRoomLayoutInput input = Input(1000, 700);
    input.bMatchRoom = true;
    input.bChatLayout = true;  // never in match rooms
    tagRoomLayout layout = Layout(input);
    EXPECT_FALSE(layout.bShowTree);
    EXPECT_FALSE(layout.bShowTables);
    EXPECT_TRUE(layout.bShowMatchPanel);
    EXPECT_FALSE(layout.bShowChatInput);
    EXPECT_FALSE(layout.bShowChatButtons);
    EXPECT_FALSE(layout.bShowRoomToolItems);
    // The list at y = 23 under its caption, where the tree's would be; no
    // property panel.
    EXPECT_EQ(layout.rcList.top, 23);
    // In a match room the list ends at the list splitter's position, as it does in a normal room.
    EXPECT_EQ(layout.rcList.bottom, layout.List.nPosition);
    EXPECT_EQ(layout.rcListCaption.top, 1);
    EXPECT_EQ(layout.rcListCaption.bottom, 23);
    EXPECT_EQ(layout.rcListCaption.left, layout.rcList.left);
    EXPECT_FALSE(layout.bShowProp);
    EXPECT_EQ(RectHeight(layout.rcProp), 0);
    EXPECT_EQ(layout.rcTables.bottom, 699);  // the match panel's rectangle, not the chat layout's
}

TEST(RoomLayout, HiddenChatCollapsesTheRightColumn)
{
    tagRoomLayoutInput input = Input(1000, 700);
    input.bChatHidden = true;
    tagRoomLayout layout = Layout(input);
    // With the chat hidden, the bar moves to W - 7 = 993 and the tables reach 992.
    // Vertical.nPosition keeps 725.
    EXPECT_EQ(layout.rcVertical.left, 993);
    EXPECT_EQ(layout.rcTables.right, 992);
    EXPECT_FALSE(layout.bShowRightColumn);
    EXPECT_FALSE(layout.bShowChatButtons);
    EXPECT_EQ(RectWidth(layout.rcList), 0);
    // The place the user gave the splitter waits for the column to open.
    EXPECT_EQ(layout.Vertical.nPosition, 725);
}

TEST(RoomLayout, ChatLayoutModePutsTheChatUnderTheTables)
{
    tagRoomLayoutInput input = Input(1000, 700);
    input.bChatLayout = true;
    tagRoomLayout layout = Layout(input);
    // The tables take 70% of H - 27: 673 * 70 / 100 = 471. The chat then starts 22 lower under its
    // caption, at the left edge.
    const int tablesBottom = (700 - 27) * 70 / 100;
    EXPECT_EQ(layout.rcTables.bottom, tablesBottom);
    EXPECT_EQ(layout.rcChat.left, 1);
    EXPECT_EQ(layout.rcChat.top, tablesBottom + 22);
    EXPECT_EQ(layout.rcChatButtons[ChatButtonLayout].right, 725 - 4);
    EXPECT_EQ(layout.rcChatButtons[ChatButtonExpression].top, 677);
    EXPECT_EQ(layout.rcChatInput.left, 3);
    EXPECT_LT(layout.rcChatInput.right, layout.rcChatButtons[ChatButtonExpression].left);
    // In this mode the list runs to 698 with no list splitter, because the chat has left the right
    // column.
    EXPECT_EQ(layout.rcList.bottom, 698);
    EXPECT_FALSE(layout.bShowListSplitter);
    EXPECT_TRUE(layout.bShowChatButtons);
}

// The chat view shows under the tables in the chat layout mode, else only in
// an open right column; a match room never takes the mode, whatever its flag.
TEST(RoomLayout, TheChatShowsUnderTheTablesOrInAnOpenColumn)
{
    const struct {
        bool match, layoutMode, hidden, shown;
    } cases[] = {
        {false, false, false, true}, {false, false, true, false}, {false, true, true, true},
        {true, true, false, true},   {true, true, true, false},
    };
    // The rows follow one rule. The chat shows when the mode is on outside a match room, and
    // otherwise when it is not hidden. In the last row, a match room's mode flag does not save a
    // hidden chat.
    for (const auto& c : cases) {
        tagRoomLayoutInput input = Input(1000, 700);
        input.bMatchRoom = c.match;
        input.bChatLayout = c.layoutMode;
        input.bChatHidden = c.hidden;
        EXPECT_EQ(Layout(input).bShowChat, c.shown) << c.match << c.layoutMode << c.hidden;
    }
}

TEST(RoomLayout, DraggedSplittersStayWhileTheirSizeStays)
{
    tagRoomSplitters splitters;
    tagRoomLayout layout;
    ASSERT_TRUE(LayoutRoomView(Input(1000, 700), splitters, layout));
    // ClampSplitter keeps a drag inside the splitter's range, so 9999 for the list comes back as
    // its range end, 671 - 22 = 649.
    splitters.nVertical = ClampSplitter(layout.Vertical, 600);
    splitters.nTree = ClampSplitter(layout.Tree, 100);
    splitters.nList = ClampSplitter(layout.List, 9999);
    EXPECT_EQ(splitters.nList, layout.List.nRangeEnd);

    // Only H changes: the vertical splitter stays where it was dragged, the
    // horizontal ones go back to their places for the new height.
    ASSERT_TRUE(LayoutRoomView(Input(1000, 800), splitters, layout));
    EXPECT_EQ(layout.Vertical.nPosition, 600);
    // At a height of 800, 771 * 23 / 100 = 177, so the tree returns to the 170 cap. The vertical
    // splitter keeps its dragged 600.
    EXPECT_EQ(layout.Tree.nPosition, std::min((800 - 29) * 23 / 100, 170));
    // The tree's dragged place is set to 100 again before the width-only change.
    splitters.nTree = 100;
    // Only W changes: the horizontal ones stay, the vertical one goes back.
    ASSERT_TRUE(LayoutRoomView(Input(1100, 800), splitters, layout));
    // At 1100 the width rule gives min(825, 841) = 825, and the tree keeps 100 because the height
    // did not change.
    EXPECT_EQ(layout.Vertical.nPosition, 825);
    EXPECT_EQ(layout.Tree.nPosition, 100);
}

TEST(RoomLayout, NothingForAnEmptySize)
{
    tagRoomSplitters splitters;
    tagRoomLayout layout;
    EXPECT_FALSE(LayoutRoomView(Input(0, 700), splitters, layout));
    EXPECT_FALSE(LayoutRoomView(Input(1000, 0), splitters, layout));
    // A failed layout marks no splitter placement, so the next valid size starts from defaults.
    EXPECT_FALSE(splitters.bPlaced);
}

TEST(RoomLayout, NoPartIsTurnedInsideOutInATinyRoom)
{
    // Every size here is below the 550 width where the range rule changes, and far below heights
    // the fixed offsets assume. Each listed rectangle must still keep right >= left and bottom >=
    // top.
    for (int width : {1, 10, 100, 300}) {
        for (int height : {1, 30, 100}) {
            tagRoomLayout layout = Layout(Input(width, height));
            for (const RECT& rect : {layout.rcToolBar, layout.rcTables, layout.rcTree, layout.rcProp, layout.rcList,
                                     layout.rcChat, layout.rcChatInput}) {
                EXPECT_GE(rect.right, rect.left) << width << "x" << height;
                EXPECT_GE(rect.bottom, rect.top) << width << "x" << height;
            }
        }
    }
}

}  // namespace
