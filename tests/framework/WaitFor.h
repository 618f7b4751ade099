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
    DeferredAction(UINT delayMs, std::function<void()> action) : action_(std::move(action))
    {
        current_ = this;
        id_ = SetTimer(nullptr, 0, delayMs, &DeferredAction::Fire);
    }
    ~DeferredAction()
    {
        if (id_ != 0) KillTimer(nullptr, id_);
        if (current_ == this) current_ = nullptr;
    }
    bool Fired() const { return fired_; }

private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        DeferredAction* self = current_;
        if (self == nullptr || self->id_ != id) return;
        self->id_ = 0;
        self->fired_ = true;
        self->action_();
    }
    static inline DeferredAction* current_ = nullptr;
    std::function<void()> action_;
    UINT_PTR id_ = 0;
    bool fired_ = false;
};
