#pragma once
// A room taking a crowd, watched from outside the lobby: over and over the
// main window is asked WM_NULL and the room's user list its row count, each
// with a time-out, and the platform peer whether the room connection's last
// packet went. What the slowest answer took, and when the list first grew
// and when it held everyone. The room tests under Wine and the lobby's crowd
// benchmark share it.
#include "PeerControl.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

// Times are milliseconds from the watch's start.
struct tagCrowdWatch {
    int nRows = -1;             // the list's count when the watch ended
    int nUnanswered = 0;        // questions of the frame or the list left unanswered
    DWORD dwSlowestMs = 0;      // the longest answer (a time-out's length for one unanswered)
    int nFirstRows = -1;        // the list's count at the first look
    DWORD dwGrowingMs = 0;      // when the list first held more than that
    DWORD dwLastSentMs = 0;     // when the peer's last packet had gone (0: not seen)
    DWORD dwListedMs = 0;       // when the list's count was done (0: never)
    DWORD dwEndedMs = 0;
};

class CCrowdWatch {
public:
    // at: the peer's choice of the room's connection ("room:1").
    CCrowdWatch(CPeerControl& peer, std::string at, HWND frame, HWND list)
        : m_Peer(peer), m_strAt(std::move(at)), m_hFrame(frame), m_hList(list)
    {
    }

    // Until done says so of the list's count, `afterLastMs` after the peer's
    // last packet went, or `limitMs` in all. Each question waits `answerMs`
    // at most. start, when given, runs after the first look (it may have
    // the peer send the crowd).
    tagCrowdWatch Watch(const std::function<bool(int rows)>& done, DWORD answerMs, DWORD afterLastMs, DWORD limitMs,
                        const std::function<void()>& start = {})
    {
        tagCrowdWatch watch;
        LARGE_INTEGER frequency, began;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&began);
        const auto now = [&] {
            LARGE_INTEGER at;
            QueryPerformanceCounter(&at);
            return DWORD((at.QuadPart - began.QuadPart) * 1000 / frequency.QuadPart);
        };
        for (;;) {
            DWORD_PTR rows = 0;
            Ask(m_hFrame, WM_NULL, answerMs, nullptr, watch, now);
            if (Ask(m_hList, LVM_GETITEMCOUNT, answerMs, &rows, watch, now)) watch.nRows = int(rows);
            if (watch.nFirstRows < 0) {
                watch.nFirstRows = watch.nRows;
                if (start) start();
            }
            if (watch.dwGrowingMs == 0 && watch.nRows > watch.nFirstRows) watch.dwGrowingMs = now();
            if (watch.dwLastSentMs == 0 && m_Peer.Command("at " + m_strAt + " room unsent") == "ok 0")
                watch.dwLastSentMs = now();
            watch.dwEndedMs = now();
            if (done(watch.nRows)) {
                watch.dwListedMs = watch.dwEndedMs;
                return watch;
            }
            if (watch.dwEndedMs > limitMs || (watch.dwLastSentMs != 0 && watch.dwEndedMs - watch.dwLastSentMs > afterLastMs))
                return watch;
            Sleep(20);
        }
    }

private:
    template <class Clock>
    static bool Ask(HWND window, UINT msg, DWORD answerMs, DWORD_PTR* answer, tagCrowdWatch& watch, const Clock& now)
    {
        DWORD_PTR ignored = 0;
        const DWORD asked = now();
        const bool answered =
            SendMessageTimeoutA(window, msg, 0, 0, SMTO_NORMAL, answerMs, answer != nullptr ? answer : &ignored) != 0;
        const DWORD took = now() - asked;
        if (!answered) ++watch.nUnanswered;
        if (took > watch.dwSlowestMs) watch.dwSlowestMs = took;
        return answered;
    }

    CPeerControl& m_Peer;
    std::string m_strAt;
    HWND m_hFrame;
    HWND m_hList;
};
