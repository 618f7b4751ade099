// element's controls that the main frame carries: the tabs of its tab bar
// (face, text, selection, hiding, the close box's notification) and its
// maximise button as a check box, on the host's press and hover handling.
#include "CTLButton.h"
#include "CTLTabButton.h"
#include "GUIControl.h"
#include "TestPictures.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr const char* kControlsHostClass = "FrameControlsTestWnd";

class CHostWnd : public CWnd {
public:
    CGUIControl host;
    std::vector<std::pair<UINT, UINT>> commands;  // id, code

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (host.OnWndMsg(msg, wParam, lParam, &result)) return result;
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    bool OnCommand(UINT id, UINT code, HWND) override
    {
        commands.emplace_back(id, code);
        return true;
    }
};

struct FrameControls : ::testing::Test {
    CHostWnd wnd;
    void SetUp() override
    {
        ASSERT_TRUE(CWnd::RegisterWndClass(kControlsHostClass));
        ASSERT_TRUE(wnd.CreateEx(0, kControlsHostClass, "", WS_POPUP, 0, 0, 300, 100, nullptr));
        ASSERT_TRUE(wnd.host.SetWindowHandle(wnd.m_hWnd));
    }
    void Mouse(UINT msg, int x, int y) { wnd.SendMessage(msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y)); }
    void Click(int x, int y)
    {
        Mouse(WM_LBUTTONDOWN, x, y);
        Mouse(WM_LBUTTONUP, x, y);
    }
    COLORREF DrawnAt(int x, int y)
    {
        Canvas canvas(300, 100, RGB(1, 2, 3));
        wnd.host.OnDraw(canvas.Hdc(), nullptr);
        return canvas.At(x, y);
    }
};

// Faces: each part three cells of 5 × 25 (normal, hover, selected).
const COLORREF kLeft[] = {RGB(200, 0, 0), RGB(210, 0, 0), RGB(220, 0, 0)};
const COLORREF kMiddle[] = {RGB(0, 200, 0), RGB(0, 210, 0), RGB(0, 220, 0)};
const COLORREF kRight[] = {RGB(0, 0, 200), RGB(0, 0, 210), RGB(0, 0, 220)};
const COLORREF kClose[] = {RGB(90, 90, 0), RGB(120, 120, 0), RGB(150, 150, 0)};

TEST_F(FrameControls, TabsDrawTheirFaceAndReportClicksAndCloses)
{
    TestBmp left(TestBmp::Strip({kLeft[0], kLeft[1], kLeft[2]}, 5, 25));
    TestBmp middle(TestBmp::Strip({kMiddle[0], kMiddle[1], kMiddle[2]}, 5, 25));
    TestBmp right(TestBmp::Strip({kRight[0], kRight[1], kRight[2]}, 5, 25));
    TestBmp close(TestBmp::Strip({kClose[0], kClose[1], kClose[2]}, 10, 10));

    // The plaza's tab and a room's, side by side as the frame lays them out.
    CCTLTabButton plaza, room;
    ASSERT_TRUE(plaza.Create(&wnd.host, "游戏大厅", {10, 20, 100, 45}, true, 1009));
    ASSERT_TRUE(room.Create(&wnd.host, "", {99, 20, 189, 45}, false, 800));
    for (CCTLTabButton* tab : {&plaza, &room}) {
        ASSERT_TRUE(tab->SetTabImages(left.Path(), middle.Path(), right.Path()));
        ASSERT_TRUE(tab->SetCloseImage(close.Path()));
    }
    EXPECT_FALSE(plaza.SetTabImages(left.Path(), "Z:\\no\\such.bmp", right.Path()));
    room.ShowCloseButton(true);
    plaza.SetSelected(true);

    // Selected face; the middle stretched to the right end; nothing of the hidden tab.
    EXPECT_EQ(DrawnAt(11, 22), kLeft[2]);
    EXPECT_EQ(DrawnAt(50, 22), kMiddle[2]);
    EXPECT_EQ(DrawnAt(97, 22), kRight[2]);
    EXPECT_EQ(DrawnAt(150, 22), RGB(1, 2, 3));
    Click(150, 30);
    EXPECT_TRUE(wnd.commands.empty());

    room.ShowControl(true);
    room.SetText("斗地主");
    EXPECT_EQ(DrawnAt(110, 22), kMiddle[0]);
    Mouse(WM_MOUSEMOVE, 110, 30);
    EXPECT_EQ(DrawnAt(110, 22), kMiddle[1]);
    RECT box = room.GetCloseRect();
    EXPECT_EQ(box.right, 189 - 5);
    EXPECT_EQ(box.bottom - box.top, 10);
    EXPECT_EQ(DrawnAt(box.left + 1, box.top + 1), kClose[0]);
    Mouse(WM_MOUSEMOVE, box.left + 1, box.top + 1);
    EXPECT_EQ(DrawnAt(box.left + 1, box.top + 1), kClose[1]);
    Mouse(WM_LBUTTONDOWN, box.left + 1, box.top + 1);
    EXPECT_EQ(DrawnAt(box.left + 1, box.top + 1), kClose[2]);
    Mouse(WM_LBUTTONUP, box.left + 1, box.top + 1);
    // The text draws between the ends, apart from the close box.
    int inked = 0;
    {
        Canvas canvas(300, 100, RGB(1, 2, 3));
        wnd.host.OnDraw(canvas.Hdc(), nullptr);
        for (int x = 105; x < box.left; ++x)
            for (int y = 22; y < 43; ++y) inked += canvas.At(x, y) != kMiddle[0] && canvas.At(x, y) != kMiddle[1];
    }
    EXPECT_GT(inked, 10);

    struct Case {
        const char* what;
        POINT press, release;
        std::vector<std::pair<UINT, UINT>> commands;
    } cases[] = {
        {"a click on the tab", {120, 30}, {121, 31}, {{800, BN_CLICKED}}},
        {"a click on the selected tab", {50, 30}, {50, 30}, {{1009, BN_CLICKED}}},
        {"a click on the close box", {box.left + 2, box.top + 2}, {box.left + 3, box.top + 3}, {{800, TAB_NOTIFY_CLOSE}}},
        {"pressed on the box, released on the tab", {box.left + 2, box.top + 2}, {120, 30}, {}},
        {"pressed on the tab, released on the box", {120, 30}, {box.left + 2, box.top + 2}, {}},
        {"released outside", {120, 30}, {250, 80}, {}},
    };
    for (const Case& c : cases) {
        wnd.commands.clear();
        Mouse(WM_LBUTTONDOWN, c.press.x, c.press.y);
        Mouse(WM_LBUTTONUP, c.release.x, c.release.y);
        EXPECT_EQ(wnd.commands, c.commands) << c.what;
    }
    // The plaza's tab has no close box.
    RECT none = plaza.GetCloseRect();
    EXPECT_TRUE(IsRectEmpty(&none));
}

TEST_F(FrameControls, TheMaximiseButtonShowsItsTick)
{
    // Eight cells: normal, hover, pressed, disabled, then the same ticked.
    std::vector<COLORREF> cells;
    for (int i = 0; i < 8; ++i) cells.push_back(RGB(20 * i + 10, 100, 0));
    TestBmp strip(TestBmp::Strip(cells, 41, 18));
    CCTLButton maximise;
    ASSERT_TRUE(maximise.Create(&wnd.host, "", {100, 0, 100, 0}, true, 1001));
    maximise.SetCheckBox(true);
    ASSERT_TRUE(maximise.SetButtonImage(strip.Path()));
    EXPECT_EQ(maximise.GetControlRect().right, 141);
    EXPECT_EQ(DrawnAt(110, 5), cells[0]);

    Mouse(WM_MOUSEMOVE, 110, 5);
    EXPECT_EQ(DrawnAt(110, 5), cells[1]);
    Mouse(WM_LBUTTONDOWN, 110, 5);
    EXPECT_EQ(DrawnAt(110, 5), cells[2]);
    EXPECT_FALSE(maximise.GetCheck());
    Mouse(WM_LBUTTONUP, 110, 5);
    EXPECT_TRUE(maximise.GetCheck());
    EXPECT_EQ(DrawnAt(110, 5), cells[5]);
    EXPECT_EQ(wnd.commands, (std::vector<std::pair<UINT, UINT>>{{1001, BN_CLICKED}}));

    // Released elsewhere: no tick change, no command.
    Mouse(WM_LBUTTONDOWN, 110, 5);
    EXPECT_EQ(DrawnAt(110, 5), cells[6]);
    Mouse(WM_LBUTTONUP, 200, 50);
    EXPECT_TRUE(maximise.GetCheck());
    EXPECT_EQ(wnd.commands.size(), 1u);

    // The frame sets the tick itself (a double click on its caption) without a command.
    maximise.SetCheck(false);
    EXPECT_EQ(DrawnAt(110, 5), cells[0]);
    maximise.EnableControl(false);
    EXPECT_EQ(DrawnAt(110, 5), cells[3]);
    maximise.SetCheck(true);
    EXPECT_EQ(DrawnAt(110, 5), cells[7]);
    EXPECT_EQ(wnd.commands.size(), 1u);

    // An ordinary button keeps its four cells.
    CCTLButton minimise;
    ASSERT_TRUE(minimise.Create(&wnd.host, "", {10, 0, 10, 0}, true, 1000));
    ASSERT_TRUE(minimise.SetButtonImage(strip.Path()));
    EXPECT_EQ(minimise.GetControlRect().right, 10 + 82);
}

}  // namespace
