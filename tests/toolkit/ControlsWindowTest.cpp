// The tools' controls on a real window under Wine: synthetic mouse messages
// end in WM_COMMAND; pictures come from PNG resources, premultiplied; key
// regions are clipped to the picture.
#include "GUIButton.h"
#include "GUIControl.h"
#include "SkinImage.h"

#include <gtest/gtest.h>

#include <gdiplus.h>
#include <windows.h>

#include <vector>

namespace {

// IDs from the low word of each WM_COMMAND that the container lets through to HostProc; SetUp
// clears the list so each test sees only its own commands.
std::vector<UINT> g_Commands;
// The window procedure has no other path to the fixture's container. SetUp sets this once the
// handle is accepted, and TearDown clears it before DestroyWindow, so the messages sent during
// destruction go only to DefWindowProcA.
GUI::CGUIControl* g_pContainer = nullptr;

// Offers each message to the container first and returns its result unchanged when OnWndMsg claims
// it. Anything unclaimed goes to DefWindowProcA, and a WM_COMMAND is logged on the way, which is
// how a button click becomes visible to the tests.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (g_pContainer != nullptr && g_pContainer->OnWndMsg(msg, wParam, lParam, &result)) return result;
    if (msg == WM_COMMAND) g_Commands.push_back(LOWORD(wParam));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class ControlsOnAWindow : public ::testing::Test {
protected:
    // Runs once per suite: GDI+ is started for every test and shut down with the same token, and
    // the class is registered before any SetUp creates a window of it.
    static void SetUpTestSuite()
    {
        Gdiplus::GdiplusStartupInput input;
        Gdiplus::GdiplusStartup(&s_token, &input, nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ToolkitControlsHost";
        RegisterClassA(&wc);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(s_token); }

    void SetUp() override
    {
        // The popup is never shown. SendMessageA on this thread calls HostProc directly, so each
        // message is handled before the call returns.
        m_hWnd = CreateWindowExA(0, "ToolkitControlsHost", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        ASSERT_TRUE(m_Container.SetWindowHandle(m_hWnd));
        g_pContainer = &m_Container;
        g_Commands.clear();
    }
    void TearDown() override
    {
        g_pContainer = nullptr;
        DestroyWindow(m_hWnd);
    }
    // Only a button-down carries MK_LBUTTON, and the coordinates are client pixels packed into
    // lParam.
    void Mouse(UINT msg, int x, int y) { SendMessageA(m_hWnd, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y)); }

    static ULONG_PTR s_token;
    HWND m_hWnd = nullptr;
    GUI::CGUIControl m_Container;
};

ULONG_PTR ControlsOnAWindow::s_token = 0;

TEST_F(ControlsOnAWindow, RefusesADeadWindow)
{
    GUI::CGUIControl container;
    EXPECT_FALSE(container.SetWindowHandle(nullptr));
    EXPECT_FALSE(container.SetWindowHandle(reinterpret_cast<HWND>(0x1234)));
}

TEST_F(ControlsOnAWindow, AClickEndsInTheCommandAndADragOutDoesNot)
{
    GUI::CGUIButton button;
    ASSERT_TRUE(button.Create(&m_Container, "", RECT{100, 50, 100, 50}, true, 1005));
    ASSERT_TRUE(button.LoadButtonImage(GetModuleHandleA(nullptr), 1));
    RECT rect = button.GetControlRect();
    // The zero-size rectangle takes its size from the picture: 65 is a quarter of the 260-pixel
    // width that resource 1 shows in the next test.
    EXPECT_EQ(rect.right - rect.left, 65);
    EXPECT_EQ(rect.bottom - rect.top, 24);

    // (110, 60) lies inside the 100..165 by 50..74 rectangle. The press captures the mouse, and
    // the release outside at (10, 10) frees it without a command.
    Mouse(WM_MOUSEMOVE, 110, 60);
    Mouse(WM_LBUTTONDOWN, 110, 60);
    EXPECT_EQ(GetCapture(), m_hWnd);
    Mouse(WM_MOUSEMOVE, 10, 10);
    Mouse(WM_LBUTTONUP, 10, 10);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(g_Commands.empty());
    // This press leaves the button and comes back before the release at (120, 65), still inside,
    // so exactly one command 1005 arrives.
    Mouse(WM_LBUTTONDOWN, 110, 60);
    Mouse(WM_MOUSEMOVE, 10, 10);
    Mouse(WM_MOUSEMOVE, 120, 65);
    Mouse(WM_LBUTTONUP, 120, 65);
    EXPECT_EQ(g_Commands, std::vector<UINT>{1005});
}

TEST_F(ControlsOnAWindow, PicturesArePremultipliedAndRegionsClipped)
{
    GUI::CSkinImage image;
    EXPECT_FALSE(GUI::LoadPngResource(GetModuleHandleA(nullptr), 99, image));
    ASSERT_TRUE(GUI::LoadPngResource(GetModuleHandleA(nullptr), 1, image));
    EXPECT_EQ(image.GetWidth(), 260);
    // The strip's rounded corners are partly transparent: no colour may
    // exceed its alpha once premultiplied.
    const tagPictureBits& bits = image.Picture();
    bool translucent = false;
    // Alpha sits in the top byte; the bytes at bits 16 to 23 and 0 to 7 are each held to it, and
    // some alpha strictly between 0 and 255 must be seen.
    for (int i = 0; i < bits.width * bits.height; ++i) {
        std::uint32_t p = bits.bits[i], a = p >> 24;
        ASSERT_LE((p >> 16) & 0xFF, a);
        ASSERT_LE(p & 0xFF, a);
        translucent = translucent || (a > 0 && a < 255);
    }
    EXPECT_TRUE(translucent);

    // Transparent pixels are black with alpha 0 once premultiplied: the
    // region of that key beyond the picture is clipped to it.
    GUI::CSkinImage bar;
    ASSERT_TRUE(GUI::LoadPngResource(GetModuleHandleA(nullptr), 2, bar));
    std::uint32_t& corner = bar.Picture().bits[0];
    // In that layout this is alpha 0xFF with only the green byte full, which matches the RGB(0,
    // 255, 0) key.
    corner = 0xFF00FF00;  // one opaque key pixel
    HRGN region = bar.CreateImageRegion(-10, -10, 1000, 1000, RGB(0, 255, 0));
    ASSERT_NE(region, nullptr);
    RECT box;
    // SIMPLEREGION means one rectangle: the asked-for area from -10 to 1000 shrinks to the single
    // pixel at the origin.
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 1);
    EXPECT_EQ(box.bottom, 1);
    DeleteObject(region);
    HDC screen = GetDC(nullptr);
    EXPECT_FALSE(bar.DrawImagePart(screen, 0, 0, 0, 0, 0, 10));  // nothing for cx 0
    ReleaseDC(nullptr, screen);
}

}  // namespace

#include "AlphaText.h"

namespace {

// Text on a per-pixel alpha surface must carry alpha, or a layered window
// shows nothing of it.
TEST_F(ControlsOnAWindow, TextDrawnOnAnAlphaSurfaceIsOpaque)
{
    BITMAPINFO info{};
    // A negative height makes the 120 by 30, 32-bit section top-down, so its bits are a flat array
    // of 3600 pixels.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 120, -30, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(surface, nullptr);
    HGDIOBJ old = SelectObject(dc, surface);
    EXPECT_TRUE(DrawAlphaText(dc, "总大小：292KB", RECT{0, 0, 120, 30}, L"宋体", 9.0f, RGB(255, 255, 255), 0));
    // GDI may batch drawing; flushing makes sure the text has reached the section before the loop
    // reads it.
    GdiFlush();
    int opaque = 0;
    for (int i = 0; i < 120 * 30; ++i) opaque += (static_cast<std::uint32_t*>(bits)[i] >> 24) > 128;
    EXPECT_GT(opaque, 20);
    // The old bitmap goes back first, since a bitmap still selected into a DC cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
}

}  // namespace
