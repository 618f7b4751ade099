// The status window under Wine: created over the main window for an owner,
// hidden only by its owner or by nobody, its animation and its cancel timer
// driven by sent ticks, Escape and the time-out telling the owner, and the
// attemper's operations over it.
#include "Bitmap.h"
#include "GlobalAttemper.h"
#include "ShellFiles.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "TempFolder.h"
#include "TestPictures.h"
#include "TransitDlg.h"
#include "WaitFor.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The one window class registered in SetUp; both the main frame and the two owner children are
// created with it.
constexpr const char* kTransitHostClass = "TransitDlgTestWnd";
// The plain colour of the fake status background. The picture test compares pixels to it exactly,
// and it uses its red and green channels as the floor a text stroke must rise above.
const COLORREF kStatusBack = RGB(18, 92, 170);

// A window that counts the cancel commands it receives.
class COwnerWnd : public CWnd {
public:
    // Counts cancel commands. These arrive posted, so the tests read it only after Pump.
    int cancels = 0;

protected:
    // Only IDM_TRANSIT_CANCEL is counted. Returning true reports every command as handled,
    // whatever its id.
    bool OnCommand(UINT id, UINT, HWND) override
    {
        if (id == IDM_TRANSIT_CANCEL) ++cancels;
        return true;
    }
};

// Every test gets a fresh temp folder, fresh bitmaps, a fresh frame and fresh owners. Members are
// destroyed in reverse order of declaration, so status, declared last, goes before the windows it
// sits over.
struct TransitDlgTest : ::testing::Test {
    TempFolder folder;
    std::unique_ptr<TestBmp> back, loading;
    CWnd frame;
    COwnerWnd first, second;
    CTransitDlg status;

    // The skin files are written and the resource directory is set before any ShowStatus can load
    // them. The main window is set so the status window has something to centre over.
    void SetUp() override
    {
        ASSERT_TRUE(InitSkinUi(SKINUI_LEVEL));
        std::string res = folder.File("res");
        ASSERT_TRUE(CreateFolders(res + "\\MainWnd\\Status"));
        // The 320x84 background fixes the status window's size, which the first test asserts.
        back = std::make_unique<TestBmp>(TestBmp::Plain(kStatusBack, 320, 84), res + "\\MainWnd\\Status\\status_dialog.png");
        std::vector<COLORREF> frames;
        // Fourteen 40-pixel frames whose red channel is 100 + 10*i. The fourth frame (i = 3) is
        // therefore RGB(130, 20, 30), the colour the picture test expects.
        for (int i = 0; i < 14; ++i) frames.push_back(RGB(100 + i * 10, 20, 30));
        loading = std::make_unique<TestBmp>(TestBmp::Strip(frames, 40, 40), res + "\\MainWnd\\Status\\loading.png");
        CSkinAttribute::SetResourceDirectory(res.c_str());

        ASSERT_TRUE(CWnd::RegisterWndClass(kTransitHostClass));
        // The frame sits at (100, 50) and is 800x600. A 320x84 status window centred over it lands
        // at left 100 + 240 = 340 and top 50 + 258 = 308.
        ASSERT_TRUE(frame.CreateEx(0, kTransitHostClass, "", WS_POPUP, 100, 50, 800, 600, nullptr));
        // SW_SHOWNA makes the frame visible without activating it.
        frame.ShowWindow(SW_SHOWNA);
        CWinApp::SetMainWnd(&frame);
        // The two owners are distinct child windows, so tests can tell which owner a show, hide or
        // cancel belongs to.
        for (COwnerWnd* owner : {&first, &second})
            ASSERT_TRUE(owner->CreateEx(0, kTransitHostClass, "", WS_CHILD, 0, 0, 10, 10, frame.m_hWnd));
    }
    // Clears the main window before the fixture destroys the frame, so no later test finds a
    // pointer to a dead window.
    void TearDown() override { CWinApp::SetMainWnd(nullptr); }

    // Lets posted commands arrive.
    void Pump() { CWinApp::PumpWaitingMessages(); }
    // Whether a timer of the window is set; finding it removes it.
    bool TakeTimer(UINT_PTR id) { return KillTimer(status.m_hWnd, id) != FALSE; }
};

TEST_F(TransitDlgTest, ItBelongsToItsOwnerAndSitsOverTheMainWindow)
{
    status.ShowStatus(first.m_hWnd, "正在连接房间请稍候...");
    ASSERT_TRUE(status.IsWindow());
    EXPECT_TRUE(IsWindowVisible(status.m_hWnd));
    LONG_PTR exStyle = GetWindowLongPtrA(status.m_hWnd, GWL_EXSTYLE);
    // Masking keeps only the two bits under test: both must be set, and any other extended style
    // is ignored.
    EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TOPMOST), WS_EX_LAYERED | WS_EX_TOPMOST);
    RECT rect = status.GetWindowRect();
    EXPECT_EQ(rect.right - rect.left, 320);
    EXPECT_EQ(rect.bottom - rect.top, 84);
    EXPECT_EQ(rect.left, 100 + (800 - 320) / 2);
    EXPECT_EQ(rect.top, 50 + (600 - 84) / 2);
    // The cancel button is there but never shown.
    HWND cancel = status.GetDlgItem(1029);
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(IsWindowVisible(cancel));

    // The handle is kept to show that a second show by the same owner reuses the window, and to
    // check that the hide destroys it.
    HWND window = status.m_hWnd;
    status.ShowStatus(first.m_hWnd, "正在验证用户登录信息...");
    EXPECT_EQ(status.m_hWnd, window);
    EXPECT_EQ(status.GetStatus().GetText(), "正在验证用户登录信息...");

    // A hide by a window that is not the owner returns false and leaves the status window alive.
    EXPECT_FALSE(status.HideStatus(second.m_hWnd));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(status.HideStatus(first.m_hWnd));
    EXPECT_FALSE(IsWindow(window));

    status.ShowStatus(second.m_hWnd, "正在下载服务信息...");
    // A null owner hides whatever is shown. It also returns true when nothing is shown at all.
    EXPECT_TRUE(status.HideStatus(nullptr));
    EXPECT_FALSE(status.IsWindow());
    EXPECT_TRUE(status.HideStatus(nullptr));  // nothing to hide
}

TEST_F(TransitDlgTest, TicksAnimateAndTheTimeOutCancelsOnce)
{
    status.ShowStatus(first.m_hWnd, "正在连接房间请稍候...");
    std::vector<int> offsets;
    // Timer 1 drives the animation, and each tick moves the frame offset by one 40-pixel frame.
    // After 13 ticks the offset is 13*40 = 520; the 14th tick wraps it to 0.
    for (int i = 0; i < 15; ++i) {
        status.SendMessage(WM_TIMER, 1);
        offsets.push_back(status.GetStatus().GetFrameOffset());
    }
    EXPECT_EQ(offsets.front(), 40);
    EXPECT_EQ(offsets[12], 520);
    EXPECT_EQ(offsets[13], 0);

    // Timer 2 is the cancel time-out. Its command to the owner is posted, so Pump must run before
    // the counts are read.
    status.SendMessage(WM_TIMER, 2);
    Pump();
    EXPECT_EQ(first.cancels, 1);
    EXPECT_EQ(second.cancels, 0);
    // TakeTimer kills a timer when it finds one, so these checks also clear the animation timer.
    EXPECT_FALSE(TakeTimer(2));  // stopped: it fires once
    EXPECT_TRUE(TakeTimer(1));   // the animation goes on
    // The owner decides: the window stays until it is hidden.
    EXPECT_TRUE(status.IsWindow());
}

TEST_F(TransitDlgTest, ANewOwnerGetsItsFullTimeTheSameOwnerKeepsTheOneTimer)
{
    status.ShowStatus(first.m_hWnd, "正在连接房间请稍候...");
    // The first show starts the cancel timer; TakeTimer removes it here so that any restart can be
    // seen.
    EXPECT_TRUE(TakeTimer(2));
    status.ShowStatus(first.m_hWnd, "正在验证用户登录信息...");
    // The same owner with a new text does not start the timer again.
    EXPECT_FALSE(TakeTimer(2));
    status.ShowStatus(second.m_hWnd, "正在连接房间请稍候...");
    // A change of owner starts a new full time-out.
    EXPECT_TRUE(TakeTimer(2));
    // After the owner change the time-out goes only to the second owner.
    status.SendMessage(WM_TIMER, 2);
    Pump();
    EXPECT_EQ(first.cancels, 0);
    EXPECT_EQ(second.cancels, 1);
}

TEST_F(TransitDlgTest, EscapeAndTheCancelButtonTellTheOwner)
{
    status.ShowStatus(first.m_hWnd, "正在连接房间请稍候...");
    // The aggregate fills hwnd, message, wParam, lParam, time and pt, in that order.
    MSG escape{status.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    // Escape goes through the application's dispatch as a key-down to the status window, not as a
    // direct send.
    CWinApp::Dispatch(escape);
    Pump();
    EXPECT_EQ(first.cancels, 1);
    EXPECT_TRUE(status.IsWindow());
    // A real button click is imitated with BN_CLICKED and the control's handle in lParam.
    status.SendMessage(WM_COMMAND, MAKEWPARAM(1029, BN_CLICKED), LPARAM(status.GetDlgItem(1029)));
    Pump();
    EXPECT_EQ(first.cancels, 2);
    // An owner that is gone is told nothing.
    status.ShowStatus(second.m_hWnd, "");
    second.DestroyWindow();
    status.NotifyCancel();
    Pump();
    EXPECT_EQ(first.cancels, 2);
}

TEST_F(TransitDlgTest, ThePictureHoldsTheBackgroundTheFrameAndTheText)
{
    status.ShowStatus(first.m_hWnd, "正在下载服务信息...");
    // Three ticks move the offset to 120, the fourth frame of the strip.
    for (int i = 0; i < 3; ++i) status.SendMessage(WM_TIMER, 1);
    CBitmap image;
    ASSERT_TRUE(status.ComposeImage(image));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, image.GetSafeHandle());
    // (5, 5) lies outside both the animation frame and the text box, so it shows the background.
    EXPECT_EQ(GetPixel(dc, 5, 5), kStatusBack);
    // The frame is drawn with its corner at (26, 22); (46, 42) is the centre of the 40x40 cell.
    EXPECT_EQ(GetPixel(dc, 26 + 20, 22 + 20), RGB(130, 20, 30));  // the fourth frame
    // x = 67 is just right of the frame's last column, 26 + 40 - 1 = 65.
    EXPECT_EQ(GetPixel(dc, 26 + 41, 22 + 20), kStatusBack);
    // White strokes, whole or blended into the background.
    int white = 0, other = 0;
    // Scans everything right of x = 70. Any pixel that differs from the background must lie in the
    // text box (x >= 100, 35 <= y < 50) and be brighter in red and green, or it counts as a stray.
    for (int y = 0; y < 84; ++y)
        for (int x = 70; x < 320; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            bool inBox = x >= 100 && y >= 35 && y < 50;
            if (c == kStatusBack) continue;
            if (inBox && GetRValue(c) > GetRValue(kStatusBack) && GetGValue(c) > GetGValue(kStatusBack)) ++white;
            else ++other;
        }
    // At least 40 bright pixels show that text was actually drawn.
    EXPECT_GT(white, 40);
    EXPECT_EQ(other, 0);
    // The original bitmap is selected back before the DC is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST_F(TransitDlgTest, TheAttemperShowsHidesAndCancelsThroughIt)
{
    CGlobalAttemper attemper;
    attemper.ShowTransitStatus(first.m_hWnd, "正在连接房间请稍候...");
    attemper.CancelTransit();
    Pump();
    EXPECT_EQ(first.cancels, 1);
    // A hide by a window that is not the owner changes nothing, so the next cancel still reaches
    // the first owner.
    attemper.HideTransitStatus(second.m_hWnd);
    attemper.CancelTransit();
    Pump();
    EXPECT_EQ(first.cancels, 2);
    // After a real hide, CancelTransit has no owner to tell.
    attemper.HideTransitStatus(first.m_hWnd);
    attemper.CancelTransit();
    Pump();
    EXPECT_EQ(first.cancels, 2);
}

}  // namespace
