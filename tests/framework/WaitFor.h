#pragma once
// Waiting in tests: pump the thread's messages until a condition holds or the
// time-out passes; never a fixed sleep, never an endless wait.

#include <windows.h>

#include <functional>

inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000)
{
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Runs `action` once from a thread timer of this thread: actions that must
// happen while a modal loop runs (answer a dialog) are queued this way.
class DeferredAction {
public:
    DeferredAction(UINT delayMs, std::function<void()> action) : m_action(std::move(action))
    {
        m_current = this;
        m_id = SetTimer(nullptr, 0, delayMs, &DeferredAction::Fire);
    }
    ~DeferredAction()
    {
        if (m_id != 0) KillTimer(nullptr, m_id);
        if (m_current == this) m_current = nullptr;
    }
    bool Fired() const { return m_fired; }

private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        DeferredAction* self = m_current;
        if (self == nullptr || self->m_id != id) return;
        self->m_id = 0;
        self->m_fired = true;
        self->m_action();
    }
    static inline DeferredAction* m_current = nullptr;
    std::function<void()> m_action;
    UINT_PTR m_id = 0;
    bool m_fired = false;
};

struct ThreadWindowSearch {
    const char* className;
    const char* title;
    HWND found;
};

inline BOOL CALLBACK MatchThreadWindow(HWND hwnd, LPARAM data)
{
    auto* s = reinterpret_cast<ThreadWindowSearch*>(data);
    char name[64] = {}, text[256] = {};
    GetClassNameA(hwnd, name, sizeof(name));
    GetWindowTextA(hwnd, text, sizeof(text));
    if (lstrcmpA(name, s->className) != 0 || lstrcmpA(text, s->title) != 0) return TRUE;
    s->found = hwnd;
    return FALSE;
}

// A top-level window of this thread by class and title: tests run side by
// side and another program may show a box with the same caption.
inline HWND FindThreadWindow(const char* className, const char* title)
{
    ThreadWindowSearch search{className, title, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchThreadWindow, LPARAM(&search));
    return search.found;
}
