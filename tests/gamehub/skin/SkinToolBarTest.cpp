// The skinned tool bar as a window: its buttons drawn in their states, the
// command sent to the parent only for a release over the pressed button, a
// press that loses the mouse, and tool tips that stay with their buttons.
#include "HangGuard.h"
#include "SkinToolBar.h"
#include "TestPictures.h"
#include "WinApp.h"
#include "WindowsX.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The parent class is registered in SetUp before each test, and the parent window created with it
// must exist before the bar, because the bar is created with the parent's handle.
constexpr const char* kParentClass = "ToolBarTestParent";
// Every colour differs from the others and from the white canvas, so one pixel read back tells
// which picture was drawn there: the background, or one of the strip's four frames in the order
// normal, hover, pressed, disabled.
const COLORREF kBack = RGB(10, 20, 30), kNormal = RGB(200, 0, 0), kHover = RGB(0, 200, 0),
               kPressed = RGB(0, 0, 200), kDisabled = RGB(90, 90, 90);

// Records each command the bar sends, with its id and the control handle, and returns true for
// every one.
class CCommandParent : public CWnd {
public:
    std::vector<std::pair<UINT, HWND>> commands;

protected:
    bool OnCommand(UINT id, UINT, HWND control) override
    {
        commands.emplace_back(id, control);
        return true;
    }
};

// The strip holds four 20x16 frames and the background picture is 8x22. SetUp builds the parent,
// the 300x22 bar inside it, and the bar's background in that order.
struct SkinToolBarTest : ::testing::Test {
    TestBmp strip{TestBmp::Strip({kNormal, kHover, kPressed, kDisabled}, 20, 16)};
    TestBmp back{TestBmp::Plain(kBack, 8, 22)};
    CCommandParent parent;
    CSkinToolBar bar;

    void SetUp() override
    {
        ASSERT_TRUE(CWnd::RegisterWndClass(kParentClass));
        ASSERT_TRUE(parent.CreateEx(0, kParentClass, "", WS_POPUP, 0, 0, 400, 100, nullptr));
        ASSERT_TRUE(bar.Create(WS_VISIBLE, {0, 0, 300, 22}, parent.m_hWnd));
        ASSERT_TRUE(bar.LoadBackImage(back.Path(), false));
        bar.SetMargins(10, 1, 0, 0);
    }
    // Only a button press carries MK_LBUTTON, and the coordinates are the bar's client
    // coordinates.
    LRESULT Mouse(UINT msg, int x, int y) { return bar.SendMessage(msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y)); }
    // A new white canvas is used for each call, and the bar prints its client area into it through
    // WM_PRINTCLIENT, so the pixel shows the bar's current state without the window ever being
    // shown.
    COLORREF DrawnAt(int x, int y)
    {
        Canvas canvas(300, 22, RGB(255, 255, 255));
        bar.SendMessage(WM_PRINTCLIENT, WPARAM(canvas.Hdc()), PRF_CLIENT);
        return canvas.At(x, y);
    }
    // The control handles are dropped so that each case compares ids only.
    std::vector<UINT> Commands() const
    {
        std::vector<UINT> ids;
        for (auto& [id, control] : parent.commands) ids.push_back(id);
        return ids;
    }
};

TEST_F(SkinToolBarTest, ButtonsDrawTheirStatesOverTheBackground)
{
    // Buttons 20 wide from x 10, 15 apart: 10-30, 45-65, 80-100.
    EXPECT_EQ(bar.AddToolItem(1130, 4, strip.Path(), "后退", 0x08), 0);
    EXPECT_EQ(bar.AddToolItem(1133, 4, strip.Path(), "前进", 0x08), 1);
    EXPECT_EQ(bar.AddToolItem(1134, 4, strip.Path(), "停止", 0x08), 2);
    // A refused duplicate id also returns 0, so only the count of 3 tells the refusal apart from a
    // first index.
    EXPECT_EQ(bar.AddToolItem(1134, 4, strip.Path(), "", 0), 0);  // refused
    EXPECT_EQ(bar.GetItemCount(), 3);
    RECT rect{};
    ASSERT_TRUE(bar.GetItemRect(1, rect));
    // Item 1 starts at the left margin plus one button and one gap, 10 + 20 + 15 = 45, and ends at
    // 65. It runs from the top margin 1 down to 1 + 16 = 17.
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<LONG>{45, 1, 65, 17}));

    EXPECT_EQ(DrawnAt(50, 5), kNormal);
    // At x 35 the point lies in the gap between buttons 0 and 1, so the background shows.
    EXPECT_EQ(DrawnAt(35, 5), kBack);
    Mouse(WM_MOUSEMOVE, 50, 5);
    EXPECT_EQ(DrawnAt(50, 5), kHover);
    Mouse(WM_LBUTTONDOWN, 50, 5);
    EXPECT_EQ(DrawnAt(50, 5), kPressed);
    Mouse(WM_LBUTTONUP, 50, 5);
    // After the release the pointer is still over the button, so the button goes back to hover,
    // not to normal.
    EXPECT_EQ(DrawnAt(50, 5), kHover);
    EXPECT_TRUE(bar.EnableToolItem(1130, false));
    EXPECT_EQ(DrawnAt(15, 5), kDisabled);
    EXPECT_TRUE(bar.ShowToolItem(1134, false));
    // A hidden button leaves the background where it stood.
    EXPECT_EQ(DrawnAt(85, 5), kBack);

    // From the right, after the bar grows.
    bar.SetMargins(0, 1, 4, 0);
    bar.SetAlignMode(TOOL_ALIGN_RIGHT);
    bar.MoveWindow(0, 0, 320, 22);
    ASSERT_TRUE(bar.GetItemRect(0, rect));
    // Item 0 ends up at the right edge: 320 - 4 right margin - 20 width = 296.
    EXPECT_EQ(rect.left, 296);

    // Missing ids and indexes change nothing.
    EXPECT_FALSE(bar.RemoveToolItem(4711));
    EXPECT_FALSE(bar.EnableToolItem(4711, true));
    EXPECT_FALSE(bar.ShowToolItem(4711, true));
    EXPECT_FALSE(bar.GetItemRect(3, rect));
    EXPECT_FALSE(bar.SetItemData(-1, 5));
    EXPECT_EQ(bar.GetItemData(9), 0);
    EXPECT_TRUE(bar.SetItemData(2, 5));
    EXPECT_EQ(bar.GetItemData(2), 5);
    // With true the lookup is by command id, and without it by index, so id 1133 and index 1 give
    // the same item.
    EXPECT_EQ(bar.GetToolItem(1133, true), bar.GetToolItem(1));
    EXPECT_EQ(bar.GetToolItem(4711, true), nullptr);
}

TEST_F(SkinToolBarTest, TheCommandGoesOutOnlyForAReleaseOverThePressedButton)
{
    bar.AddToolItem(1130, 4, strip.Path(), "", 0);  // 10-30
    bar.AddToolItem(1133, 4, strip.Path(), "", 0);  // 45-65
    bar.EnableToolItem(1133, false);
    struct Case {
        const char* what;
        POINT press, release;
        std::vector<UINT> commands;
    } cases[] = {
        {"released over it", {15, 5}, {20, 8}, {1130}},
        {"released beside it", {15, 5}, {35, 5}, {}},
        {"released over another button", {15, 5}, {50, 5}, {}},
        {"a disabled button still answers", {50, 5}, {50, 5}, {1133}},
        {"pressed beside every button", {35, 5}, {15, 5}, {}},
    };
    // The pointer always passes through (200,20), far from every button, so the command depends
    // only on where the press and the release happen.
    for (const Case& c : cases) {
        parent.commands.clear();
        Mouse(WM_LBUTTONDOWN, c.press.x, c.press.y);
        Mouse(WM_MOUSEMOVE, 200, 20);
        Mouse(WM_LBUTTONUP, c.release.x, c.release.y);
        EXPECT_EQ(Commands(), c.commands) << c.what;
        // The bar must give up the mouse after each release, whether or not a command was sent.
        EXPECT_NE(GetCapture(), bar.m_hWnd) << c.what;
    }
    // Sent with the bar as the control.
    Mouse(WM_LBUTTONDOWN, 15, 5);
    Mouse(WM_LBUTTONUP, 15, 5);
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0].second, bar.m_hWnd);
}

TEST_F(SkinToolBarTest, APressThatLosesTheMouseEndsWithoutACommand)
{
    bar.AddToolItem(1130, 4, strip.Path(), "", 0);
    CCommandParent other;
    ASSERT_TRUE(other.CreateEx(0, kParentClass, "", WS_POPUP, 0, 0, 10, 10, nullptr));
    {
        CHangGuard guard("the tool bar's press", 10000);
        Mouse(WM_LBUTTONDOWN, 15, 5);
    }
    // A press makes the bar hold the mouse capture and draw the pressed frame.
    EXPECT_EQ(GetCapture(), bar.m_hWnd);
    EXPECT_EQ(DrawnAt(15, 5), kPressed);
    // Another window takes the mouse (a menu, a dialog, a drag elsewhere).
    SetCapture(other.m_hWnd);
    EXPECT_NE(DrawnAt(15, 5), kPressed);
    Mouse(WM_LBUTTONUP, 15, 5);
    EXPECT_TRUE(parent.commands.empty());
    // This hands the mouse back so that the other window does not keep the capture into the rest
    // of the test.
    ReleaseCapture();

    // The bar works as before afterwards.
    Mouse(WM_LBUTTONDOWN, 15, 5);
    Mouse(WM_LBUTTONUP, 15, 5);
    EXPECT_EQ(Commands(), std::vector<UINT>{1130});
}

// The tip registered for a button: its rectangle and whether it exists.
struct ToolState {
    bool exists;
    RECT rect;
};

// Queries the bar's tip control for the tool with this number, owned by the bar's window. The
// rectangle is only meaningful when exists is true.
ToolState ToolOf(const CSkinToolBar& bar, int number)
{
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = bar.m_hWnd;
    tool.uId = UINT_PTR(number);
    bool exists = bar.GetToolTip().GetToolInfo(&tool);
    return {exists, tool.rect};
}

// Moves the real cursor to the point in screen coordinates, then sends the bar the text request as
// if it came from its tip control. A null text is returned as an empty string.
std::string TipTextAt(CSkinToolBar& bar, POINT point)
{
    ClientToScreen(bar.m_hWnd, &point);
    SetCursorPos(point.x, point.y);
    NMTTDISPINFOA info{};
    info.hdr = {bar.GetToolTip().m_hWnd, 0, TTN_GETDISPINFOA};
    bar.SendMessage(WM_NOTIFY, 0, LPARAM(&info));
    return info.lpszText != nullptr ? info.lpszText : "";
}

// Only buttons with text get a tip, numbered 1, 2, 3 here. After tip 1 is removed, tips 2 and 3
// keep their numbers and rectangles, and the next tip gets 4. Reusing the count + 1 would have
// given 3, which would collide.
TEST_F(SkinToolBarTest, TipsStayWithTheirButtonsAfterARemoval)
{
    bar.AddToolItem(1130, 4, strip.Path(), "后退", 0);  // tool 1
    bar.AddToolItem(1133, 4, strip.Path(), "", 0);      // no tip
    bar.AddToolItem(1134, 4, strip.Path(), "停止", 0);  // tool 2
    bar.AddToolItem(1131, 4, strip.Path(), "刷新", 0);  // tool 3
    EXPECT_EQ(bar.GetToolTip().GetToolCount(), 3);
    ASSERT_TRUE(bar.RemoveToolItem(1130));
    EXPECT_EQ(bar.GetToolTip().GetToolCount(), 2);
    EXPECT_FALSE(ToolOf(bar, 1).exists);
    for (int id : {1134, 1131}) {
        const CToolItem* item = bar.GetToolItem(id, true);
        ToolState tool = ToolOf(bar, item->GetToolNumber());
        ASSERT_TRUE(tool.exists) << id;
        EXPECT_TRUE(EqualRect(&tool.rect, &item->GetItemRect())) << id;
    }
    // A new button's tip takes a number of its own.
    bar.AddToolItem(1132, 4, strip.Path(), "主页", 0);
    EXPECT_EQ(bar.GetToolItem(1132, true)->GetToolNumber(), 4);

    // The text asked for is the tip of the button under the pointer.
    bar.ShowWindow(SW_SHOWNA);
    parent.ShowWindow(SW_SHOWNA);
    RECT stop = bar.GetToolItem(1134, true)->GetItemRect();
    EXPECT_EQ(TipTextAt(bar, {stop.left + 2, stop.top + 2}), "停止");
    RECT plain = bar.GetToolItem(1133, true)->GetItemRect();
    EXPECT_EQ(TipTextAt(bar, {plain.left + 2, plain.top + 2}), "");
}

}  // namespace
