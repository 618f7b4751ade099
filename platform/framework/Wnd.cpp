/*
 * Binds each CWnd to one window handle and routes that window's messages to it. Bind and Unbind
 * keep the window property and the process-wide handle table in step; FromHandle reads the table
 * under its lock, and StaticWindowProc uses it to find the object for each message, binding at
 * WM_NCCREATE from the creation parameter. Windows of classes registered here are bound from
 * WM_NCCREATE, a class with the default procedure through a CBT hook during CreateEx, and other
 * windows by subclassing afterwards. WindowProc turns messages into virtual handlers and offers
 * control messages to the control's own object first. HandleNcDestroy restores a subclassed
 * procedure and unbinds before PostNcDestroy runs.
 */
#include "Wnd.h"
#include "WinApp.h"

#include <commctrl.h>

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// The binding lives in a window property so that subclassed controls keep
// their own GWLP_USERDATA. Every message of a bound window (and every
// notification reflected to a control) looks its object up: the look-ups go
// to a table in the process, which Bind and Unbind keep in step with the
// property, instead of asking the window manager each time.
constexpr const char* kBindingProp = "HubFrameObject";

// Made on its first call, so the lock is ready whatever order the process's statics are built in.
std::mutex& BindingsLock()
{
    static std::mutex lock;
    return lock;
}

std::unordered_map<HWND, CWnd*>& Bindings()
{
    // Allocated and never deleted, so no destructor runs at process end while windows may still
    // look it up.
    static auto* bindings = new std::unordered_map<HWND, CWnd*>;  // outlives every window
    return *bindings;
}

// A window of a class whose procedure is the system's default (the lobby's
// main window class) is bound from its very first message, so that its object
// sees WM_NCCREATE and WM_CREATE: a hook on the creating thread subclasses
// the window as the system makes it.
thread_local CWnd* t_creating = nullptr;
// The hook handle belongs to each thread and is read by CreationHook to pass each event on.
thread_local HHOOK t_createHook = nullptr;

bool HasDefaultProcedure(const char* className, HINSTANCE module)
{
    WNDCLASSA wc{};
    // The class is looked up in the given module first, then among the system's global classes
    // (module null).
    if (!::GetClassInfoA(module, className, &wc) && !::GetClassInfoA(nullptr, className, &wc)) return false;
    HMODULE user32 = ::GetModuleHandleA("user32.dll");
    auto defaultA = reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(::GetProcAddress(user32, "DefWindowProcA")));
    auto defaultW = reinterpret_cast<WNDPROC>(reinterpret_cast<void*>(::GetProcAddress(user32, "DefWindowProcW")));
    // Either DefWindowProcA or DefWindowProcW counts as the default; a class with any other
    // procedure, or one not found, is not hooked.
    return wc.lpfnWndProc != nullptr && (wc.lpfnWndProc == defaultA || wc.lpfnWndProc == defaultW);
}

}  // namespace

LRESULT CALLBACK CWnd::CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    // The handle is read first, so the event is passed on along the hook chain whatever the
    // subclassing below does.
    HHOOK hook = t_createHook;
    if (code == HCBT_CREATEWND && t_creating != nullptr) {
        CWnd* wnd = t_creating;
        t_creating = nullptr;  // the first window made is the one asked for
        // SubclassWindow binds the object and puts StaticWindowProc in front of the default
        // procedure before WM_NCCREATE is sent, so the object also handles WM_CREATE.
        wnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

CWnd::~CWnd()
{
    DropWindow();
}

void CWnd::DropWindow()
{
    if (m_hWnd == nullptr) return;
    // Leaving the chain first stops the message loops from calling PreTranslateMessage on this
    // object while it ends.
    LeavePreTranslate();
    if (m_previousProc != nullptr) {
        UnsubclassWindow();
        return;
    }
    // Unbind first: the derived parts of this object are gone, so the
    // messages of the destruction must not reach it.
    HWND hwnd = m_hWnd;
    Unbind();
    ::DestroyWindow(hwnd);
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (hwnd == nullptr) return nullptr;
    // The table is read under the same lock that Bind and Unbind take, so a look-up from another
    // thread sees a whole entry.
    std::lock_guard<std::mutex> guard(BindingsLock());
    auto found = Bindings().find(hwnd);
    return found != Bindings().end() ? found->second : nullptr;
}

bool CWnd::RegisterWndClass(const char* className, UINT style, HBRUSH background, HCURSOR cursor,
                            HICON icon, HINSTANCE module, WNDPROC procedure)
{
    WNDCLASSA existing{};
    // A class already registered in the module is kept as it is, even when the arguments differ,
    // and counts as success.
    if (::GetClassInfoA(module, className, &existing)) return true;
    WNDCLASSA wc{};
    wc.style = style;
    // Without a procedure of their own, windows of the class go through StaticWindowProc and are
    // bound at WM_NCCREATE.
    wc.lpfnWndProc = procedure != nullptr ? procedure : StaticWindowProc;
    wc.hInstance = module;
    wc.hIcon = icon;
    wc.hCursor = cursor != nullptr ? cursor : ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    return ::RegisterClassA(&wc) != 0;
}

bool CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, UINT idOrMenu, HINSTANCE module)
{
    if (m_hWnd != nullptr) return false;
    bool hooked = false;
    // An atom passed as className has a zero high word and cannot be looked up by name, so it is
    // not hooked.
    if (HIWORD(reinterpret_cast<UINT_PTR>(className)) != 0 && HasDefaultProcedure(className, module)) {
        // A thread hook catches only windows this thread creates; when it cannot be set, the
        // window is subclassed after creation instead.
        t_createHook = ::SetWindowsHookExA(WH_CBT, CreationHook, nullptr, ::GetCurrentThreadId());
        hooked = t_createHook != nullptr;
        if (hooked) t_creating = this;
    }
    // this goes in as the creation parameter, which StaticWindowProc reads at WM_NCCREATE for
    // classes registered with it.
    HWND hwnd = ::CreateWindowExA(exStyle, className, title, style, x, y, cx, cy, parent,
                                  reinterpret_cast<HMENU>(UINT_PTR(idOrMenu)), module, this);
    if (hooked) {
        // Cleared and unhooked whether or not creation succeeded, so a later window made on this
        // thread is not bound to this object.
        t_creating = nullptr;
        ::UnhookWindowsHookEx(t_createHook);
        t_createHook = nullptr;
    }
    if (hwnd == nullptr) return false;
    // A class with a foreign procedure (a system control) is bound afterwards.
    if (m_hWnd == nullptr) return SubclassWindow(hwnd);
    return true;
}

bool CWnd::SubclassWindow(HWND hwnd)
{
    // Refused when this object already has a window, or when the window is gone or already bound
    // to an object.
    if (m_hWnd != nullptr || hwnd == nullptr || !::IsWindow(hwnd) || FromHandle(hwnd) != nullptr) return false;
    // Bound before the procedure is swapped, so the first message through StaticWindowProc finds
    // its object; the old procedure is kept for Default and for putting back.
    Bind(hwnd);
    m_previousProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StaticWindowProc)));
    return true;
}

HWND CWnd::UnsubclassWindow()
{
    HWND hwnd = m_hWnd;
    if (hwnd == nullptr || m_previousProc == nullptr) return nullptr;
    ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
    m_previousProc = nullptr;
    Unbind();
    return hwnd;
}

bool CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr) return false;
    // The destruction messages still reach this object through StaticWindowProc and end in
    // HandleNcDestroy, which unbinds it.
    return ::DestroyWindow(m_hWnd) != FALSE;
}

void CWnd::Bind(HWND hwnd)
{
    m_hWnd = hwnd;
    ::SetPropA(hwnd, kBindingProp, this);
    std::lock_guard<std::mutex> guard(BindingsLock());
    Bindings()[hwnd] = this;
}

void CWnd::Unbind()
{
    if (m_hWnd == nullptr) return;
    // Unbinding also leaves the pre-translation chain, and with it the main window slot if this
    // object held it.
    LeavePreTranslate();
    ::RemovePropA(m_hWnd, kBindingProp);
    {
        std::lock_guard<std::mutex> guard(BindingsLock());
        auto found = Bindings().find(m_hWnd);
        // The entry is erased only while it still points to this object, so another object's
        // binding for the same handle stays.
        if (found != Bindings().end() && found->second == this) Bindings().erase(found);
    }
    m_hWnd = nullptr;
}

LRESULT CALLBACK CWnd::StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWnd* self = FromHandle(hwnd);
    if (self == nullptr && msg == WM_NCCREATE) {
        self = static_cast<CWnd*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        // A window made by CreateEx carries its object as the creation parameter and is bound
        // here; an object that already has a window is not rebound, and the message gets default
        // handling.
        if (self != nullptr && self->m_hWnd == nullptr) self->Bind(hwnd);
        else self = nullptr;
    }
    // Messages before binding, such as WM_GETMINMAXINFO, which comes before WM_NCCREATE, and any
    // messages after unbinding get default handling.
    if (self == nullptr) return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    // WM_NCDESTROY never reaches WindowProc; HandleNcDestroy handles it whatever the derived class
    // overrides.
    if (msg == WM_NCDESTROY) return self->HandleNcDestroy(wParam, lParam);
    return self->WindowProc(msg, wParam, lParam);
}

LRESULT CWnd::HandleNcDestroy(WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = m_hWnd;
    WNDPROC previous = m_previousProc;
    // The window's own procedure is put back before it handles WM_NCDESTROY.
    if (previous != nullptr) ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    m_previousProc = nullptr;
    // Unbound before PostNcDestroy, so an object that deletes itself there leaves no table entry
    // or property behind.
    Unbind();
    LRESULT result = previous != nullptr ? ::CallWindowProcA(previous, hwnd, WM_NCDESTROY, wParam, lParam)
                                         : ::DefWindowProcA(hwnd, WM_NCDESTROY, wParam, lParam);
    PostNcDestroy();
    return result;
}

LRESULT CWnd::Default(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // For a subclassed window this is the window's own procedure; for a class registered here,
    // DefWindowProcA.
    if (m_previousProc != nullptr) return ::CallWindowProcA(m_previousProc, m_hWnd, msg, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, msg, wParam, lParam);
}

bool CWnd::ReflectToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    switch (msg) {
    case WM_COMMAND: {
        // A command with lParam zero comes from a menu or an accelerator and has no control to
        // reflect to.
        CWnd* child = lParam != 0 ? FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
        // A window never reflects to itself; a child handler that returns false leaves the message
        // to the parent.
        return child != nullptr && child != this && child->OnReflectedCommand(HIWORD(wParam));
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        CWnd* child = FromHandle(header->hwndFrom);
        return child != nullptr && child != this && child->OnReflectedNotify(header, result);
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // Owner-drawn menu items have no control window, so only controls are reflected.
        CWnd* child = item->CtlType != ODT_MENU ? FromHandle(item->hwndItem) : nullptr;
        return child != nullptr && child != this && child->OnReflectedMessage(msg, wParam, lParam, result);
    }
    default: {  // the WM_CTLCOLOR* family: lParam is the control
        CWnd* child = FromHandle(reinterpret_cast<HWND>(lParam));
        return child != nullptr && child != this && child->OnReflectedMessage(msg, wParam, lParam, result);
    }
    }
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    switch (msg) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
    case WM_COMMAND:
        // A reflected command counts as handled and returns 0; otherwise OnCommand gets the id,
        // the notification code and the control.
        if (ReflectToChild(msg, wParam, lParam, &result)) return 0;
        if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
        break;
    case WM_NOTIFY:
        // result holds whatever the child or OnNotify set, or 0 if neither changed it.
        if (ReflectToChild(msg, wParam, lParam, &result)) return result;
        if (OnNotify(reinterpret_cast<NMHDR*>(lParam), &result)) return result;
        break;
    case WM_DRAWITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (ReflectToChild(msg, wParam, lParam, &result)) return result;
        break;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // A nonzero return tells the system the background is erased.
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_SIZE:
        OnSize(UINT(wParam), LOWORD(lParam), HIWORD(lParam));
        // WM_SIZE and WM_DESTROY still reach Default after their handlers.
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    }
    return Default(msg, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, msg, wParam, lParam);
}

bool CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, msg, wParam, lParam) != FALSE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT milliseconds)
{
    // With no procedure given, the timer posts WM_TIMER to the window, which reaches OnTimer;
    // without a window no timer is set and 0 comes back.
    return m_hWnd != nullptr ? ::SetTimer(m_hWnd, id, milliseconds, nullptr) : 0;
}

bool CWnd::KillTimer(UINT_PTR id)
{
    return m_hWnd != nullptr && ::KillTimer(m_hWnd, id) != FALSE;
}

std::string CWnd::GetWindowText() const
{
    int length = ::GetWindowTextLengthA(m_hWnd);
    std::string text(size_t(length) + 1, '\0');
    int got = ::GetWindowTextA(m_hWnd, text.data(), length + 1);
    // The text is cut to what GetWindowTextA copied, which can differ from the length asked
    // before: if the length was 5 and "abc" was copied, 3 characters remain, and a failure leaves
    // the text empty.
    text.resize(size_t(got > 0 ? got : 0));
    return text;
}

void CWnd::SetWindowText(const char* text)
{
    ::SetWindowTextA(m_hWnd, text != nullptr ? text : "");
}

RECT CWnd::GetClientRect() const
{
    RECT rect{};
    ::GetClientRect(m_hWnd, &rect);
    return rect;
}

RECT CWnd::GetWindowRect() const
{
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    return rect;
}

void CWnd::Invalidate(bool erase)
{
    if (m_hWnd != nullptr) ::InvalidateRect(m_hWnd, nullptr, erase);
}

bool CWnd::ShowWindow(int command)
{
    return m_hWnd != nullptr && ::ShowWindow(m_hWnd, command) != FALSE;
}

bool CWnd::MoveWindow(int x, int y, int cx, int cy, bool repaint)
{
    return m_hWnd != nullptr && ::MoveWindow(m_hWnd, x, y, cx, cy, repaint) != FALSE;
}

void CWnd::CenterWindow(HWND over)
{
    RECT mine = GetWindowRect();
    RECT area{};
    if (over == nullptr || !::IsWindow(over)) over = ::GetWindow(m_hWnd, GW_OWNER);
    // Without a usable window to centre on, the owner is used; a missing, hidden or minimised one
    // gives way to the primary monitor's work area.
    if (over != nullptr && ::IsWindowVisible(over) && !::IsIconic(over)) ::GetWindowRect(over, &area);
    else ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    int cx = mine.right - mine.left, cy = mine.bottom - mine.top;
    // With an area 1024 wide from 0 and a window 400 wide, x = 0 + (1024 - 400) / 2 = 312; a
    // window wider than the area gets a negative offset.
    int x = area.left + (area.right - area.left - cx) / 2;
    int y = area.top + (area.bottom - area.top - cy) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::JoinPreTranslate()
{
    CWinApp::AddPreTranslate(this);
}

void CWnd::LeavePreTranslate()
{
    CWinApp::RemovePreTranslate(this);
}
