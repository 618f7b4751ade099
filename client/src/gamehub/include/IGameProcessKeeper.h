#pragma once
// What a room asks of the lobby's keeper of game processes
// (IRoomLobby::GetGameKeeper), so that its thread never waits on a game
// client: the client is made on the keeper's thread, with the send queue
// for its window (whose thread is made there too, not on the room's), and
// both are handed back by a message to the room's window; a client the room
// lets go is ended after its grace, whatever becomes of the room; what sends
// to a client (its window's send queue, whose end waits for a send under
// way) ends on the keeper's thread.

#include <windows.h>

#include <memory>
#include <string>

class CIPCSendQueue;

// What became of a start the keeper was asked for.
enum class enStartOutcome : BYTE {
    Unknown,  // no such start: taken, dropped or never asked
    Making,   // not made yet
    Made,
    Failed,
};

struct tagGameProcessStart {
    std::string strApplication;  // the program's full path
    std::string strCommandLine;
    std::string strFolder;  // its working folder
};

class IGameProcessKeeper {
public:
    // The program is started on the keeper's thread; once it has been, or
    // has failed to be, message is posted to notify with the ticket in
    // wParam. 0 when the keeper takes no more starts.
    virtual DWORD StartProcess(const tagGameProcessStart& start, HWND notify, UINT message) = 0;
    // What became of the start: made, with its process, whose handles
    // become the caller's, and the send queue for its window, not aimed yet,
    // its source the window notified (null when the keeper could not make
    // one); failed, with the system's error. Either is taken once.
    virtual enStartOutcome TakeStartedProcess(DWORD ticket, PROCESS_INFORMATION& process,
                                              std::shared_ptr<CIPCSendQueue>& sends, DWORD& error) = 0;
    // A start whose process nobody will take: it is ended as soon as it
    // exists, its send queue let go on the keeper's thread, and its message
    // may still come.
    virtual void DropStart(DWORD ticket) = 0;

    // The process of that id is ended once milliseconds have passed unless
    // it has gone by then (0: at once), whatever becomes of the room that
    // asks: a game client told to close. The caller holds the process open
    // while it asks, so that the id names no other process. What sends to
    // it goes with it and is let go once it has gone or been ended.
    virtual void EndProcessAfter(DWORD processId, DWORD milliseconds, std::shared_ptr<void> sends = {}) = 0;
    // An object whose end may wait on a game client (a send queue of a
    // window the room no longer talks to), let go on the keeper's thread.
    virtual void ReleaseOffThread(std::shared_ptr<void> object) = 0;

protected:
    ~IGameProcessKeeper() = default;
};
