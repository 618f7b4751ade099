#pragma once
// Ends the processes that were asked to go and have not: each process handed
// over is ended once its grace has passed, unless it has gone by itself
// before. The reaper holds a handle of its own to each, so whoever handed a
// process over may go at once (a room closed inside the grace of its game);
// a thread of its own waits for them, so that no window and no message loop
// has to live on for a process to be ended. Its end waits out the graces
// still running and ends what is left.
//
// The lobby owns one for the whole process (IRoomLobby::EndProcessAfter).

#include <windows.h>

#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

class CProcessReaper {
public:
    // Processes held at once; with the thread's wake-up they fill one wait.
    // Past it a process handed over is ended at once.
    static constexpr std::size_t kMaxHeld = MAXIMUM_WAIT_OBJECTS - 1;

    CProcessReaper();
    ~CProcessReaper();
    CProcessReaper(const CProcessReaper&) = delete;
    CProcessReaper& operator=(const CProcessReaper&) = delete;

    // The process of that id is ended once milliseconds have passed unless it
    // has gone by then; 0 ends it at once. The caller holds the process open
    // while it asks, so that the id names no other process.
    void EndProcessAfter(DWORD processId, DWORD milliseconds);
    // Processes handed over that have neither gone nor been ended.
    std::size_t GetHeldCount();

private:
    struct tagHeld {
        HANDLE hProcess;
        DWORD dwDeadline;  // GetTickCount() at which it is ended
    };

    void Run();
    // Under the lock: ends every process whose grace has passed and answers
    // the wait until the next deadline (INFINITE without one).
    DWORD EndExpired();

    std::mutex m_Lock;
    std::vector<tagHeld> m_Held;
    HANDLE m_hWake = nullptr;
    bool m_bEnding = false;
    // Started with the first process that has a grace.
    std::thread m_Thread;
};
