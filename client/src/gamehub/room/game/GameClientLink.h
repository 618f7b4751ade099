#pragma once
// The room's end of its game client: one client process per room, started
// from the program the room server names (only a plain client program in
// the program folder, by its full path), and the channel to it. The client
// announces its window with 0/1 from a top-level window of the process the
// room started; after that only that window is heard. Server packets for
// the game wait in a queue until then, for the local seat only. Timer 1
// restarts a client whose window went away.
//
// The room never waits for the client to be made: the lobby's keeper of
// game processes (IGameProcessKeeper) makes it on a thread of its own and
// posts the outcome back to the room's window (WM_ROOM_GAME_STARTED); the
// room takes the process only while it is still held (the same session,
// still logged on) and its local user still has the seat the start was
// for, and hands back anything else to be ended.
//
// Nothing the room sends its client waits for the client: the messages for
// its window go into that window's send queue (channel.dll's
// CIPCSendQueue), in the order the room sends them, and a thread of the
// queue's own hands them over one after another; a slow client holds only
// its queue. The keeper makes the queue with the process, on its thread, so
// that the room's thread creates no thread at its game's ready; the room
// aims it at the first window it sends to (the announced one, a refused one
// or the one told to close) and makes a queue of its own only for another
// window, or when the keeper had none. The queue goes with its client to
// the keeper when the client is let go, and its end, which may wait for a
// send under way, runs on the keeper's thread.
//
// Stopping never waits on the room's thread: the client is told to close
// (when it has a window to be told by) and handed to the keeper, which ends
// it once its grace is over unless it has gone by then, whatever becomes of
// the room meanwhile; one that has no window to tell is ended at once. What
// the window told to close sends afterwards is answered without being
// acted on. A new
// client starts only once the one before it has gone, the one still being
// made included: the start waits (on timer 1, or for the outcome) and goes
// ahead while the local user still has the seat it was for, so that a burst
// of seats and resets starts one client at its end. A client that says it
// is ready while the local user has no seat is stopped only after its send
// has returned, on timer 1 set to fire at once.

#include "GamePacketQueue.h"
#include "IGameClientRoom.h"
#include "RoomHold.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

class CIPCSendQueue;

class CGameClientLink {
public:
    static constexpr UINT_PTR kTimerGameWindow = 1;
    // How long a client told to close has to go before it is ended.
    static constexpr DWORD kStopGraceMs = 1000;

    explicit CGameClientLink(IGameClientRoom& room) : m_Room(room) {}
    CGameClientLink(const CGameClientLink&) = delete;
    CGameClientLink& operator=(const CGameClientLink&) = delete;
    ~CGameClientLink();

    // True when a new process was asked for; it comes with
    // OnProcessStarted.
    bool StartGameClient();
    void StopGameClient();
    // The room ends: the client stopped, and one still being made ended
    // once it exists.
    void Close();
    // The keeper's WM_ROOM_GAME_STARTED: the outcome of the start of that
    // ticket.
    void OnProcessStarted(DWORD ticket);
    bool IsProcessRunning() const;
    // A start waits for the client before it to go, or for its own process.
    bool IsStartWaiting() const { return m_bStartWaiting || m_dwStartTicket != 0; }
    HWND GetGameWindow() const { return m_hGameWnd; }
    DWORD GetProcessId() const { return m_GameProcess.dwProcessId; }
    // The window the client wrote into the shared block, while it is a
    // window; null otherwise.
    HWND GetBlockGameWindow();

    bool SendRoomDataToGame(HWND target);
    bool SendTableUsersToGame(HWND target);
    bool SendUserToGame(IUserItem* user, HWND target);
    // One message to the announced window; false without one.
    bool SendToGame(WORD main, WORD sub, const void* data = nullptr, WORD size = 0);

    // The channel's receiver: the client's messages with their sender.
    bool OnChannelMessage(WORD main, WORD sub, const void* data, WORD size, HWND sender);
    void OnTimer();

    enRelayAction RelayGamePacket(WORD main, WORD sub, const void* data, WORD size, const tagSeat& localSeat);
    const tagSeat& GetQueueSeat() const { return m_Queue.GetQueueSeat(); }
    void ClearQueue() { m_Queue.Reset(); }

private:
    // What timer 1 is for.
    enum class enTimerTask : BYTE {
        None,
        WatchWindow,  // the announced window: the client is started again when it goes
        StopRefused,  // the client refused for want of a seat is stopped
        AwaitGone,    // a start waits for the client stopped before
    };

    // The client's process asked of the keeper for the local seat.
    bool AskForProcess();
    // The start under way taken from the keeper when it is made (or has
    // failed): kept while still wanted, else handed back to be ended.
    void TakeStart();
    // The start that waited goes ahead now, later, or not at all.
    void StartWaiting();
    bool OnReady(HWND sender);
    bool OnClosing();
    // Queued for the target's window, behind what waits for it; false when
    // it cannot be (no window, past the queue's bound).
    bool SendToWindow(HWND target, WORD main, WORD sub, const void* data = nullptr, WORD size = 0);
    // The send queue let go on the keeper's thread: what still waits in it
    // is dropped.
    void ReleaseSends();
    void SendSignTable(HWND target);
    // The running client told to close when tell and it has a window to be
    // told by, and handed to the keeper to be ended after its grace (at once
    // when it was not told); the room keeps its handle to see it go.
    void LetProcessGo(bool tell);
    // Whether the client let go before still runs; its handle is closed
    // once it has gone.
    bool IsLastProcessGoing();
    // The process record closed and zeroed, the windows forgotten, timer 1
    // stopped.
    void ForgetProcess();
    bool IsStartedProcessTopLevel(HWND window) const;
    tagSeat GetLocalSeat();
    bool SetTimerTask(enTimerTask task, UINT milliseconds);
    void KillTimerTask();

    IGameClientRoom& m_Room;
    HWND m_hGameWnd = nullptr;
    // The window of a client refused while the local user had no seat: it
    // is told to close, since it never became m_hGameWnd.
    HWND m_hRefusedWnd = nullptr;
    PROCESS_INFORMATION m_GameProcess{};
    // The client let go last, until it is seen gone.
    HANDLE m_hLastProcess = nullptr;
    // The start under way (0: none), the seat and the hold it was asked in,
    // and whether the room still wants it (a stop while it is made does
    // not); the program, for the failure log.
    DWORD m_dwStartTicket = 0;
    tagSeat m_StartSeat;
    std::optional<CRoomHold> m_StartHold;
    bool m_bStartWanted = false;
    std::string m_strStartProgram;
    // A start waits for the client before it, for the seat the local user
    // had then.
    bool m_bStartWaiting = false;
    tagSeat m_WaitingSeat;
    CGamePacketQueue m_Queue;
    // What goes to the client's window (or the refused one), in order;
    // from the keeper not aimed yet.
    std::shared_ptr<CIPCSendQueue> m_pSends;
    // The window told to close last: what it sends is heard, not acted on.
    HWND m_hToldWnd = nullptr;
    enTimerTask m_TimerTask = enTimerTask::None;
};
