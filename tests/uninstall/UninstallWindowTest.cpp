// The progress window under Wine: its class, place and title, its art, the
// bar that follows WM_RESOLVE_PROGRESS and the end of its loop.
#include "InstallNames.h"
#include "TestPictures.h"
#include "UninstallWindow.h"
#include "WaitFor.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const COLORREF kBar = RGB(49, 106, 197);

// The window's picture as the window paints it.
class CPicture {
public:
    explicit CPicture(const CUninstallWindow& window)
        : m_canvas(CUninstallWindow::kWidth, CUninstallWindow::kHeight, RGB(255, 0, 255))
    {
        window.Paint(m_canvas.Hdc());
    }
    COLORREF At(int x, int y) const { return m_canvas.At(x, y); }
    // The first column from the bar's left edge that is not the bar colour.
    int BarEnd(int y) const
    {
        int x = 6;
        while (x < CUninstallWindow::kWidth && At(x, y) == kBar) ++x;
        return x;
    }

private:
    Canvas m_canvas;
};

class UninstallWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_window.Create(GetModuleHandleA(nullptr)), UninstallError::None);
        ASSERT_EQ(m_window.LoadArt(), UninstallError::None);
    }
    CUninstallWindow m_window;
};

TEST_F(UninstallWindow, IsAVisiblePopupOfItsClassCentredOnTheScreen)
{
    HWND window = m_window.Handle();
    char name[64] = {}, title[64] = {};
    GetClassNameA(window, name, sizeof(name));
    GetWindowTextA(window, title, sizeof(title));
    EXPECT_STREQ(name, kUninstallWindowClass);
    EXPECT_STREQ(title, "uninstall");
    EXPECT_EQ(GetClassLongA(window, GCL_STYLE), 0x4Bu);
    EXPECT_NE(GetClassLongPtrA(window, GCLP_HICON), 0);
    EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), 0);
    LONG style = GetWindowLongA(window, GWL_STYLE), exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 380);
    EXPECT_EQ(rect.bottom - rect.top, 50);
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 380) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 50) / 2);
}

TEST_F(UninstallWindow, PaintsItsBitmapTextAndAnEmptyBar)
{
    CPicture picture(m_window);
    // The bitmap's frame in the login window's dark blue, its blue band on
    // top and its light ground below (rows and channels the right way).
    EXPECT_EQ(picture.At(0, 0), RGB(18, 92, 170));
    COLORREF band = picture.At(100, 1), ground = picture.At(100, 47);
    EXPECT_GT(GetBValue(band), GetRValue(band) + 80);
    EXPECT_GT(GetRValue(ground), 220);
    EXPECT_EQ(picture.BarEnd(34), 6);
    // The text, smoothed grey on the light ground, at the upper left.
    int inked = 0;
    for (int y = 6; y < 22; ++y)
        for (int x = 4; x < 150; ++x) inked += GetGValue(picture.At(x, y)) < 200;
    EXPECT_GT(inked, 100);
}

TEST_F(UninstallWindow, BarFollowsTheWorkersProgress)
{
    const struct {
        WPARAM done;
        LPARAM count;
        int barEnd;  // 6 + done / count x 368, done at most count, count 0 as 1
    } cases[] = {
        {0, 8, 6}, {3, 6, 190}, {6, 6, 374}, {9, 6, 374}, {1, 3, 128}, {5, 0, 6},
    };
    for (const auto& c : cases) {
        SendMessageA(m_window.Handle(), WM_RESOLVE_PROGRESS, c.done, c.count);
        CPicture picture(m_window);
        EXPECT_EQ(picture.BarEnd(24), c.barEnd) << c.done << " of " << c.count;
        EXPECT_EQ(picture.BarEnd(43), c.barEnd) << c.done << " of " << c.count;
        EXPECT_NE(picture.At(c.barEnd - 1, 44), kBar) << "the bar ends at y 44";
    }
}

TEST_F(UninstallWindow, FinishHidesTheWindowAndEndsTheLoop)
{
    PostMessageA(m_window.Handle(), WM_RESOLVE_FINISH, 0, 0);
    // Should the loop not end, the test ends it and fails.
    bool timedOut = false;
    DeferredAction guard(10000, [&] {
        timedOut = true;
        PostQuitMessage(0);
    });
    DWORD start = GetTickCount();
    m_window.RunMessageLoop();
    EXPECT_FALSE(timedOut);
    EXPECT_LT(GetTickCount() - start, CUninstallWindow::kNoticeMs);
    EXPECT_FALSE(IsWindowVisible(m_window.Handle()));
}

// A walk that left entries: the advice replaces the text, the bar is full,
// and the window stays that long before the loop ends.
TEST_F(UninstallWindow, AnUnfinishedWalkShowsTheAdviceBeforeTheLoopEnds)
{
    // The end of an earlier window of this thread left its quit behind.
    MSG pending;
    while (PeekMessageA(&pending, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    CPicture before(m_window);
    SendMessageA(m_window.Handle(), WM_RESOLVE_PROGRESS, 1, 4);
    SendMessageA(m_window.Handle(), WM_RESOLVE_FINISH, 1, 0);
    CPicture during(m_window);
    EXPECT_TRUE(IsWindowVisible(m_window.Handle()));
    EXPECT_EQ(during.BarEnd(34), 374);
    // The advice, 15 characters, runs past the usual text, 8 characters.
    auto rightmostInk = [](const CPicture& picture) {
        int rightmost = 0;
        for (int y = 6; y < 22; ++y)
            for (int x = 4; x < 376; ++x)
                if (GetGValue(picture.At(x, y)) < 200) rightmost = std::max(rightmost, x);
        return rightmost;
    };
    EXPECT_LT(rightmostInk(before), 120);
    EXPECT_GT(rightmostInk(during), 140);

    bool timedOut = false;
    DeferredAction guard(CUninstallWindow::kNoticeMs + 10000, [&] {
        timedOut = true;
        PostQuitMessage(0);
    });
    DWORD start = GetTickCount();
    m_window.RunMessageLoop();
    EXPECT_FALSE(timedOut);
    EXPECT_GE(GetTickCount() - start + 500, CUninstallWindow::kNoticeMs);
    EXPECT_FALSE(IsWindowVisible(m_window.Handle()));
}

}  // namespace
