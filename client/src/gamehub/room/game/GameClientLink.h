#pragma once
// The room's end of its game client: one client process per room, started
// from the program the room server names (only a plain client program in
// the program folder, by its full path), and the channel to it. The client
// announces its window with 0/1 from a top-level window of the process the
// room started; after that only that window is heard. Server packets for
// the game wait in a queue until then, for the local seat only. Timer 1
// restarts a client whose window went away.
//
// Stopping waits for the process while handling sent messages, so a client
// that answers the close with its own close is heard; what arrives while
// the room stops its client is answered without being acted on. A client
// that says it is ready while the local user has no seat is stopped only
// after its send has returned, on timer 1 set to fire at once: inside the
// send the client could not take the close and would be ended.

#include "GamePacketQueue.h"
#include "IGameClientRoom.h"

#include <windows.h>

class CGameClientLink {
public:
    static constexpr UINT_PTR kTimerGameWindow = 1;

    explicit CGameClientLink(IGameClientRoom& room) : m_Room(room) {}
    CGameClientLink(const CGameClientLink&) = delete;
    CGameClientLink& operator=(const CGameClientLink&) = delete;
    ~CGameClientLink();

    // True when a new process was started.
    bool StartGameClient();
    void StopGameClient();
    bool IsProcessRunning() const;
    HWND GetGameWindow() const { return m_hGameWnd; }
    DWORD GetProcessId() const { return m_GameProcess.dwProcessId; }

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
    bool OnReady(HWND sender);
    bool OnClosing();
    bool SendToWindow(HWND target, WORD main, WORD sub, const void* data = nullptr, WORD size = 0);
    void SendSignTable(HWND target);
    // Waits for the process for at most milliseconds while handling the
    // messages other threads and processes send the room; true when it ended.
    bool WaitForProcess(DWORD milliseconds);
    // The process record closed and zeroed, the window forgotten.
    void ForgetProcess();
    bool IsStartedProcessTopLevel(HWND window) const;
    HWND BlockGameWindow();

    IGameClientRoom& m_Room;
    HWND m_hGameWnd = nullptr;
    // The window of a client refused while the local user had no seat: it
    // is told to close, since it never became m_hGameWnd.
    HWND m_hRefusedWnd = nullptr;
    // Timer 1 is to stop the client rather than watch its window.
    bool m_bStopAsked = false;
    PROCESS_INFORMATION m_GameProcess{};
    CGamePacketQueue m_Queue;
    bool m_bStopping = false;
    bool m_bTimer = false;
};
