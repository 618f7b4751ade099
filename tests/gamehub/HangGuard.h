#pragma once
// Ends the test program with a message when a call that must return at once
// (a handler sent a message) has not returned within the time given: a test
// of "no hang" fails instead of waiting for the test runner's limit.

#include <windows.h>

#include <cstdio>

class CHangGuard {
public:
    CHangGuard(const char* what, DWORD timeoutMs) : m_what(what), m_timeoutMs(timeoutMs)
    {
        m_done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, &CHangGuard::Watch, this, 0, nullptr);
    }
    ~CHangGuard()
    {
        SetEvent(m_done);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        CloseHandle(m_done);
    }
    CHangGuard(const CHangGuard&) = delete;
    CHangGuard& operator=(const CHangGuard&) = delete;

private:
    static DWORD WINAPI Watch(void* self)
    {
        auto* guard = static_cast<CHangGuard*>(self);
        if (WaitForSingleObject(guard->m_done, guard->m_timeoutMs) == WAIT_OBJECT_0) return 0;
        std::fprintf(stderr, "hung: %s\n", guard->m_what);
        std::fflush(stderr);
        ExitProcess(3);
    }

    const char* m_what;
    DWORD m_timeoutMs;
    HANDLE m_done = nullptr;
    HANDLE m_thread = nullptr;
};
