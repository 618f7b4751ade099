// The installer's message dialog under Wine: what each way out answers, its
// text, its place over its owner and its cut corners.
#include "ResignDlg.h"
#include "SetupkitIds.h"
#include "WaitFor.h"

#include <gdiplus.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ResignDlgTest : public ::testing::Test {
protected:
    // GDI+ is started once for the whole suite and shut down after its last test, and s_gdiplus
    // keeps the token between the two calls.
    static void SetUpTestSuite()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&s_gdiplus, &input, nullptr);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(s_gdiplus); }
    void SetUp() override
    {
        // A visible popup owner at 100,80, 600 by 400, which the centring test measures against.
        m_hOwner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 100, 80, 600, 400, nullptr, nullptr,
                                   nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(m_hOwner); }

    // Runs the dialog of `message` and does `answer` to it once it is up.
    INT_PTR Run(UINT message, const std::function<void(HWND dialog)>& answer)
    {
        CResignDlg dialog(message, m_hOwner);
        // The lambda captures dialog by reference, so m_hWnd is read when the deferred answer
        // runs, after DoModal has made the window, and not when the answer is scheduled.
        DeferredAction act(100, [&] { answer(dialog.m_hWnd); });
        return dialog.DoModal();
    }

    static inline ULONG_PTR s_gdiplus = 0;
    HWND m_hOwner = nullptr;
};

TEST_F(ResignDlgTest, EachWayOutAnswersAsItShould)
{
    const struct {
        const char* name;
        std::function<void(HWND)> answer;
        INT_PTR result;
    } cases[] = {
        {"confirm", [](HWND d) { PostMessageA(d, WM_COMMAND, IDC_RESIGN_CONFIRM, 0); }, CResignDlg::kConfirmed},
        {"cancel", [](HWND d) { PostMessageA(d, WM_COMMAND, IDC_RESIGN_CANCEL, 0); }, CResignDlg::kDeclined},
        {"close", [](HWND d) { PostMessageA(d, WM_COMMAND, IDC_RESIGN_CLOSE, 0); }, CResignDlg::kDeclined},
        {"escape", [](HWND d) { PostMessageA(d, WM_COMMAND, IDCANCEL, 0); }, CResignDlg::kDeclined},
        // A click on the drawn confirm button: half the width, y 154.
        {"click",
         [](HWND d) {
             RECT client;
             GetClientRect(d, &client);
             // The press and the release go to the same client point, 10 right of the middle at y
             // 160, so both land on the drawn confirm button.
             LPARAM at = MAKELPARAM(client.right / 2 + 10, 160);
             SendMessageA(d, WM_LBUTTONDOWN, MK_LBUTTON, at);
             SendMessageA(d, WM_LBUTTONUP, 0, at);
         },
         CResignDlg::kConfirmed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(IDS_QUIT, c.answer), c.result);
    }
}

TEST_F(ResignDlgTest, AnEmptyMessageAnswersAtOnce)
{
    bool shown = false;
    // Message id 999 makes DoModal return kDeclined, and the flag stays false because the deferred
    // answer never runs.
    EXPECT_EQ(Run(999, [&](HWND) { shown = true; }), CResignDlg::kDeclined);
    EXPECT_FALSE(shown);
}

TEST_F(ResignDlgTest, ItStandsCentredOverItsOwnerWithItsCornersCut)
{
    RECT window{}, owner{};
    std::string text;
    // GetWindowRgn copies into an existing region, so an empty one is made to receive the shape.
    // kind starts at ERROR, so the assert fails if the answer never ran.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    int kind = ERROR;
    Run(IDS_LOBBY_RUNNING, [&](HWND d) {
        GetWindowRect(d, &window);
        char caption[256] = {};
        GetWindowTextA(d, caption, sizeof(caption));
        text = caption;
        kind = GetWindowRgn(d, shape);
        PostMessageA(d, WM_COMMAND, IDC_RESIGN_CANCEL, 0);
    });
    GetWindowRect(m_hOwner, &owner);
    EXPECT_EQ(text, "请关闭澄岚世界游戏大厅，再进行安装！");
    EXPECT_EQ(window.right - window.left, 400);
    EXPECT_EQ(window.bottom - window.top, 190);
    // Centres are compared within one pixel, since halving an odd sum rounds down.
    EXPECT_NEAR((window.left + window.right) / 2, (owner.left + owner.right) / 2, 1);
    EXPECT_NEAR((window.top + window.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
    ASSERT_NE(kind, ERROR);
    // Both far corners lie outside the shape while a point two pixels in lies inside, so the
    // corners are cut.
    EXPECT_FALSE(PtInRegion(shape, 0, 0));
    EXPECT_FALSE(PtInRegion(shape, 399, 189));
    EXPECT_TRUE(PtInRegion(shape, 2, 2));
    EXPECT_TRUE(PtInRegion(shape, 200, 100));
    DeleteObject(shape);
}

}  // namespace
