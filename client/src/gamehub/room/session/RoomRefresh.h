#pragma once
// Bringing a room's screen up to date once for a burst of packets: the
// handlers do each packet's data work at once and only say that something
// shown is stale; the first such word of a burst sets a short timer on the
// room's window, and when it fires (timers come only once the window's
// queue holds no posted message, the socket's events among them) each
// part brings what it shows up to date, once. A part may hold back what a
// flood keeps sending for longer (it then wants the timer again), but not
// when the room places its windows: everything is whole then.

#include "IRoomRefresh.h"
#include "PlatformTypes.h"

#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

class CRoomRefresh : public IRoomRefresh {
public:
    // The room's timers: 1 is the game client's watch.
    static constexpr UINT_PTR kTimerId = 2;
    static constexpr UINT kDelayMilliseconds = 40;

    // The room's window handle, read when the timer is wanted (the room
    // binds its parts before its window exists).
    void Bind(const HWND* window) { m_pWindow = window; }
    // What a part does when the timer fires (whole false) or when the room
    // wants everything up to date at once (whole true).
    void AddFlush(std::function<void(bool whole)> flush) { m_Flushes.push_back(std::move(flush)); }

    // Something shown is stale: the timer, unless it is already set. Without
    // a window the parts are brought up to date at once.
    void Want() override
    {
        if (m_bPending) return;
        m_hWindow = m_pWindow != nullptr ? *m_pWindow : nullptr;
        if (m_hWindow == nullptr || !::IsWindow(m_hWindow) || ::SetTimer(m_hWindow, kTimerId, kDelayMilliseconds, nullptr) == 0)
            return Flush();
        m_bPending = true;
    }

    // True for the room's refresh timer, which has then run.
    bool OnTimer(UINT_PTR id)
    {
        if (id != kTimerId) return false;
        Flush(false);
        return true;
    }

    void Flush(bool whole = true)
    {
        if (m_bPending && m_hWindow != nullptr) ::KillTimer(m_hWindow, kTimerId);
        m_bPending = false;
        for (const auto& flush : m_Flushes) flush(whole);
    }

private:
    const HWND* m_pWindow = nullptr;
    HWND m_hWindow = nullptr;  // the window the timer is set on
    bool m_bPending = false;
    std::vector<std::function<void(bool whole)>> m_Flushes;
};
