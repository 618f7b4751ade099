// The skinned scroll bar on plain windows that note their scroll messages:
// attaching, the frame it takes, its hit codes, arrows repeating from its
// timers, thumb drags, and its end with the window.
#include "RoomWindowsFixture.h"
#include "SkinScrollBar.h"

#include <gtest/gtest.h>

#include <richedit.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each WM_VSCROLL that reaches the window is kept as "code@position" from the low and high words
// of wParam, so "1@0" is SB_LINEDOWN with position 0 and "8@0" is SB_ENDSCROLL; SetUp clears it so
// each test sees only its own messages.
std::vector<std::string> g_Scrolls;
// Timer messages that get through to the window's own procedure, as id and lParam pairs, to show
// which timers the bar passes on.
std::vector<std::pair<WPARAM, LPARAM>> g_Timers;
// Set at WM_NCDESTROY: whether the bar's property is still on the window when its own procedure
// handles that last message. SetUp does not reset it, so the test that reads it clears it first.
bool g_PropertyAtDestroy = false;

// WM_VSCROLL is recorded and answered with 0; every other message goes on to DefWindowProcA after
// any recording.
LRESULT CALLBACK RecordingProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_VSCROLL) {
        g_Scrolls.push_back(std::to_string(LOWORD(wParam)) + "@" + std::to_string(HIWORD(wParam)));
        return 0;
    }
    if (msg == WM_TIMER) g_Timers.emplace_back(wParam, lParam);
    if (msg == WM_NCDESTROY) g_PropertyAtDestroy = GetPropA(window, kSkinScrollBarProperty) != nullptr;
    return DefWindowProcA(window, msg, wParam, lParam);
}

// The suite starts the skin and registers the recording class once, and each test gets a fresh 200
// by 300 visible popup with the bar attached.
class SkinScrollBar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartStagedSkin();
        WNDCLASSA type{};
        type.lpfnWndProc = RecordingProc;
        type.hInstance = GetModuleHandleA(nullptr);
        type.lpszClassName = "ScrollBarTestWindow";
        RegisterClassA(&type);
        // Loading riched20.dll registers the RichEdit20A class the rich edit test creates.
        LoadLibraryA("riched20.dll");
    }
    static void TearDownTestSuite() { UninitSkinUi(); }

    void SetUp() override
    {
        g_Scrolls.clear();
        g_Timers.clear();
        m_hWnd = CreateWindowExA(0, "ScrollBarTestWindow", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        ASSERT_TRUE(SkinScrollBarAttach(m_hWnd, Picture()));
    }
    void TearDown() override
    {
        // Some tests destroy m_hWnd themselves, so it is checked before DestroyWindow.
        if (IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
    }
    static HBITMAP Picture() { return CSkinAttribute::m_DefaultScroll.GetBitmap(); }
    // Range 0..999, page 100: a bar the window needs.
    int SetRange(HWND window, int position = 0)
    {
        // SetInfo returns the position it keeps, held to the last page: 950 becomes 999 - 100 + 1
        // = 900.
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, position, 0};
        return SkinScrollBarSetInfo(window, SB_VERT, &info, TRUE);
    }
    // The bar in screen coordinates.
    RECT Bar(HWND window)
    {
        RECT client;
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        // Screen coordinates suit WM_NCHITTEST and WM_NCLBUTTONDOWN; WM_MOUSEMOVE and WM_LBUTTONUP
        // take client coordinates, so later tests subtract the client origin from these.
        return {origin.x + client.right, origin.y, origin.x + client.right + 16, origin.y + client.bottom};
    }

    HWND m_hWnd = nullptr;
};

TEST_F(SkinScrollBar, AttachesOnceToAWindowWithAPicture)
{
    // A window takes the bar once; a second attach and a null window both fail.
    EXPECT_FALSE(SkinScrollBarAttach(m_hWnd, Picture()));
    EXPECT_FALSE(SkinScrollBarAttach(nullptr, Picture()));
    HWND other = CreateWindowExA(0, "ScrollBarTestWindow", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    SetLastError(0);
    // A null picture fails with ERROR_INVALID_HANDLE and leaves no property on the window.
    EXPECT_FALSE(SkinScrollBarAttach(other, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetPropA(other, kSkinScrollBarProperty), nullptr);
    DestroyWindow(other);
    EXPECT_EQ(SkinScrollBarSetInfo(m_hWnd, SB_CTL, nullptr, TRUE), 0);
}

TEST_F(SkinScrollBar, TakesSixteenPixelsAndAnswersItsHitCode)
{
    RECT before;
    GetClientRect(m_hWnd, &before);
    EXPECT_EQ(SetRange(m_hWnd, 950), 900);
    RECT after;
    GetClientRect(m_hWnd, &after);
    // The bar takes 16 pixels off the client's right edge and none off its height.
    EXPECT_EQ(after.right, before.right - 16);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_NE(GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VSCROLL, 0);
    RECT bar = Bar(m_hWnd);
    EXPECT_EQ(SendMessageA(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(bar.left + 3, bar.top + 50)), HTVSCROLL);
    EXPECT_EQ(SendMessageA(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(bar.left - 3, bar.top + 50)), HTCLIENT);
    // A page as long as the range: the bar goes and the client is whole again.
    SCROLLINFO whole{sizeof(whole), SIF_PAGE, 0, 0, 5000, 0, 0};
    // A page of 5000 is past the range, so the bar is hidden, WS_VSCROLL cleared and the client
    // regains its width.
    SkinScrollBarSetInfo(m_hWnd, SB_VERT, &whole, TRUE);
    GetClientRect(m_hWnd, &after);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(SkinScrollBar, TheDownArrowRepeatsFromItsTimers)
{
    SetRange(m_hWnd);
    RECT bar = Bar(m_hWnd);
    // Five pixels above the bar's bottom is on the down arrow: the press sends one SB_LINEDOWN at
    // once.
    SendMessageA(m_hWnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(bar.left + 8, bar.bottom - 5));
    EXPECT_EQ(g_Scrolls, (std::vector<std::string>{"1@0"}));
    // The first timer hands over to the repeating one, which sends again.
    SendMessageA(m_hWnd, WM_TIMER, kSkinScrollBarFirstRepeat, 0);
    EXPECT_EQ(g_Scrolls.size(), 1u);
    SendMessageA(m_hWnd, WM_TIMER, kSkinScrollBarRepeat, 0);
    SendMessageA(m_hWnd, WM_TIMER, kSkinScrollBarRepeat, 0);
    EXPECT_EQ(g_Scrolls, (std::vector<std::string>{"1@0", "1@0", "1@0"}));
    // The pointer leaves the arrow: no more repeats.
    POINT away{5, 5};
    // The client point (5, 5) is off the arrow, so the repeat that follows sends nothing and the
    // button-up sends only SB_ENDSCROLL.
    SendMessageA(m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(away.x, away.y));
    SendMessageA(m_hWnd, WM_TIMER, kSkinScrollBarRepeat, 0);
    SendMessageA(m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(away.x, away.y));
    EXPECT_EQ(g_Scrolls, (std::vector<std::string>{"1@0", "1@0", "1@0", "8@0"}));
    // The up arrow and the page areas send their codes.
    g_Scrolls.clear();
    // Near the top is the up arrow (SB_LINEUP); 40 above the bottom is track below the thumb at
    // position 0 (SB_PAGEDOWN). Each press ends with its own SB_ENDSCROLL.
    SendMessageA(m_hWnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(bar.left + 8, bar.top + 5));
    SendMessageA(m_hWnd, WM_LBUTTONUP, 0, 0);
    SendMessageA(m_hWnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(bar.left + 8, bar.bottom - 40));
    SendMessageA(m_hWnd, WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(g_Scrolls, (std::vector<std::string>{"0@0", "8@0", "3@0", "8@0"}));
}

// Its address travels in lParam to show the bar passes lParam on unchanged.
void CALLBACK NoteTimer(HWND, UINT, UINT_PTR, DWORD) {}

TEST_F(SkinScrollBar, TheWindowsOwnTimersReachItUnchanged)
{
    SendMessageA(m_hWnd, WM_TIMER, 7, LPARAM(&NoteTimer));
    SendMessageA(m_hWnd, WM_TIMER, 8, 0);
    // The bars' own stay with them.
    SendMessageA(m_hWnd, WM_TIMER, kSkinScrollBarFirstRepeat, 0);
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {{7, LPARAM(&NoteTimer)}, {8, 0}};
    EXPECT_EQ(g_Timers, expected);
}

TEST_F(SkinScrollBar, AThumbDragTracksAndEndsOnItsPosition)
{
    SetRange(m_hWnd);
    RECT bar = Bar(m_hWnd);
    POINT client{0, 0};
    ClientToScreen(m_hWnd, &client);
    // Sixteen pixels of up arrow, then three more, puts the press on the thumb at position 0.
    SendMessageA(m_hWnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(bar.left + 8, bar.top + 16 + 3));
    // Down the track: thumb-track codes with the position in the high word.
    SendMessageA(m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.left + 8 - client.x, bar.top + 120 - client.y));
    ASSERT_EQ(g_Scrolls.size(), 1u);
    EXPECT_EQ(g_Scrolls[0].substr(0, 2), "5@");
    int tracked = std::stoi(g_Scrolls[0].substr(2));
    EXPECT_GT(tracked, 0);
    EXPECT_EQ(SkinScrollBarGetTrackPos(m_hWnd, SB_VERT), tracked);
    // More than 120 pixels to the side: the thumb stays.
    SendMessageA(m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.right + 121 - client.x, bar.top + 200 - client.y));
    EXPECT_EQ(g_Scrolls.size(), 1u);
    // The button-up sends SB_THUMBPOSITION with the last tracked position, then SB_ENDSCROLL.
    SendMessageA(m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(bar.left + 8 - client.x, bar.top + 120 - client.y));
    EXPECT_EQ(g_Scrolls, (std::vector<std::string>{g_Scrolls[0], "4@" + std::to_string(tracked), "8@0"}));
}

TEST_F(SkinScrollBar, ARichEditHearsThumbPositionsWhileDragging)
{
    HWND edit = CreateWindowExA(0, "RichEdit20A", "", WS_POPUP | WS_VISIBLE | ES_MULTILINE, 400, 100, 200, 300, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    // Its scroll messages go to the recorder through a subclass under the bars.
    static WNDPROC original = nullptr;
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, LONG_PTR(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_VSCROLL) g_Scrolls.push_back(std::to_string(LOWORD(wp)) + "@" + std::to_string(HIWORD(wp)));
        return CallWindowProcA(original, w, m, wp, lp);
    })));
    ASSERT_TRUE(SkinScrollBarAttach(edit, Picture()));
    SetRange(edit);
    RECT bar = Bar(edit);
    POINT client{0, 0};
    ClientToScreen(edit, &client);
    SendMessageA(edit, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(bar.left + 8, bar.top + 16 + 3));
    SendMessageA(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.left + 8 - client.x, bar.top + 120 - client.y));
    SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(bar.left + 8 - client.x, bar.top + 120 - client.y));
    // Unlike the plain window, the rich edit's first message is SB_THUMBPOSITION (4), sent while
    // dragging, and SB_ENDSCROLL is still last.
    ASSERT_GE(g_Scrolls.size(), 3u);
    EXPECT_EQ(g_Scrolls[0].substr(0, 2), "4@");
    EXPECT_EQ(g_Scrolls.back(), "8@0");
    // TearDown destroys only m_hWnd.
    DestroyWindow(edit);
}

TEST_F(SkinScrollBar, DetachingGivesTheWindowItsOwnProcedureBack)
{
    // Attaching put SkinScrollBarWndProc in place; detaching restores RecordingProc, removes the
    // property, and a second detach fails.
    EXPECT_EQ(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC), LONG_PTR(&SkinScrollBarWndProc));
    EXPECT_TRUE(SkinScrollBarDetach(m_hWnd));
    EXPECT_EQ(GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC), LONG_PTR(&RecordingProc));
    EXPECT_EQ(GetPropA(m_hWnd, kSkinScrollBarProperty), nullptr);
    EXPECT_FALSE(SkinScrollBarDetach(m_hWnd));
    // Attached again, the window's destruction ends the bars after its own
    // handling of it.
    ASSERT_TRUE(SkinScrollBarAttach(m_hWnd, Picture()));
    g_PropertyAtDestroy = false;
    DestroyWindow(m_hWnd);
    // The property is still set when RecordingProc handles WM_NCDESTROY, so the bar's cleanup runs
    // after the window's own.
    EXPECT_TRUE(g_PropertyAtDestroy);
    EXPECT_FALSE(IsWindow(m_hWnd));
}

}  // namespace
