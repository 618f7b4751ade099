// The tools' windowless controls against a window that records what they
// ask of it: the Part's edge cases of the mouse rules, the buttons, the check
// box and the bars' arithmetic. Runs on the host and again under Wine.
#include "GUIButton.h"
#include "GUIControl.h"
#include "GUIDegree.h"
#include "SkinCheck.h"
#include "SkinProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the owner window. Rather than acting, each call is written to a public field, so
// the tests can check exactly what a control asked of its window.
class CRecordingWindow : public GUI::IOwnerWindow {
public:
    // Counts every request and always reports success. The tests expect one request while the
    // pointer is tracked, and a second after a leave.
    bool RequestLeaveNotice() override
    {
        ++leaveRequests;
        return true;
    }
    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    void InvalidateArea(const RECT& rect) override { invalidated.push_back(rect); }
    void SendCommand(UINT id) override { commands.push_back(id); }

    int leaveRequests = 0;
    bool captured = false;
    std::vector<RECT> invalidated;
    std::vector<UINT> commands;
};

// A control that records what it drew and every mouse message it got.
class CProbe : public GUI::CGUIButton {
public:
    // A probe built with handles false refuses every message, even one the button handled, so the
    // container goes on to the next control.
    explicit CProbe(bool handles = true) : m_bHandles(handles) {}
    // The message is recorded before the button sees it. A control that was only asked therefore
    // shows the message too.
    bool OnMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back(msg);
        bool handled = GUI::CGUIButton::OnMouseMessage(msg, wParam, lParam);
        return m_bHandles && handled;
    }
    // Counts draws instead of painting, so OnDraw can be given a null HDC.
    void DrawControl(HDC) override { ++draws; }

    std::vector<UINT> messages;
    int draws = 0;

private:
    bool m_bHandles;
};

// Packs x into the low word and y into the high word, as mouse messages carry them. For example,
// At(20, 20) gives 0x00140014.
LPARAM At(int x, int y)
{
    return LPARAM((y << 16) | (x & 0xFFFF));
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override { container.SetOwnerWindow(&window); }
    // Feeds a message at (x, y) to the container and returns whether it was handled. The result
    // starts at 1, so a handled message must set it to 0.
    bool Mouse(UINT msg, int x, int y)
    {
        LRESULT result = 1;
        bool handled = container.OnWndMsg(msg, 0, At(x, y), &result);
        if (handled) EXPECT_EQ(result, 0);
        return handled;
    }

    CRecordingWindow window;
    GUI::CGUIControl container;
};

TEST_F(Controls, AReleaseOutsideSendsNothingAndMovingBackInSendsTheCommand)
{
    GUI::CGUIButton button;
    ASSERT_TRUE(button.Create(&container, "", RECT{10, 10, 50, 30}, true, 1005));
    EXPECT_TRUE(Mouse(WM_MOUSEMOVE, 20, 20));
    EXPECT_TRUE(button.IsHover());
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 20, 20));
    EXPECT_TRUE(window.captured);
    EXPECT_EQ(container.GetCaptureControl(), &button);
    EXPECT_EQ(container.GetPressedControl(), &button);
    // The state cell is 2 while pressed. It is 0 when the pointer leaves, and 3 for a disabled
    // control.
    EXPECT_EQ(button.StateCell(), 2);
    // Outside, the captured button alone gets the messages.
    EXPECT_TRUE(Mouse(WM_MOUSEMOVE, 200, 200));
    EXPECT_FALSE(button.IsHover());
    EXPECT_EQ(button.StateCell(), 0);
    EXPECT_TRUE(Mouse(WM_LBUTTONUP, 200, 200));
    EXPECT_TRUE(window.commands.empty());
    EXPECT_FALSE(window.captured);

    // Pressing, leaving and coming back before the release still sends the command 1005.
    Mouse(WM_LBUTTONDOWN, 20, 20);
    Mouse(WM_MOUSEMOVE, 200, 200);
    Mouse(WM_MOUSEMOVE, 21, 21);
    Mouse(WM_LBUTTONUP, 21, 21);
    EXPECT_EQ(window.commands, std::vector<UINT>{1005});
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(window.leaveRequests, 1);  // asked once while tracking
}

// Controls are asked in creation order. The passive probe is asked first but refuses. first takes
// the press at (30, 30), so second never hears it, even though it covers that point too.
TEST_F(Controls, TheFirstControlThatHandlesTheMessageWins)
{
    CProbe passive(false), first, second;
    passive.Create(&container, "", RECT{0, 0, 100, 100}, true, 1);
    first.Create(&container, "", RECT{10, 10, 60, 60}, true, 2);
    second.Create(&container, "", RECT{20, 20, 80, 80}, true, 3);
    Mouse(WM_LBUTTONDOWN, 30, 30);
    Mouse(WM_LBUTTONUP, 30, 30);
    EXPECT_EQ(window.commands, std::vector<UINT>{2});
    EXPECT_TRUE(second.messages.empty());
    EXPECT_FALSE(passive.messages.empty());  // it was asked first
    EXPECT_EQ(container.GetHoverControl(), &first);
}

// Only the visible, enabled control at (5, 5) gets the click, so the only command is 3.
TEST_F(Controls, HiddenAndDisabledControlsAreSkipped)
{
    CProbe hidden, disabled, shown;
    hidden.Create(&container, "", RECT{0, 0, 50, 50}, false, 1);
    disabled.Create(&container, "", RECT{0, 0, 50, 50}, true, 2);
    disabled.EnableControl(false);
    shown.Create(&container, "", RECT{0, 0, 50, 50}, true, 3);
    EXPECT_EQ(disabled.StateCell(), 3);
    Mouse(WM_LBUTTONDOWN, 5, 5);
    Mouse(WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(window.commands, std::vector<UINT>{3});
    EXPECT_TRUE(hidden.messages.empty());
    EXPECT_TRUE(disabled.messages.empty());
}

// A press at (300, 300) hits no control. The container reports it unhandled, clears pressed and
// hover, repaints the old control and sends it WM_MOUSELEAVE.
TEST_F(Controls, AClickOnEmptySpaceClearsThePressedControlAndTheHover)
{
    CProbe button;
    button.Create(&container, "", RECT{10, 10, 50, 30}, true, 7);
    container.SetFocusControl(&button);
    Mouse(WM_MOUSEMOVE, 20, 20);
    ASSERT_EQ(container.GetHoverControl(), &button);
    window.invalidated.clear();
    EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 300, 300));
    EXPECT_EQ(container.GetPressedControl(), nullptr);
    EXPECT_EQ(container.GetHoverControl(), nullptr);
    EXPECT_FALSE(button.IsHover());
    EXPECT_FALSE(window.invalidated.empty());  // the old pressed control repaints
    EXPECT_EQ(button.messages.back(), UINT(WM_MOUSELEAVE));
}

// The first move sends WM_MOUSEHOVER. After WM_MOUSELEAVE, which is reported unhandled, the next
// move asks the window for a new leave notice, so there are two requests.
TEST_F(Controls, LeaveForgetsTheHoverAndAsksForTheNextNotice)
{
    CProbe button;
    button.Create(&container, "", RECT{0, 0, 10, 10}, true, 1);
    Mouse(WM_MOUSEMOVE, 1, 1);
    EXPECT_EQ(button.messages.front(), UINT(WM_MOUSEHOVER));
    LRESULT result;
    EXPECT_FALSE(container.OnWndMsg(WM_MOUSELEAVE, 0, 0, &result));
    EXPECT_EQ(container.GetHoverControl(), nullptr);
    EXPECT_FALSE(button.IsHover());
    Mouse(WM_MOUSEMOVE, 2, 2);
    EXPECT_EQ(window.leaveRequests, 2);
    // Other messages are the window's.
    EXPECT_FALSE(container.OnWndMsg(WM_COMMAND, 1, 0, &result));
}

// The tick flips on a release inside the control, before the command goes out. A release at (90,
// 5) falls outside the 40 × 16 rectangle and leaves the tick as it was.
TEST_F(Controls, CheckBoxTogglesBeforeItsCommand)
{
    struct CCheckProbe : GUI::CSkinCheck {
        void DrawControl(HDC) override {}
    } check;
    ASSERT_TRUE(check.Create(&container, true, nullptr, 0, 1010));
    check.SetControlRect(RECT{0, 0, 40, 16}, false);
    EXPECT_TRUE(check.IsTicked());  // ticked from construction
    Mouse(WM_LBUTTONDOWN, 5, 5);
    Mouse(WM_LBUTTONUP, 5, 5);
    EXPECT_FALSE(check.IsTicked());
    EXPECT_EQ(window.commands, std::vector<UINT>{1010});
    Mouse(WM_LBUTTONDOWN, 5, 5);
    Mouse(WM_LBUTTONUP, 90, 5);
    EXPECT_FALSE(check.IsTicked());  // released outside: no toggle
}

// The update area {10, 0, 15, 10} only touches left's right edge at x = 10. Left still draws and
// right does not, so touching edges count as overlap.
TEST_F(Controls, DrawingMeetsTheUpdateAreaWithTouchingEdges)
{
    CProbe left, right, hidden;
    left.Create(&container, "", RECT{0, 0, 10, 10}, true, 1);
    right.Create(&container, "", RECT{20, 0, 30, 10}, true, 2);
    hidden.Create(&container, "", RECT{0, 0, 30, 10}, false, 3);
    RECT touching{10, 0, 15, 10}, client{0, 0, 100, 100};
    container.OnDraw(nullptr, &touching, &client);
    EXPECT_EQ(left.draws, 1);
    EXPECT_EQ(right.draws, 0);
    container.OnDraw(nullptr, &client, &client);
    container.OnDraw(nullptr, nullptr);
    // A full client area and a null area both draw each visible control once. That gives left 1 +
    // 2 = 3 draws and right 0 + 2 = 2, while hidden never draws.
    EXPECT_EQ(left.draws, 3);
    EXPECT_EQ(right.draws, 2);
    EXPECT_EQ(hidden.draws, 0);
    // Invalidate records the control as the redraw control, and the next OnDraw clears that
    // record.
    left.Invalidate();
    EXPECT_EQ(container.GetRedrawControl(), &left);
    container.OnDraw(nullptr, nullptr);
    EXPECT_EQ(container.GetRedrawControl(), nullptr);
}

// The button joins the container before the container has an owner window. RestoreFocus must then
// forget pressed, capture and hover alike.
TEST_F(Controls, RestoreFocusForgetsEveryMarkAndControlsOutliveTheirContainer)
{
    auto other = std::make_unique<GUI::CGUIControl>();
    CProbe button;
    button.Create(other.get(), "", RECT{0, 0, 10, 10}, true, 1);
    other->SetOwnerWindow(&window);
    LRESULT result;
    other->OnWndMsg(WM_LBUTTONDOWN, 0, At(1, 1), &result);
    other->RestoreFocus();
    EXPECT_EQ(other->GetPressedControl(), nullptr);
    EXPECT_EQ(other->GetCaptureControl(), nullptr);
    EXPECT_EQ(other->GetHoverControl(), nullptr);
    // Once the container is destroyed first, Invalidate on the surviving button must not reach it.
    other.reset();
    button.Invalidate();  // no container any more: nothing to reach
}

// A range of 0 is treated as 1, so position 5 fills all 200 pixels. Position 50 of 200 fills 50,
// and a negative position clamps to 0.
TEST(Bars, RangeZeroCountsAsOneAndPositionsAreClamped)
{
    GUI::CSkinProgress progress;
    progress.SetPos(5, 0);
    EXPECT_EQ(progress.GetRange(), 1.0f);
    EXPECT_EQ(progress.FillWidth(200), 200);
    progress.SetPos(50, 200);
    EXPECT_EQ(progress.FillWidth(200), 50);
    progress.SetPos(-3, 200);
    EXPECT_EQ(progress.FillWidth(200), 0);

    GUI::CGUIControl container;
    GUI::CGUIDegree degree;
    // The bar is 318 − 28 = 290 pixels wide. Position 250 of 1000 gives 290 × 250 / 1000 = 72.5,
    // truncated to 72, which is 25 percent. Position 5000 clamps to the full 290 and 100 percent.
    ASSERT_TRUE(degree.Create(RECT{28, 138, 318, 156}, &container));
    // Create takes no id here, and the bar is expected to report 10.
    EXPECT_EQ(degree.GetControlID(), 10u);
    EXPECT_TRUE(degree.IsVisible());
    degree.SetRange(0, 1000);
    degree.SetPos(250);
    EXPECT_EQ(degree.FilledWidth(), 72);
    EXPECT_EQ(degree.Percent(), 25);
    degree.SetPos(5000);
    EXPECT_EQ(degree.FilledWidth(), 290);
    EXPECT_EQ(degree.Percent(), 100);
    // An empty range at position 0 reports 0 percent.
    degree.SetRange(0, 0);
    degree.SetPos(0);
    EXPECT_EQ(degree.Percent(), 0);
}

}  // namespace
