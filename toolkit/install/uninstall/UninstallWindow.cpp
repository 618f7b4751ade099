/*
 * Runs the progress window. Create registers the class and makes the popup, passing this object to
 * it. LoadArt makes the brush, font and background and shows the window. RunMessageLoop then pumps
 * messages until a quit message arrives. Progress messages set the bar's fraction and repaint. The
 * finish message either ends the loop at once or first shows the advice until a timer fires. Paint
 * draws everything off screen and copies it in one step.
 */
#include "UninstallWindow.h"

#include "InstallNames.h"
#include "UninstallIds.h"
#include "WindowMessages.h"

namespace {

// CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_CLASSDC.
constexpr UINT kClassStyles = 0x4B;
const COLORREF kBarColour = RGB(49, 106, 197);
const COLORREF kTextColour = RGB(34, 40, 42);
const char kProgressText[] = "澄岚世界 卸载中";
// The advice of the messages that end the uninstaller early.
const char kUnfinishedText[] = "请手动进行删除本软件、谢谢使用！";
// The progress text sits at the left; the advice is one line across the width above the bar, which
// starts at y 24.
constexpr RECT kTextRect{4, 6, 150, 44};
constexpr RECT kNoticeRect{4, 6, 376, 22};
constexpr UINT_PTR kNoticeTimer = 1;
// At full range the bar runs from x 6 to 374.
constexpr int kBarLeft = 6, kBarTop = 24, kBarWidth = 368, kBarBottom = 44;

}  // namespace

CUninstallWindow::~CUninstallWindow()
{
    // WM_NCDESTROY may already have cleared m_window. The class is unregistered only if Create
    // registered it.
    if (m_window != nullptr && IsWindow(m_window)) DestroyWindow(m_window);
    FreeArt();
    if (m_registered) UnregisterClassA(kUninstallWindowClass, m_instance);
}

UninstallError CUninstallWindow::Create(HINSTANCE instance)
{
    m_instance = instance;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = kClassStyles;
    windowClass.lpfnWndProc = UninstallWndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_UNINSTALL));
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = kUninstallWindowClass;
    if (RegisterClassExA(&windowClass) == 0) return UninstallError::ClassNotRegistered;
    m_registered = true;
    // Centred on the primary screen: on 1920 x 1080, x = (1920 - 380) / 2 = 770 and y = (1080 -
    // 50) / 2 = 515.
    int x = (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    // `this` travels as the creation parameter, and the window procedure stores it at WM_NCCREATE.
    m_window = CreateWindowExA(WS_EX_APPWINDOW, kUninstallWindowClass, "", WS_POPUP | WS_VISIBLE, x, y, kWidth,
                               kHeight, nullptr, nullptr, instance, this);
    if (m_window == nullptr) return UninstallError::WindowNotCreated;
    SetWindowTextA(m_window, "uninstall");
    return UninstallError::None;
}

UninstallError CUninstallWindow::LoadArt()
{
    m_barBrush = CreateSolidBrush(kBarColour);
    if (m_barBrush == nullptr) return UninstallError::BrushNotMade;
    m_font = CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
    if (m_font == nullptr) return UninstallError::FontNotMade;
    m_background = LoadBitmapA(m_instance, MAKEINTRESOURCEA(IDB_PROGRESS));
    if (m_background == nullptr) return UninstallError::BitmapNotLoaded;
    BITMAP info{};
    // Only a 380 x 50 bitmap is taken, because Paint copies exactly kWidth by kHeight from it.
    if (GetObjectA(m_background, sizeof(info), &info) != sizeof(info) || info.bmWidth != kWidth ||
        info.bmHeight != kHeight)
        return UninstallError::BitmapWrongSize;
    // The window was created visible but drawn without art; this repaints it at once with the
    // bitmap, text and bar.
    ShowWindow(m_window, SW_SHOW);
    UpdateWindow(m_window);
    return UninstallError::None;
}

void CUninstallWindow::RunMessageLoop()
{
    MSG message;
    // GetMessage returns 0 on WM_QUIT and -1 on error; both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void CUninstallWindow::Paint(HDC target) const
{
    // Everything is composed in a memory bitmap and copied in one BitBlt. Together with
    // WM_ERASEBKGND returning 1, the window is never shown half drawn.
    HDC memory = CreateCompatibleDC(target);
    HBITMAP canvas = CreateCompatibleBitmap(target, kWidth, kHeight);
    HGDIOBJ oldCanvas = SelectObject(memory, canvas);
    if (m_background != nullptr) {
        HDC picture = CreateCompatibleDC(target);
        HGDIOBJ oldPicture = SelectObject(picture, m_background);
        BitBlt(memory, 0, 0, kWidth, kHeight, picture, 0, 0, SRCCOPY);
        SelectObject(picture, oldPicture);
        DeleteDC(picture);
    } else {
        // Until the art is loaded (while the question is asked).
        RECT all{0, 0, kWidth, kHeight};
        FillRect(memory, &all, GetSysColorBrush(COLOR_WINDOW));
    }
    if (m_font != nullptr) {
        HGDIOBJ oldFont = SelectObject(memory, m_font);
        SetBkMode(memory, TRANSPARENT);
        SetTextColor(memory, kTextColour);
        // After an unfinished walk the advice takes the place of the progress text.
        RECT text = m_unfinished ? kNoticeRect : kTextRect;
        DrawTextA(memory, m_unfinished ? kUnfinishedText : kProgressText, -1, &text,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(memory, oldFont);
    }
    if (m_barBrush != nullptr) {
        // Width is the fraction done times 368: 30 of 120 entries give 0.25 * 368 = 92 pixels.
        // m_range never falls below 1, so the division is never by zero.
        RECT bar{kBarLeft, kBarTop, kBarLeft + int(m_position / m_range * kBarWidth), kBarBottom};
        FillRect(memory, &bar, m_barBrush);
    }
    BitBlt(target, 0, 0, kWidth, kHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, oldCanvas);
    DeleteObject(canvas);
    DeleteDC(memory);
}

LRESULT CALLBACK CUninstallWindow::UninstallWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that come before WM_NCCREATE, or arrive after WM_NCDESTROY, find no object and go
    // to DefWindowProc.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CUninstallWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        self->OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_RESOLVE_PROGRESS:
        self->OnProgress(wParam, lParam);
        return 0;
    case WM_RESOLVE_FINISH:
        self->OnFinish(wParam != 0);
        return 0;
    case WM_TIMER:
        if (wParam == kNoticeTimer) self->OnNoticeShown();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        // Clearing both the pointer and m_window keeps late messages away from the object and
        // stops the destructor from destroying the window again.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->m_window = nullptr;
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void CUninstallWindow::OnPaint()
{
    PAINTSTRUCT paint;
    HDC target = BeginPaint(m_window, &paint);
    Paint(target);
    EndPaint(m_window, &paint);
}

void CUninstallWindow::OnProgress(WPARAM done, LPARAM count)
{
    unsigned total = unsigned(count), reached = unsigned(done);
    // wParam carries the entries done and lParam the total. A total of 0 keeps the range at 1.
    // Done is capped at the total, so 150 of 120 shows a full bar.
    m_range = total == 0 ? 1.0f : float(total);
    m_position = float(reached < total ? reached : total);
    InvalidateRect(m_window, nullptr, FALSE);
}

void CUninstallWindow::OnFinish(bool unfinished)
{
    // A complete walk closes the window at once. An unfinished one fills the bar, shows the advice
    // and waits kNoticeMs (5 seconds). If no timer can be set, the window closes at once.
    if (!unfinished) return OnNoticeShown();
    m_unfinished = true;
    m_position = m_range;
    InvalidateRect(m_window, nullptr, FALSE);
    if (SetTimer(m_window, kNoticeTimer, kNoticeMs, nullptr) == 0) OnNoticeShown();
}

void CUninstallWindow::OnNoticeShown()
{
    // Also reached without a timer, when KillTimer has nothing to stop; PostQuitMessage ends
    // RunMessageLoop.
    KillTimer(m_window, kNoticeTimer);
    ShowWindow(m_window, SW_HIDE);
    PostQuitMessage(0);
}

void CUninstallWindow::FreeArt()
{
    // Each handle is deleted only if it was made and is then cleared, so a second call does
    // nothing.
    if (m_font != nullptr) DeleteObject(m_font);
    if (m_barBrush != nullptr) DeleteObject(m_barBrush);
    if (m_background != nullptr) DeleteObject(m_background);
    m_font = nullptr;
    m_barBrush = nullptr;
    m_background = nullptr;
}
