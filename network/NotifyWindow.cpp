/*
 * Gives each socket object a hidden window whose procedure routes messages back to that object.
 * The constructor acquires the module's process-wide state. CreateNotifyWindow passes this as the
 * creation parameter, and WindowProc stores it in the window's user data on WM_NCCREATE, so later
 * messages reach OnWindowMessage. Destruction detaches the pointer before it destroys the window,
 * and releases the state afterwards.
 */
#include "NotifyWindow.h"

#include "NetworkModule.h"

namespace {

constexpr const char* kClassName = "NetworkNotifyWnd";

}  // namespace

CNotifyWindow::CNotifyWindow() : m_hWnd(nullptr)
{
    CNetworkModule::Acquire();
}

CNotifyWindow::~CNotifyWindow()
{
    // The class can go only once its last window has.
    DestroyNotifyWindow();
    CNetworkModule::Release();
}

bool CNotifyWindow::RegisterWindowClass(HINSTANCE module)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = module;
    windowClass.lpszClassName = kClassName;
    return RegisterClassA(&windowClass) != 0;
}

void CNotifyWindow::UnregisterWindowClass(HINSTANCE module)
{
    UnregisterClassA(kClassName, module);
}

bool CNotifyWindow::CreateNotifyWindow(UINT controlId)
{
    // m_hWnd is set by WindowProc during creation, not from the return value, so a second call
    // reuses the window already made.
    if (m_hWnd != nullptr) return true;
    HWND hWnd = CreateWindowExA(0, kClassName, nullptr, WS_CHILD, 0, 0, 0, 0, GetDesktopWindow(),
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId)), CNetworkModule::Instance(), this);
    return hWnd != nullptr;
}

void CNotifyWindow::DestroyNotifyWindow()
{
    if (m_hWnd == nullptr) return;
    HWND hWnd = m_hWnd;
    // Detached first: no message reaches a half-destroyed object.
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
    m_hWnd = nullptr;
    DestroyWindow(hWnd);
}

LRESULT CNotifyWindow::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CNotifyWindow::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE is the first message that carries the creation parameter. Messages before it,
    // and any after DestroyNotifyWindow cleared the user data, go to DefWindowProcA.
    if (message == WM_NCCREATE) {
        auto* window = static_cast<CNotifyWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        window->m_hWnd = hWnd;
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<CNotifyWindow*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (window == nullptr) return DefWindowProcA(hWnd, message, wParam, lParam);
    return window->OnWindowMessage(message, wParam, lParam);
}
