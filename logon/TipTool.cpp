/*
 * Shows one of four layered tip pictures at a point taken from a screen rect. The tip is hidden
 * again by its own timer, a click on it or the loss of focus. CreateTip must run before ShowTip,
 * because it creates the window and loads the pictures.
 */
#include "TipTool.h"

#include "DialogLook.h"

namespace {

const char* const kTipPictures[] = {"accounts.png", "password.png", "remember.png", "acceptAR.png"};

}  // namespace

CTipTool::~CTipTool()
{
    // The destructor destroys the window only when one exists.
    if (IsWindow()) DestroyWindow();
}

bool CTipTool::CreateTip(HWND owner)
{
    if (!RegisterWndClass(kTipToolClass)) return false;
    for (int i = 0; i < 4; ++i) m_Pictures[i].LoadFromFile(LogonSkinFile(kTipPictures[i]).c_str());
    // The window starts with zero size; ShowTip gives it the picture's size.
    return CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, kTipToolClass, "", WS_POPUP, 0, 0, 0, 0, owner);
}

void CTipTool::ShowTip(int kind, const RECT& rect)
{
    // Kinds outside 1 to 4 are ignored and leave any shown tip as it is.
    if (kind < 1 || kind > 4) return;
    const CSkinImage& picture = m_Pictures[kind - 1];
    m_nKind = kind;
    // The tip's top left is placed at the rect's left edge and half its height: a rect from y 100
    // to 130 puts it at y 115.
    POINT at{rect.left, rect.top + (rect.bottom - rect.top) / 2};
    SIZE size{picture.GetWidth(), picture.GetHeight()};
    SetWindowPos(m_hWnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
    // The picture's own alpha shapes the tip.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, picture.GetBitmap());
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The constant alpha is 255, so only the picture's per-pixel alpha decides transparency.
    UpdateLayeredWindow(m_hWnd, screen, &at, &size, memory, &origin, 0, &blend, ULW_ALPHA);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    ShowWindow(SW_SHOWNOACTIVATE);
    // Setting the timer again restarts the three seconds for a replaced tip.
    SetTimer(IDT_HIDE_TIP, kShownMs);
}

void CTipTool::HideTip()
{
    KillTimer(IDT_HIDE_TIP);
    ShowWindow(SW_HIDE);
    // A kind of 0 tells GetShownKind that nothing is shown.
    m_nKind = 0;
}

void CTipTool::OnTimer(UINT_PTR id)
{
    if (id == IDT_HIDE_TIP) HideTip();
}

LRESULT CTipTool::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_LBUTTONDOWN || msg == WM_KILLFOCUS) HideTip();
    return CWnd::WindowProc(msg, wParam, lParam);
}
