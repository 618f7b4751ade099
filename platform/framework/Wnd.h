#pragma once
// The window object: one C++ object bound to one window handle from
// WM_NCCREATE (or from subclassing) to WM_NCDESTROY. Messages go through the
// virtual WindowProc, whose default switch calls the overridable handlers;
// WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR* and WM_DRAWITEM are offered first to the
// object of the control that sent them.

#include "HubFrame.h"
#include "Object.h"

#include <string>

class HUBFRAME_API CWnd : public CObject {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The object bound to a window, or null (not bound, or already unbound
    // because the window is being destroyed).
    static CWnd* FromHandle(HWND hwnd);

    // Registers a window class whose procedure dispatches to bound objects.
    // True when the class exists afterwards (registered now or before).
    // A class with its own procedure (the system's default, say) binds its
    // windows from their first message instead (CreateEx).
    static bool RegisterWndClass(const char* className, UINT style = 0, HBRUSH background = nullptr,
                                 HCURSOR cursor = nullptr, HICON icon = nullptr,
                                 HINSTANCE module = HUB_THIS_MODULE, WNDPROC procedure = nullptr);

    // A class whose procedure is the system's default is bound from the
    // window's first message; other foreign classes right after creation.
    bool CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                  int cx, int cy, HWND parent, UINT idOrMenu = 0, HINSTANCE module = HUB_THIS_MODULE);
    // Binds an existing window (a dialog's control, a system control) to this
    // object; its own procedure stays behind Default().
    bool SubclassWindow(HWND hwnd);
    bool SubclassDlgItem(UINT id, HWND parent) { return SubclassWindow(::GetDlgItem(parent, int(id))); }
    HWND UnsubclassWindow();
    bool DestroyWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }
    bool IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds);
    bool KillTimer(UINT_PTR id);
    std::string GetWindowText() const;
    void SetWindowText(const char* text);
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    void Invalidate(bool erase = false);
    bool ShowWindow(int command);
    bool MoveWindow(int x, int y, int cx, int cy, bool repaint = true);
    void CenterWindow(HWND over = nullptr);

    // Called by the message loops for messages to this window or its
    // children while the window is in the pre-translation chain.
    virtual bool PreTranslateMessage(MSG* msg) { return false; }
    void JoinPreTranslate();
    void LeavePreTranslate();

    HWND m_hWnd = nullptr;

protected:
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The handling the window would get without this object.
    virtual LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam);

    virtual int OnCreate(CREATESTRUCTA* create) { return 0; }
    virtual bool OnCommand(UINT id, UINT code, HWND control) { return false; }
    virtual bool OnNotify(NMHDR* header, LRESULT* result) { return false; }
    // Reflected to the control's own object before its parent sees them.
    virtual bool OnReflectedCommand(UINT code) { return false; }
    virtual bool OnReflectedNotify(NMHDR* header, LRESULT* result) { return false; }
    virtual bool OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) { return false; }
    virtual void OnPaint() { Default(WM_PAINT, 0, 0); }
    virtual bool OnEraseBkgnd(HDC dc) { return Default(WM_ERASEBKGND, WPARAM(dc), 0) != 0; }
    // Timers this object did not set belong to the window's own procedure.
    virtual void OnTimer(UINT_PTR id) { Default(WM_TIMER, id, 0); }
    virtual void OnSize(UINT type, int cx, int cy) {}
    virtual void OnDestroy() {}
    // Last call for this window; the handle is already cleared. An object
    // that owns itself may delete itself here.
    virtual void PostNcDestroy() {}

    // What the object's end does to its window: a subclassed window gets its
    // own procedure back, one of ours is destroyed without telling this
    // object. For a derived destructor that needs the window gone first.
    void DropWindow();

    static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam);
    void Bind(HWND hwnd);
    void Unbind();
    LRESULT HandleNcDestroy(WPARAM wParam, LPARAM lParam);
    bool ReflectToChild(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

    WNDPROC m_previousProc = nullptr;  // set while subclassed
};
