// The logic behind framekit's chat settings dialogs, without windows: the
// colour picker's grid, the lists' order, search, the save file, the commands
// in use, the editors' refusals, the font choice, the filter mask and the
// user display records.
#include "ChatEditRules.h"
#include "ChatElementContainer.h"
#include "ChatElementOrder.h"
#include "ChatFilterMask.h"
#include "ChatFontChoice.h"
#include "ColourGrid.h"
#include "CommandFile.h"
#include "CommandSearch.h"
#include "FramekitIds.h"
#include "GbkText.h"
#include "UsedCommandList.h"
#include "UserDisplayRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Exercises the window-free logic of the chat settings dialogs through their plain classes and
// free functions, each test building its own objects. The colour tests build grids through Grid,
// which fixes a 2-pixel margin and lays out a 48 by 12 text cell whenever a default or custom cell
// is wanted. The order and search tests drive CChatElementOrder and CCommandSearch through
// SortLikeTheList and FinderOver, which play the list control's part. The other tests check return
// values and written records directly: the command file, the used-command list, the edit checks,
// the font choice, the filter mask and the display records.
constexpr int kMargin = 2;
// Short names for the grid's special cells so the case tables stay in columns. D and C are the
// default-colour and custom cells, and N marks no cell. D and C only count as real cells in a grid
// built with the matching text cell.
constexpr int D = CColourGrid::kDefaultCell, C = CColourGrid::kCustomCell, N = CColourGrid::kNoCell;

// Both text cells share the one 48 by 12 size. With neither wanted, a zero size is passed, and
// SizeWithoutTextsAndWithBoth shows that no room is then kept for them.
CColourGrid Grid(bool withDefault, bool withCustom)
{
    CColourGrid grid(kColourTable.data(), int(kColourTable.size()), kMargin, withDefault, withCustom);
    // Texts of 48 by 12 pixels, as "默认颜色" in a 12-pixel font.
    grid.Layout(0, 0, withDefault || withCustom ? 48 : 0, withDefault || withCustom ? 12 : 0);
    return grid;
}

// Spot-checks seven of the 40 entries by index. A reordered table would shift every cell index the
// other tests rely on, and it fails here first.
TEST(ColourGrid, TableKeepsItsColoursAndNames)
{
    ASSERT_EQ(kColourTable.size(), 40u);
    struct Case {
        int index;
        DWORD colour;
        const char* name;
    } cases[] = {{0, 0x000000, "Black"},       {1, 0x002AA5, "Brown"},          {9, 0x2068FF, "Orange"},
                 {21, 0xC09E7D, "Light blue"}, {35, 0x98FB98, "Pale green "},   {37, 0x8B8368, "Pale blue"},
                 {39, 0xFFFFFF, "White"}};
    for (const Case& c : cases) {
        EXPECT_EQ(kColourTable[size_t(c.index)].crColour, c.colour) << c.index;
        EXPECT_STREQ(kColourTable[size_t(c.index)].szName, c.name) << c.index;
    }
}

TEST(ColourGrid, SizeWithoutTextsAndWithBoth)
{
    CColourGrid bare = Grid(false, false);
    // The bare grid is 8 columns by 5 rows of 18-pixel cells plus a 2-pixel margin on each side,
    // which makes 148 by 94.
    EXPECT_EQ(bare.WindowRect().Width(), 8 * 18 + 2 * kMargin);
    EXPECT_EQ(bare.WindowRect().Height(), 5 * 18 + 2 * kMargin);
    EXPECT_TRUE(bare.DefaultRect().IsEmpty());
    EXPECT_TRUE(bare.CustomRect().IsEmpty());

    // Text cells as wide as the grid, 12 + 4 margins + 2 high; the window
    // grows by each cell and its margins.
    CColourGrid both = Grid(true, true);
    // With both text cells the layout stacks from the top: the default strip from 2 to 26, a
    // 2-pixel gap, colour cells from 28 to 118, the custom strip from 122 to 146, and the bottom
    // margin making 148.
    EXPECT_EQ(both.DefaultRect().left, 2);
    EXPECT_EQ(both.DefaultRect().top, 2);
    EXPECT_EQ(both.DefaultRect().right, 146);
    EXPECT_EQ(both.DefaultRect().bottom, 26);
    EXPECT_EQ(both.CustomRect().top, 122);
    EXPECT_EQ(both.CustomRect().bottom, 146);
    EXPECT_EQ(both.WindowRect().Width(), 148);
    EXPECT_EQ(both.WindowRect().Height(), 148);
    tagGridRect box0, box39;
    ASSERT_TRUE(both.GetCellRect(0, box0));
    ASSERT_TRUE(both.GetCellRect(39, box39));
    EXPECT_EQ(box0.left, 2);
    EXPECT_EQ(box0.top, 28);
    EXPECT_EQ(box39.right, 146);
    EXPECT_EQ(box39.bottom, 118);
    tagGridRect none;
    // Index 40 is past the table. D has no rectangle in a grid built with only the custom cell.
    EXPECT_FALSE(both.GetCellRect(40, none));
    EXPECT_FALSE(Grid(false, true).GetCellRect(D, none));
}

TEST(ColourGrid, ScreenEdges)
{
    // Built directly rather than through Grid so that Layout can be given a position. There are no
    // text cells, so the window is 148 by 94.
    CColourGrid grid(kColourTable.data(), 40, kMargin, false, false);
    grid.Layout(900, 700, 0, 0);
    // Placed at (900, 700), the window would reach 1048 across and 794 down on a 1024 by 768
    // screen. It is pulled left to end at 1024 and moved up.
    grid.FitOnScreen(1024, 768, 30);
    EXPECT_EQ(grid.WindowRect().right, 1024);
    // Above the 30-pixel parent whose lower edge the point was.
    EXPECT_EQ(grid.WindowRect().bottom, 700 - 30);
    // A negative left is clamped to 0, while a top that fits is left where it is.
    grid.Layout(-10, 100, 0, 0);
    grid.FitOnScreen(1024, 768, 30);
    EXPECT_EQ(grid.WindowRect().left, 0);
    EXPECT_EQ(grid.WindowRect().top, 100);
}

TEST(ColourGrid, IndexRowAndColumnWithAndWithoutTextCells)
{
    CColourGrid bare = Grid(false, false), both = Grid(true, true);
    struct Case {
        int row, column, bare, both;
    } indexes[] = {{0, 0, 0, 0}, {4, 7, 39, 39}, {1, 2, 10, 10}, {5, 0, N, N}, {0, 8, N, N},
                   {-1, 3, N, N}, {C, 0, N, C},  {0, D, N, D},  {D, C, N, C}};
    // The index is row * 8 + column, so (1, 2) gives 10. Rows or columns out of range give N. A
    // special value passes through only in the grid with text cells, and when both are special the
    // column's value wins, so (D, C) gives C.
    for (const Case& c : indexes) {
        EXPECT_EQ(bare.GetIndex(c.row, c.column), c.bare) << c.row << "," << c.column;
        EXPECT_EQ(both.GetIndex(c.row, c.column), c.both) << c.row << "," << c.column;
    }
    struct Cell {
        int cell, bareRow, bareColumn, bothRow, bothColumn;
    } cells[] = {{0, 0, 0, 0, 0}, {13, 1, 5, 1, 5}, {39, 4, 7, 4, 7}, {40, N, N, N, N},
                 {C, N, N, C, C}, {D, N, N, D, D},  {N, N, N, N, N}};
    // GetRow and GetColumn invert GetIndex, so 13 gives row 1 and column 5. The special cells map
    // to themselves only where they exist, and 40 and N map to N.
    for (const Cell& c : cells) {
        EXPECT_EQ(bare.GetRow(c.cell), c.bareRow) << c.cell;
        EXPECT_EQ(bare.GetColumn(c.cell), c.bareColumn) << c.cell;
        EXPECT_EQ(both.GetRow(c.cell), c.bothRow) << c.cell;
        EXPECT_EQ(both.GetColumn(c.cell), c.bothColumn) << c.cell;
    }
}

TEST(ColourGrid, CellFromColour)
{
    // kDefaultColour falls back from D to C to N, depending on which text cells the grid has. Any
    // other colour is looked up in the table first, so red gives cell 16. An unlisted colour lands
    // on C, or on N in a grid without it.
    CColourGrid bare = Grid(false, false), both = Grid(true, true), custom = Grid(false, true);
    EXPECT_EQ(both.FindCellFromColour(CColourGrid::kDefaultColour), D);
    EXPECT_EQ(custom.FindCellFromColour(CColourGrid::kDefaultColour), C);
    EXPECT_EQ(bare.FindCellFromColour(CColourGrid::kDefaultColour), N);
    EXPECT_EQ(both.FindCellFromColour(ColourRgb(255, 0, 0)), 16);
    EXPECT_EQ(bare.FindCellFromColour(ColourRgb(255, 255, 255)), 39);
    EXPECT_EQ(both.FindCellFromColour(ColourRgb(1, 2, 3)), C);
    EXPECT_EQ(bare.FindCellFromColour(ColourRgb(1, 2, 3)), N);
}

TEST(ColourGrid, CellUnderThePointer)
{
    CColourGrid both = Grid(true, true), bare = Grid(false, false);
    // The same colour cell sits 26 pixels lower in both than in bare, because the default strip
    // and its gap come first. In both, (20, 46) is row (46 - 28) / 18 = 1 and column (20 - 2) / 18
    // = 1, so cell 9. In bare it is row (46 - 2) / 18 = 2, so cell 17. x = 147 is past the right
    // edge at 146.
    struct Case {
        int x, y, both, bare;
    } cases[] = {{10, 35, 0, 8},  {137, 109, 39, N}, {50, 10, D, 2}, {50, 130, C, N},
                 {147, 60, N, N}, {20, 46, 9, 17}};
    for (const Case& c : cases) {
        EXPECT_EQ(both.CellAt(c.x, c.y), c.both) << c.x << "," << c.y;
        EXPECT_EQ(bare.CellAt(c.x, c.y), c.bare) << c.x << "," << c.y;
    }
}

TEST(ColourGrid, ArrowKeys)
{
    using A = CColourGrid::Arrow;
    // Texts names which text cells the grid gets. The loop below turns it into Grid's two flags.
    enum Texts { None, Both, Default, Custom };
    // Left and Right walk a ring of D, 0 to 39, C and back to D, leaving out any absent text cell,
    // so Right from 39 gives C, then D, then 0. Up and Down move by 8 inside the colours. Leaving
    // the top row goes to the ring's cell before 0, and leaving the bottom row goes to the cell
    // after 39. On a text cell, Up and Down step along the ring like Left and Right. In these
    // cases, N moves to the ring's last cell on Up or Left, and to 0 on Down or Right.
    struct Case {
        Texts texts;
        A key;
        int from, to;
    } cases[] = {
        {None, A::Up, 0, 39},        {None, A::Up, N, 39},        {None, A::Up, 9, 1},
        {Both, A::Up, 3, D},         {Custom, A::Up, 3, C},       {Both, A::Up, D, C},
        {Both, A::Up, C, 39},        {Default, A::Up, D, 39},     {Both, A::Up, N, C},
        {None, A::Down, 39, 0},      {Both, A::Down, 35, C},      {Default, A::Down, 39, D},
        {Both, A::Down, D, 0},       {Both, A::Down, C, D},       {Custom, A::Down, C, 0},
        {None, A::Down, N, 0},       {Both, A::Down, 4, 12},
        {None, A::Right, 39, 0},     {Both, A::Right, 39, C},     {Default, A::Right, 39, D},
        {Both, A::Right, 7, 8},      {Both, A::Right, D, 0},      {Both, A::Right, C, D},
        {Custom, A::Right, N, 0},
        {None, A::Left, 0, 39},      {Both, A::Left, 0, D},       {Custom, A::Left, 0, C},
        {Both, A::Left, 8, 7},       {Both, A::Left, D, C},       {Both, A::Left, C, 39},
        {Default, A::Left, N, 39},
    };
    for (const Case& c : cases) {
        CColourGrid grid = Grid(c.texts == Both || c.texts == Default, c.texts == Both || c.texts == Custom);
        EXPECT_EQ(grid.AfterArrow(c.key, c.from), c.to) << "texts " << c.texts << " key " << int(c.key) << " from "
                                                        << c.from;
    }
}

TEST(ColourGrid, SelectionChangeReports)
{
    CColourGrid grid = Grid(true, true);
    const DWORD initial = ColourRgb(1, 2, 3), current = ColourRgb(9, 9, 9);
    // ChangeSelection returns the cell to highlight, the colour now current and the colour to
    // report. A table cell or D reports its own colour. C and N report the initial colour: C keeps
    // the current colour, and N clears it to kNoColour.
    struct Case {
        int cell, hot;
        DWORD current, reported;
    } cases[] = {{16, 16, ColourRgb(255, 0, 0), ColourRgb(255, 0, 0)},
                 {D, D, CColourGrid::kDefaultColour, CColourGrid::kDefaultColour},
                 {C, C, current, initial},
                 {40, C, current, initial},  // at or past the count: the more-colours cell
                 {N, N, CColourGrid::kNoColour, initial}};
    for (const Case& c : cases) {
        tagColourChange change = grid.ChangeSelection(c.cell, current, initial);
        EXPECT_EQ(change.nHot, c.hot) << c.cell;
        EXPECT_EQ(change.crCurrent, c.current) << c.cell;
        EXPECT_EQ(change.crReported, c.reported) << c.cell;
    }
}

TEST(ColourGrid, CountIsBoundedByTheTable)
{
    // A requested count beyond the limit is held to kMaxColours.
    CColourGrid grid(kColourTable.data(), 500, kMargin, false, false);
    EXPECT_EQ(grid.Count(), CColourGrid::kMaxColours);
    CColourGrid wide(kColourTable.data(), 40, 6, false, false);
    // The box size follows the margin: a margin of 6 gives 2 * 6 + 7 = 19.
    EXPECT_EQ(wide.BoxSize(), 2 * 6 + 7);
}

// The list's sort: compare the rows' elements, then flip the column.
void SortLikeTheList(CChatElementOrder& order, std::vector<tagChatElement*>& rows, int column)
{
    // stable_sort keeps rows that compare equal in their present order, so ties keep the order
    // left by earlier sorts. Flip runs after the sort, so the next call on the same column sorts
    // the other way.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const tagChatElement* a, const tagChatElement* b) { return order.Compare(a, b, column) < 0; });
    order.Flip(column);
}

std::vector<std::string> NamesOf(const std::vector<tagChatElement*>& rows)
{
    std::vector<std::string> names;
    for (const tagChatElement* row : rows) names.push_back(row->strName);
    return names;
}

TEST(ChatElementOrder, OwnCommandsStayAboveDefaultOnesInEitherDirection)
{
    // The rows with 0 in the first field come first in every sort below. The third and fourth
    // fields are the keys of columns 1 and 2.
    tagChatElement beta{0, "beta", "x2", "s3"}, alpha{0, "alpha", "x3", "s1"}, aaa{1, "aaa", "x1", "s2"},
        zeta{1, "zeta", "x4", "s0"}, chinese{0, "拥抱", "x5", "s4"};
    std::vector<tagChatElement*> rows{&zeta, &beta, &aaa, &chinese, &alpha};
    // With true, rows are grouped by their first field before the column is compared.
    CChatElementOrder order(3, true);
    SortLikeTheList(order, rows, 0);  // the dialog's opening sort
    EXPECT_EQ(NamesOf(rows), (std::vector<std::string>{"alpha", "beta", "拥抱", "aaa", "zeta"}));
    SortLikeTheList(order, rows, 0);  // the first click on "命令参数"
    EXPECT_EQ(NamesOf(rows), (std::vector<std::string>{"拥抱", "beta", "alpha", "zeta", "aaa"}));
    SortLikeTheList(order, rows, 0);
    EXPECT_EQ(NamesOf(rows), (std::vector<std::string>{"alpha", "beta", "拥抱", "aaa", "zeta"}));
    // Each column keeps its own direction. Column 1 has not been sorted before, so it starts
    // ascending by the third field (x2, x3, x5 above x1, x4), although column 0 was last flipped.
    SortLikeTheList(order, rows, 1);  // the first click on "对别人说"
    EXPECT_EQ(NamesOf(rows), (std::vector<std::string>{"beta", "alpha", "拥抱", "aaa", "zeta"}));
    SortLikeTheList(order, rows, 2);
    EXPECT_EQ(NamesOf(rows), (std::vector<std::string>{"alpha", "beta", "拥抱", "zeta", "aaa"}));
    // Compare on column 3, beyond the ones sorted here, gives 0.
    EXPECT_EQ(order.Compare(&alpha, &beta, 3), 0);
}

TEST(ChatElementOrder, PrefixesAreNotSeparatedAndRowsFindTheirContainerPosition)
{
    CChatElementContainer container;
    const char* tags[][2] = {{"p0", "c"}, {"p1", "e"}, {"p2", "a"}, {"p3", "d"}, {"p4", "b"}};
    for (int i = 0; i < 5; ++i) {
        // i % 2 alternates the first field so the sort below can show it does not group the rows.
        tagChatElement prefix{DWORD(i % 2), tags[i][0], tags[i][1], ""};
        ASSERT_TRUE(container.AddElement(&prefix));
    }
    std::vector<tagChatElement*> rows;
    // rows points at the container's entries rather than at the loop's locals, so ElementPosition
    // can find them by pointer.
    for (int i = 0; i < 5; ++i) rows.push_back(container.GetElementAt(i));
    // An addition is shown as the first row.
    tagChatElement added{0, "new", "z", ""};
    ASSERT_TRUE(container.AddElement(&added));
    rows.insert(rows.begin(), container.FindElement("new"));
    // rows is now new, p0, p1, p2, p3, p4. rows[3] is p2, at container position 2. new was added
    // last, so it is at 5 even though it is shown first.
    EXPECT_EQ(ElementPosition(container, rows[3]), 2);
    EXPECT_EQ(ElementPosition(container, rows[0]), 5);

    // false keeps the first field out of the order. Two sorts on column 1 then run descending over
    // the third field, z, e, d, c, b, a, across both groups.
    CChatElementOrder order(2, false);
    SortLikeTheList(order, rows, 1);
    SortLikeTheList(order, rows, 1);  // "前缀内容" descending
    EXPECT_EQ(NamesOf(rows), (std::vector<std::string>{"new", "p1", "p3", "p0", "p4", "p2"}));
    EXPECT_EQ(ElementPosition(container, rows[1]), 1);
    // An element the container does not hold, and nullptr, both give -1.
    tagChatElement stranger{};
    EXPECT_EQ(ElementPosition(container, &stranger), -1);
    EXPECT_EQ(ElementPosition(container, nullptr), -1);
}

CCommandSearch::Finder FinderOver(const std::vector<std::string>& names)
{
    // Gives the first row after `after` whose name begins with the keyword, comparing without case
    // through gbk::EqualNoCase, or -1 when there is none. Starting at after + 1 lets -1 mean "from
    // the top", and the loop never wraps. The lambda holds names by reference, so the vector must
    // outlive the finder.
    return [&names](const std::string& keyword, int after) {
        for (int row = after + 1; row < int(names.size()); ++row)
            if (names[size_t(row)].size() >= keyword.size() &&
                gbk::EqualNoCase(std::string_view(names[size_t(row)]).substr(0, keyword.size()), keyword))
                return row;
        return -1;
    };
}

TEST(CommandSearch, HitsFollowEachOtherAndNeverWrap)
{
    const std::vector<std::string> names{"abc", "x-ray", "ABD", "ab", "拥抱"};
    CCommandSearch search;
    EXPECT_EQ(search.Next(FinderOver(names)), -1);  // "下一个" before any search
    // Repeating the same keyword continues after the last hit. 0 is "abc", and 2 is "ABD" because
    // case is ignored. Next then finds "ab" at 3.
    EXPECT_EQ(search.Search("ab", FinderOver(names)), 0);
    EXPECT_EQ(search.Search("ab", FinderOver(names)), 2);
    EXPECT_EQ(search.Next(FinderOver(names)), 3);
    EXPECT_EQ(search.Next(FinderOver(names)), -1);
    // Once the hits are used up, the same keyword still finds nothing rather than starting over. A
    // new keyword such as "X" searches from the top.
    EXPECT_EQ(search.Search("ab", FinderOver(names)), -1);
    EXPECT_EQ(search.Search("X", FinderOver(names)), 1);
    // A keyword without a hit leaves the remembered one, from the top again.
    EXPECT_EQ(search.Search("拥", FinderOver(names)), 4);
    EXPECT_EQ(search.Search("zz", FinderOver(names)), -1);
    EXPECT_EQ(search.Keyword(), "拥");
    EXPECT_EQ(search.Next(FinderOver(names)), 4);
}

TEST(CommandFile, ExactBytes)
{
    tagChatElement hug{1, "hug", "%1抱了抱%2", "抱抱自己"}, wave{0, "wave", "%1向%2挥手", "挥手"};
    // The first field is not written. Each element gives its three strings, each ended by CRLF,
    // and then a blank line.
    EXPECT_EQ(FormatCommandFile({&hug, &wave}),
              "hug\r\n%1抱了抱%2\r\n抱抱自己\r\n\r\nwave\r\n%1向%2挥手\r\n挥手\r\n\r\n");
    EXPECT_EQ(FormatCommandFile({}), "");

    // 600 bytes of double-byte characters keep 255 whole ones; ASCII its 511.
    std::string gbkText;
    for (int i = 0; i < 300; ++i) gbkText += "汉";
    tagChatElement longOne{0, std::string(600, 'n'), gbkText, "x"};
    std::string text = FormatCommandFile({&longOne});
    // The name is cut to 511 bytes. The 300 two-byte characters are 600 bytes, and substr(0, 510)
    // keeps the first 255; a cut at 511 would split the 256th.
    std::string expected = std::string(511, 'n') + "\r\n" + gbkText.substr(0, 510) + "\r\nx\r\n\r\n";
    EXPECT_EQ(text, expected);
}

TEST(CommandFile, WritesBesideAndLeavesNothingWhenItCannot)
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "chat_command_file_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    tagChatElement hug{1, "hug", "a", "b"};
    std::string path = (folder / "commands.txt").string();
    {
        std::ofstream old(path, std::ios::binary);
        // The old file is longer than the new text, so any leftover tail would show in the
        // read-back.
        old << "old contents that are longer than the new";
    }
    ASSERT_TRUE(WriteCommandFile(path.c_str(), {&hug}));
    {
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hug\r\na\r\nb\r\n\r\n");
    }

    // The parent folder does not exist, so the write must fail. It must also not create the
    // folder. The count of 1 shows that only commands.txt remains, with no other file left behind
    // by either write.
    std::string unwritable = (folder / "missing" / "commands.txt").string();
    EXPECT_FALSE(WriteCommandFile(unwritable.c_str(), {&hug}));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

TEST(UsedCommandList, TheWholeNameIsLookedForAndMovesStopAtTheEnds)
{
    CUsedCommandList list({"abc", "Hug", "拥抱"});
    EXPECT_EQ(list.FindListed("ab"), nullptr);  // only the beginning of "abc"
    ASSERT_NE(list.FindListed("hUG"), nullptr);
    // The pointer is to the listed entry, so it comes back in the list's own case.
    EXPECT_EQ(*list.FindListed("hUG"), "Hug");
    EXPECT_EQ(*list.FindListed("拥抱"), "拥抱");
    // "ab" is inserted at index 0. It begins "abc", but only whole names count as already listed.
    list.InsertAtTop("ab");
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"ab", "abc", "Hug", "拥抱"}));
    // MoveUp and MoveDown return the new index, or -1 at the ends. [ab, abc, Hug, 拥抱] becomes
    // [abc, ab, Hug, 拥抱], then [abc, ab, 拥抱, Hug].
    EXPECT_EQ(list.MoveUp(0), -1);
    EXPECT_EQ(list.MoveDown(3), -1);
    EXPECT_EQ(list.MoveDown(0), 1);
    EXPECT_EQ(list.MoveUp(3), 2);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"abc", "ab", "拥抱", "Hug"}));
    list.Remove(1);
    // Index 7 is out of range and changes nothing.
    list.Remove(7);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"abc", "拥抱", "Hug"}));

    // Nine entries are one short of full. Inserting a tenth makes IsFull true, matching the limit
    // of 10 in the message.
    CUsedCommandList full(std::vector<std::string>(9, "x"));
    EXPECT_FALSE(full.IsFull());
    full.InsertAtTop("y");
    EXPECT_TRUE(full.IsFull());
    EXPECT_EQ(CUsedCommandList::FullMessage(), "最多可以添加10条聊天命令,当前数目已满!");
}

TEST(UsedCommandList, PresentMessageFitsItsBuffer)
{
    EXPECT_EQ(CUsedCommandList::PresentMessage("Hug"), "您选择的命令［Hug］在列表中已存在,请选择其它的命令!");
    // The name is "a" and 200 two-byte characters, 401 bytes, which is more than the 255-byte
    // message can hold.
    std::string name;
    for (int i = 0; i < 200; ++i) name += "抱";
    std::string message = CUsedCommandList::PresentMessage("a" + name);
    EXPECT_LE(message.size(), 255u);
    const std::string tail = "］在列表中已存在,请选择其它的命令!";
    ASSERT_GT(message.size(), tail.size());
    EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
    // The cut name still ends on a whole character: "a" and pairs.
    std::size_t nameBytes = message.size() - tail.size() - std::string("您选择的命令［").size();
    // An odd byte count means the cut fell after a whole pair. More than 150 bytes shows that the
    // name was shortened, not dropped.
    EXPECT_EQ(nameBytes % 2, 1u);
    EXPECT_GT(nameBytes, 150u);
}

TEST(ChatEditRules, FirstEmptyFieldInOrder)
{
    // CheckCommandEdit looks at the name, then the text said to oneself, then the text said to
    // others. It returns the control of the first empty one, or 0 when none is empty. Only
    // emptiness is checked, as the 5000-byte case at the end shows.
    struct Case {
        const char *name, *self, *other;
        int control;
    } commands[] = {{"", "", "", IDC_COMMAND_NAME},
                    {"", "s", "o", IDC_COMMAND_NAME},
                    {"n", "", "", IDC_COMMAND_TO_SELF},
                    {"n", "", "o", IDC_COMMAND_TO_SELF},
                    {"n", "s", "", IDC_COMMAND_TO_OTHER},
                    {"n", "s", "o", 0}};
    for (const Case& c : commands)
        EXPECT_EQ(CheckCommandEdit(c.name, c.self, c.other).nControl, c.control) << c.name << c.self << c.other;
    EXPECT_STREQ(CheckCommandEdit("n", "s", "").pszMessage, "对别人说的内容没有填哦，请填写完整");
    EXPECT_EQ(CheckPrefixEdit("", "").nControl, IDC_PREFIX_TAG);
    EXPECT_EQ(CheckPrefixEdit("tag", "").nControl, IDC_PREFIX_CONTENT);
    EXPECT_STREQ(CheckPrefixEdit("tag", "").pszMessage, "前缀内容没有填哦，请填写完整");
    EXPECT_EQ(CheckPrefixEdit("tag", "c").nControl, 0);
    EXPECT_EQ(CheckSearchKeyword("").nControl, IDC_FIND_KEYWORD);
    EXPECT_EQ(CheckSearchKeyword("a").nControl, 0);
    EXPECT_EQ(CheckCommandEdit("n", std::string(5000, 's'), std::string(5000, 'o')).nControl, 0);
}

tagChatCharFormat Format(const char* face, int height, std::uint32_t effects = 0)
{
    // format{} zeroes dwMask, so the masks checked later hold only bits that the font choice set.
    // snprintf cuts a long face to fit the buffer and always ends it with a null.
    tagChatCharFormat format{};
    format.cbSize = sizeof(format);
    format.yHeight = height;
    format.dwEffects = effects;
    std::snprintf(format.szFaceName, sizeof(format.szFaceName), "%s", face);
    return format;
}

TEST(ChatFontChoice, TogglesSetTheMaskAndFollowTheButton)
{
    tagChatCharFormat format = Format("宋体", 180, kChatItalic);
    CChatFontChoice choice(format);
    EXPECT_TRUE(choice.HasEffect(kChatItalic));
    // Toggle takes whether the button is pressed now and returns its new state. It sets or clears
    // the effect to match and adds the effect's bit to dwMask.
    bool pressed = choice.Toggle(kChatBold, false);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(choice.HasEffect(kChatBold));
    pressed = choice.Toggle(kChatBold, pressed);
    EXPECT_FALSE(pressed);
    EXPECT_FALSE(choice.HasEffect(kChatBold));
    // Italic came in with the format, but it is not in the mask until it is toggled.
    EXPECT_EQ(choice.Format().dwMask, kChatBold);
    EXPECT_FALSE(choice.Toggle(kChatItalic, true));
    EXPECT_EQ(choice.Format().dwEffects, 0u);
    EXPECT_EQ(choice.Format().dwMask, kChatBold | kChatItalic);
}

TEST(ChatFontChoice, OpeningEntries)
{
    const std::vector<std::string> sizes = CChatFontChoice::SizeEntries();
    // Twelve entries from "9" to "20" is one per point.
    ASSERT_EQ(sizes.size(), 12u);
    EXPECT_EQ(sizes.front(), "9");
    EXPECT_EQ(sizes.back(), "20");
    struct Case {
        int height;
        int entry;
    } cases[] = {{180, 0}, {200, 1}, {400, 11}, {20, 1}, {440, -1}, {190, 0}, {0, -1}};
    for (const Case& c : cases) {
        tagChatCharFormat format = Format("", c.height);
        EXPECT_EQ(CChatFontChoice(format).FindSize(sizes), c.entry) << c.height;
    }

    const std::vector<std::string> faces{"Courier", "Arial Black", "Arial", "宋体", "Tahoma"};
    struct FaceCase {
        const char* face;
        int entry;
    } faceCases[] = {{"Arial", 2}, {"arial", 2}, {"Ari", 1}, {"宋体", 3}, {"Not Installed", -1}, {"cour", 0}};
    for (const FaceCase& c : faceCases) {
        tagChatCharFormat format = Format(c.face, 180);
        EXPECT_EQ(CChatFontChoice(format).FindFace(faces), c.entry) << c.face;
    }
}

TEST(ChatFontChoice, ConfirmWritesTheSelectionOrKeepsWhatNothingReplaces)
{
    tagChatCharFormat format = Format("宋体", 180);
    CChatFontChoice choice(format);
    const std::string nine = "9", arial = "Arial";
    // The selected size "9" gives a height of 180. Both mask bits are set.
    choice.Confirm(&nine, &arial);
    EXPECT_EQ(choice.Format().yHeight, 180);
    EXPECT_STREQ(choice.Format().szFaceName, "Arial");
    EXPECT_EQ(choice.Format().dwMask, CChatFontChoice::kSizeMask | CChatFontChoice::kFaceMask);

    tagChatCharFormat unlistedFormat = Format("No Such Face", 440);
    CChatFontChoice unlisted(unlistedFormat);
    // With neither selection, the format's own height and face stay, but the mask bits are still
    // set.
    unlisted.Confirm(nullptr, nullptr);
    EXPECT_EQ(unlisted.Format().yHeight, 440);
    EXPECT_STREQ(unlisted.Format().szFaceName, "No Such Face");
    EXPECT_EQ(unlisted.Format().dwMask, CChatFontChoice::kSizeMask | CChatFontChoice::kFaceMask);

    std::string longFace;
    // Twenty two-byte characters are 40 bytes. The face keeps the first 30 bytes, which is 15
    // whole characters.
    for (int i = 0; i < 20; ++i) longFace += "字";
    tagChatCharFormat cutFormat = Format("", 180);
    CChatFontChoice cut(cutFormat);
    cut.Confirm(nullptr, &longFace);
    EXPECT_EQ(std::string(cut.Format().szFaceName), longFace.substr(0, 30));
}

TEST(ChatFilterMask, BitsOfTheTickedBoxes)
{
    EXPECT_EQ(ChatFilterMask({true, true, true, true}), 0xFu);
    int normal = -1;
    for (int i = 0; i < 4; ++i)
        if (std::string(kChatFilterBoxes[size_t(i)].pszText) == "正常的聊天信息") normal = i;
    ASSERT_GE(normal, 0);
    EXPECT_EQ(kChatFilterBoxes[size_t(normal)].nControl, IDC_FILTER_NORMAL);
    std::array<bool, 4> ticked{true, true, true, true};
    ticked[size_t(normal)] = false;
    EXPECT_EQ(ChatFilterMask(ticked), 0xBu);
    EXPECT_EQ(ChatFilterMask({false, false, false, false}), 0u);
}

TEST(UserDisplayRecords, DefaultsWriteBackAndRefusals)
{
    EXPECT_EQ(kDisplayCategories[0].crBack, 0xFFA993u);
    EXPECT_EQ(kDisplayCategories[5].crText, ColourRgb(176, 176, 176));
    EXPECT_EQ(kDisplayCategories[3].nCheck, IDC_DISPLAY_FLAG);

    // The fields are the show flag, the enable flag, the background colour and the text colour, as
    // the checks below show.
    tagListDisplay guest{0, 0, 1, 2};
    tagDisplayRow row = ReadDisplayRow(guest);
    EXPECT_FALSE(row.bTicked);
    EXPECT_FALSE(row.bEnabled);
    row.crBack = 0x123456;
    WriteDisplayRow(row, guest);  // a disabled row writes its unchanged tick
    EXPECT_EQ(guest.dwShowFlag, 0u);
    EXPECT_EQ(guest.crBackColor, 0x123456u);
    EXPECT_EQ(guest.crTextColor, 2u);
    // ResetDisplayRecord puts category 1's defaults into all four fields, including the tick and
    // the enable flag.
    ResetDisplayRecord(1, guest);
    EXPECT_EQ(guest.dwShowFlag, 1u);
    EXPECT_EQ(guest.dwEnableFlag, 0u);
    EXPECT_EQ(guest.crTextColor, ColourRgb(255, 0, 0));
    EXPECT_EQ(guest.crBackColor, ColourRgb(191, 255, 255));

    // Usable needs a non-null array, a count of exactly 6 and no null entry in it.
    tagListDisplay records[6]{};
    tagListDisplay* pointers[6] = {&records[0], &records[1], &records[2], &records[3], &records[4], &records[5]};
    EXPECT_TRUE(AreDisplayRecordsUsable(pointers, 6));
    EXPECT_FALSE(AreDisplayRecordsUsable(pointers, 5));
    EXPECT_FALSE(AreDisplayRecordsUsable(nullptr, 6));
    pointers[4] = nullptr;
    EXPECT_FALSE(AreDisplayRecordsUsable(pointers, 6));
}

}  // namespace
