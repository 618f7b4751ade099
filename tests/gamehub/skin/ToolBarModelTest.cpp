// The tool bar's item model: the rules for adding and removing buttons,
// both arrangements, the hit test, the drawing states and the press.
#include "ToolBarModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Pictures named by their strip's size, "80x20"; "missing" does not load.
class CSizedPicture : public IToolItemPicture {
public:
    explicit CSizedPicture(std::vector<std::pair<int, int>>* draws) : m_draws(draws) {}
    bool LoadPicture(const char* path) override
    {
        int cx = 0, cy = 0;
        if (std::sscanf(path, "%dx%d", &cx, &cy) != 2) return false;
        m_size = {cx, cy};
        return true;
    }
    SIZE GetPictureSize() const override { return m_size; }
    void DrawPart(HDC, int x, int, int sourceX, int) const override { m_draws->emplace_back(x, sourceX); }

private:
    SIZE m_size{0, 0};
    std::vector<std::pair<int, int>>* m_draws;
};

struct ToolBar : ::testing::Test {
    std::vector<std::pair<int, int>> draws;  // (x, source x) of each frame drawn
    CToolBarModel bar{[this] { return std::make_unique<CSizedPicture>(&draws); }};
    std::vector<int> repaint;

    std::vector<LONG> Lefts() const
    {
        std::vector<LONG> lefts;
        for (int i = 0; i < bar.GetItemCount(); ++i) lefts.push_back(bar.GetItem(i)->GetItemRect().left);
        return lefts;
    }
};

TEST_F(ToolBar, AddingFollowsItsRules)
{
    struct Case {
        const char* what;
        int id, frames;
        const char* picture;
        int style;
        int index;  // -1 refused
    } cases[] = {
        {"a button", 1130, 4, "80x20", 0x08, 0},
        {"a second button", 1133, 3, "60x20", 0x08, 1},
        {"the same id again", 1130, 4, "80x20", 0, -1},
        {"a button without id", 0, 4, "80x20", 0, -1},
        {"a button without picture", 1134, 4, "", 0, -1},
        {"a button with a null picture", 1134, 4, nullptr, 0, -1},
        {"no frames", 1134, 0, "80x20", 0, -1},
        {"a separator with an id", 7, 4, nullptr, TOOL_STYLE_SEPARATOR, -1},
        {"a separator with a picture", 0, 4, "80x20", TOOL_STYLE_SEPARATOR, -1},
        {"a separator", 0, 0, nullptr, TOOL_STYLE_SEPARATOR, 2},
        {"a second separator (id 0 is present)", 0, 0, nullptr, TOOL_STYLE_SEPARATOR, -1},
        {"a picture that does not load", 1131, 3, "missing", 0, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(bar.AddItem(c.id, c.frames, c.picture, "", c.style), c.index) << c.what;
    ASSERT_EQ(bar.GetItemCount(), 4);
    EXPECT_EQ(bar.GetItem(1)->GetItemSize().cx, 20);
    EXPECT_EQ(bar.GetItem(1)->GetItemData(), 0);
    // The button without its picture keeps an empty rectangle.
    bar.Layout(300, 22);
    RECT empty = bar.GetItem(3)->GetItemRect();
    EXPECT_EQ(empty.right - empty.left, 0);
    EXPECT_EQ(bar.HitTest({empty.left, empty.top}), -1);

    EXPECT_EQ(bar.FindItemIndex(1133), 1);
    EXPECT_EQ(bar.FindItemIndex(9999), -1);
    EXPECT_EQ(bar.GetItem(4), nullptr);
    EXPECT_EQ(bar.GetItem(-1), nullptr);
    EXPECT_FALSE(bar.RemoveItem(9999));
    EXPECT_EQ(bar.GetItemCount(), 4);
}

TEST_F(ToolBar, BothArrangementsAndRemoval)
{
    bar.SetMargins(10, 1, 4, 0);
    bar.AddItem(1, 4, "80x20", "", 0);  // 20 wide
    bar.AddItem(0, 0, nullptr, "", TOOL_STYLE_SEPARATOR);
    bar.AddItem(2, 3, "90x22", "", 0);  // 30 wide
    bar.AddItem(3, 4, "40x20", "", 0);  // 10 wide
    EXPECT_FALSE(bar.Layout(0, 22));
    EXPECT_FALSE(bar.Layout(300, -1));
    ASSERT_TRUE(bar.Layout(300, 22));
    // The separator is 0 wide but adds the spacing of 15.
    EXPECT_EQ(Lefts(), (std::vector<LONG>{10, 45, 60, 105}));
    EXPECT_EQ(bar.GetItem(2)->GetItemRect().top, 1);

    // From the right: the first button is the rightmost.
    bar.SetAlignMode(TOOL_ALIGN_RIGHT);
    bar.Layout(300, 22);
    EXPECT_EQ(Lefts(), (std::vector<LONG>{276, 261, 216, 191}));

    // Removing a button moves the following ones by its width plus the spacing.
    bar.SetAlignMode(TOOL_ALIGN_LEFT);
    ASSERT_TRUE(bar.RemoveItem(2));
    bar.Layout(300, 22);
    EXPECT_EQ(Lefts(), (std::vector<LONG>{10, 45, 60}));
    bar.RemoveAllItems();
    EXPECT_EQ(bar.GetItemCount(), 0);
}

TEST_F(ToolBar, HitTestSkipsSeparatorsAndHiddenButtonsOnly)
{
    bar.SetItemSpace(0);
    bar.AddItem(1, 4, "80x20", "", 0);
    bar.AddItem(2, 4, "80x20", "", 0);
    bar.Layout(200, 22);
    int index = -1;
    EXPECT_EQ(bar.HitTest({0, 0}), 0);
    EXPECT_EQ(bar.HitTest({19, 19}), 0);
    EXPECT_EQ(bar.HitTest({20, 0}), 1);
    EXPECT_EQ(bar.HitTest({40, 0}), -1);
    EXPECT_EQ(bar.HitTest({5, 20}), -1);
    ASSERT_TRUE(bar.SetItemStyleBit(1, TOOL_STYLE_DISABLED, true, &index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(bar.HitTest({5, 5}), 0);
    ASSERT_TRUE(bar.SetItemStyleBit(1, TOOL_STYLE_HIDDEN, true, &index));
    EXPECT_EQ(bar.HitTest({5, 5}), -1);
    EXPECT_FALSE(bar.SetItemStyleBit(77, TOOL_STYLE_HIDDEN, true, &index));
    EXPECT_EQ(index, -1);
}

TEST_F(ToolBar, StatesAndTheFramesTheyDraw)
{
    bar.AddItem(1, 4, "80x20", "", 0);
    bar.Layout(200, 22);
    int index;
    auto state = [&] { return bar.GetItemState(0); };
    EXPECT_EQ(state(), TOOL_STATE_NORMAL);
    bar.MouseMove({5, 5}, &repaint);
    EXPECT_EQ(state(), TOOL_STATE_HOVER);
    bar.BeginPress({5, 5}, &repaint);
    EXPECT_EQ(state(), TOOL_STATE_PRESSED);
    bar.EndPress({5, 5}, &repaint);
    bar.SetItemStyleBit(1, TOOL_STYLE_DISABLED, true, &index);
    EXPECT_EQ(state(), TOOL_STATE_DISABLED);
    // Hidden wins over disabled: a hidden button is never drawn.
    bar.SetItemStyleBit(1, TOOL_STYLE_HIDDEN, true, &index);
    EXPECT_EQ(state(), TOOL_STATE_HIDDEN);
    EXPECT_EQ(bar.GetItemState(5), TOOL_STATE_NORMAL);

    // A frame is the state's part of the strip; one past the strip draws nothing.
    CToolItem* item = bar.GetItem(0);
    for (int s : {0, 1, 2, 3, 4}) item->DrawItem(nullptr, s);
    EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{0, 0}, {0, 20}, {0, 40}, {0, 60}}));
    draws.clear();
    bar.AddItem(2, 3, "60x20", "", 0);
    bar.GetItem(1)->DrawItem(nullptr, TOOL_STATE_DISABLED);
    EXPECT_TRUE(draws.empty());
}

TEST_F(ToolBar, APressSendsOnlyOnAReleaseOverThePressedButton)
{
    bar.SetItemSpace(0);
    bar.AddItem(1, 4, "80x20", "", 0);
    bar.AddItem(2, 4, "80x20", "", 0);
    bar.Layout(200, 22);
    struct Case {
        const char* what;
        POINT press, release;
        int command;
    } cases[] = {
        {"release over the button", {5, 5}, {6, 6}, 1},
        {"release over the other button", {5, 5}, {25, 5}, 0},
        {"release outside", {25, 5}, {100, 5}, 0},
        {"press outside", {100, 5}, {5, 5}, 0},
    };
    for (const Case& c : cases) {
        bar.BeginPress(c.press, &repaint);
        EXPECT_EQ(bar.EndPress(c.release, &repaint), c.command) << c.what;
        EXPECT_FALSE(bar.IsPressed()) << c.what;
    }

    // While pressed the hot button stays, whatever the pointer passes over.
    ASSERT_TRUE(bar.BeginPress({5, 5}, &repaint));
    EXPECT_FALSE(bar.BeginPress({25, 5}, &repaint));
    bar.MouseMove({25, 5}, &repaint);
    bar.MouseLeave(&repaint);
    EXPECT_EQ(bar.GetHotIndex(), 0);
    EXPECT_EQ(bar.GetItemState(1), TOOL_STATE_NORMAL);
    // A disabled button still answers.
    int index;
    bar.SetItemStyleBit(1, TOOL_STYLE_DISABLED, true, &index);
    EXPECT_EQ(bar.EndPress({5, 5}, &repaint), 1);

    // A press that loses the mouse ends without a command.
    bar.BeginPress({25, 5}, &repaint);
    repaint.clear();
    bar.CancelPress(&repaint);
    EXPECT_FALSE(bar.IsPressed());
    EXPECT_EQ(bar.GetHotIndex(), -1);
    EXPECT_EQ(repaint, std::vector<int>{1});
    EXPECT_EQ(bar.EndPress({25, 5}, &repaint), 0);
}

TEST_F(ToolBar, HoverFollowsThePointerAndItsButton)
{
    bar.SetItemSpace(0);
    for (int id : {1, 2, 3}) bar.AddItem(id, 4, "80x20", "", 0);
    bar.Layout(200, 22);
    bar.MouseMove({5, 5}, &repaint);
    EXPECT_EQ(repaint, std::vector<int>{0});
    repaint.clear();
    bar.MouseMove({45, 5}, &repaint);
    EXPECT_EQ(repaint, (std::vector<int>{0, 2}));
    // Removing a button before the hot one keeps the same button hot.
    bar.RemoveItem(1);
    EXPECT_EQ(bar.GetHotIndex(), 1);
    EXPECT_EQ(bar.GetItem(1)->GetItemID(), 3);
    bar.RemoveItem(3);
    EXPECT_EQ(bar.GetHotIndex(), -1);
    repaint.clear();
    bar.MouseLeave(&repaint);
    EXPECT_TRUE(repaint.empty());
}

TEST_F(ToolBar, ToolNumbersStayWithTheirButtons)
{
    bar.AddItem(1, 4, "80x20", "后退", 0);
    bar.AddItem(2, 4, "80x20", "", 0);
    bar.AddItem(3, 4, "80x20", "停止", 0);
    EXPECT_EQ(bar.GetItem(0)->GetToolNumber(), 1);
    EXPECT_EQ(bar.GetItem(1)->GetToolNumber(), 0);
    EXPECT_EQ(bar.GetItem(2)->GetToolNumber(), 2);
    int removed = -1;
    ASSERT_TRUE(bar.RemoveItem(1, &removed));
    EXPECT_EQ(removed, 1);
    // A new button gets a number no other button holds.
    bar.AddItem(4, 4, "80x20", "刷新", 0);
    EXPECT_EQ(bar.GetItem(2)->GetToolNumber(), 3);
    EXPECT_EQ(bar.GetItem(1)->GetToolNumber(), 2);
}

}  // namespace
