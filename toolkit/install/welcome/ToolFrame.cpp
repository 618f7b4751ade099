/*
 * Runs the tip window's life. CreateToolFrame makes an empty zero-sized layered popup over the
 * desktop. OnCreate loads the picture, sizes the window to it and starts the find timer. The find
 * timer looks up the icon and either closes the window or moves it beside the icon, shows it,
 * draws it and starts the close timer. A click or the close timer posts WM_CLOSE; DestroyWindow
 * then leads to OnDestroy, which ends the message loop.
 */
#include "ToolFrame.h"

#include "DesktopIcon.h"
#include "LayeredWindow.h"
#include "TipPlacement.h"

namespace {

const char kToolClass[] = "_tr_tip_tool_frame";

}  // namespace

CToolFrame::CToolFrame(const std::string& caption)
{
    // Captions longer than 255 characters are cut, leaving room for the terminator.
    lstrcpynA(m_szCaption, caption.c_str(), sizeof(m_szCaption));
}

bool CToolFrame::CreateToolFrame()
{
    HMODULE module = GetModuleHandleA(nullptr);
    if (!RegisterWndClass(kToolClass, 64, nullptr, LoadCursorA(nullptr, IDC_ARROW), nullptr, module)) return false;
    return CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, kToolClass, "", WS_POPUP, 0, 0, 0, 0, GetDesktopWindow(), 0,
                    module);
}

int CToolFrame::OnCreate(CREATESTRUCTA*)
{
    // Returning -1 makes CreateEx, and so CreateToolFrame, fail.
    if (m_szCaption[0] == '\0') return -1;
    if (!GUI::LoadPngResource(GetModuleHandleA(nullptr), kPicture, m_Picture)) return -1;
    m_hArrow = LoadCursorA(nullptr, IDC_ARROW);
    SetWindowPos(m_hWnd, nullptr, 0, 0, m_Picture.GetWidth(), m_Picture.GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The icon search waits until creation has finished.
    SetTimer(kFindTimer, 20);
    return 0;
}

LRESULT CToolFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // Begin and End only validate the region. The layered window's content comes from Render,
        // not from the paint DC.
        BeginPaint(m_hWnd, &paint);
        EndPaint(m_hWnd, &paint);
        Render();
        return 0;
    }
    case WM_SETCURSOR:
        SetCursor(m_hArrow);
        return TRUE;
    case WM_LBUTTONDOWN:
        // Posting lets the click's message return before the window is destroyed.
        PostMessage(WM_CLOSE);
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

void CToolFrame::OnTimer(UINT_PTR id)
{
    if (id == kCloseTimer) {
        KillTimer(kCloseTimer);
        PostMessage(WM_CLOSE);
        return;
    }
    if (id != kFindTimer) return CWnd::OnTimer(id);
    // The timer is killed first, so the search runs only once.
    KillTimer(kFindTimer);
    RECT icon{};
    if (!FindDesktopIcon(m_szCaption, icon)) {
        PostMessage(WM_CLOSE);
        return;
    }
    MinimizeAllWindows();
    tagTipPoint at = TipPosition({int(icon.left), int(icon.top), int(icon.right), int(icon.bottom)});
    SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    Render();
    // 60000 ms is one minute.
    SetTimer(kCloseTimer, 60000);
}

void CToolFrame::OnDestroy()
{
    PostQuitMessage(0);
}

void CToolFrame::Render()
{
    // Before the picture is loaded, nothing is drawn.
    if (m_Picture.IsNull()) return;
    const int cx = m_Picture.GetWidth(), cy = m_Picture.GetHeight();
    UpdateLayeredPicture(m_hWnd, cx, cy, [&](HDC image) { m_Picture.DrawImagePart(image, 0, 0, 0, 0, cx, cy); });
}
