#pragma once
// The lobby's keeper of game processes (IGameProcessKeeper): a thread of its
// own makes the game clients the rooms ask for, each with its window's send
// queue, and ends the ones they let go once their grace is over, unless they
// have gone by then. The keeper holds a handle of its own to each process it
// is to end, so that whoever handed one over may go at once (a room closed
// inside its game's grace); no window and no message loop has to live on for
// a process to be ended. Its end waits out the graces still running and ends
// what is left, and lets go of the send queues of the starts nobody took.
//
// The lobby owns one for the whole process (IRoomLobby::GetGameKeeper).

#include "IGameProcessKeeper.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CGameProcessKeeper : public IGameProcessKeeper {
public:
    // Processes held at once; with the thread's wake-up they fill one wait.
    // Past it a process handed over is ended at once.
    static constexpr std::size_t kMaxHeld = MAXIMUM_WAIT_OBJECTS - 1;
    // Starts asked for and not yet taken or dropped.
    static constexpr std::size_t kMaxStarts = 16;

    // How a process is made (a test holds it back); the default starts the
    // program shown maximised, with the system's error boxes its own.
    using ProcessMaker = std::function<bool(const tagGameProcessStart& start, PROCESS_INFORMATION& process, DWORD& error)>;

    static bool MakeProcess(const tagGameProcessStart& start, PROCESS_INFORMATION& process, DWORD& error);

    explicit CGameProcessKeeper(ProcessMaker maker = {});
    ~CGameProcessKeeper();
    CGameProcessKeeper(const CGameProcessKeeper&) = delete;
    CGameProcessKeeper& operator=(const CGameProcessKeeper&) = delete;

    DWORD StartProcess(const tagGameProcessStart& start, HWND notify, UINT message) override;
    enStartOutcome TakeStartedProcess(DWORD ticket, PROCESS_INFORMATION& process,
                                      std::shared_ptr<CIPCSendQueue>& sends, DWORD& error) override;
    void DropStart(DWORD ticket) override;
    void EndProcessAfter(DWORD processId, DWORD milliseconds, std::shared_ptr<void> sends = {}) override;
    void ReleaseOffThread(std::shared_ptr<void> object) override;

    // Processes handed over that have neither gone nor been ended.
    std::size_t GetHeldCount();

private:
    enum class enStartState : BYTE { Waiting, Making, Made, Failed, Dropped };
    struct tagStart {
        DWORD dwTicket;
        tagGameProcessStart Start;
        HWND hNotify;
        UINT uMessage;
        enStartState State;
        PROCESS_INFORMATION Process;
        std::shared_ptr<CIPCSendQueue> pSends;
        DWORD dwError;
    };
    struct tagHeld {
        HANDLE hProcess;
        DWORD dwDeadline;  // GetTickCount() at which it is ended
        std::shared_ptr<void> pSends;
    };

    void Run();
    // Under the lock: the thread runs (started with the first work).
    bool EnsureThread();
    // Under the lock: ends every process whose grace has passed and answers
    // the wait until the next deadline (INFINITE without one).
    DWORD EndExpired();
    // The next waiting start made, with its send queue, its outcome kept
    // and posted.
    void MakeStart(DWORD ticket, const tagGameProcessStart& start, HWND notify);
    // Under the lock: the start's process ended and closed, its send queue
    // let go on the thread; the next start.
    std::vector<tagStart>::iterator EraseStart(std::vector<tagStart>::iterator start);
    std::vector<tagStart>::iterator FindStart(DWORD ticket);

    ProcessMaker m_Maker;
    std::mutex m_Lock;
    std::vector<tagStart> m_Starts;
    std::vector<tagHeld> m_Held;
    // Let go on the thread, outside the lock.
    std::vector<std::shared_ptr<void>> m_Released;
    DWORD m_dwNextTicket = 1;
    HANDLE m_hWake = nullptr;
    bool m_bEnding = false;
    std::thread m_Thread;
};
