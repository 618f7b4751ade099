#pragma once
// A message box a room asks for: posted (IRoomViewSide::PostBox) and shown
// once the handler that asked has returned and the boxes before it have
// closed (RoomBoxQueue.h), never inside a socket or notification handler;
// what its answer leads to goes back to the part that posted it, while the
// room is still held.

#include "PlatformTypes.h"

#include <string>

// Why a box is shown: what its answer leads to.
enum class enRoomBox : BYTE {
    Notice,         // an information text; nothing follows
    Close,          // a text, then the room asks to be closed
    Reconnect,      // Yes: reconnect; No or Cancel: close
    Download,       // Yes: the game's download; then the room closes
    Switch,         // OK: switch to the room the box names
    MatchProfile,   // the complete-profile dialog (its result byte in the box)
    CloseOnYes,     // Yes: the room asks to be closed
    Invite,         // Yes: sit at the inviter's table when a chair is still free
    LeaveRoom,      // OK: the game client stops and the room closes
};

struct tagRoomBox {
    enRoomBox Kind = enRoomBox::Notice;
    std::string strText;
    UINT uStyle = 0;       // the message box's buttons and icon
    int nExtra = -1;       // the skin library's display value (-1 none)
    WORD wKindID = 0;      // Switch: the room to switch to
    WORD wServerID = 0;
    BYTE cbResult = 0;     // MatchProfile: the server's result byte
    std::string strCaption;  // the box's caption; empty: the room's name
    WORD wTableID = 0xFFFF;  // Invite: the inviter's table
    // The room's session the box was posted in (the view stamps it): an
    // invitation belongs to the conversation that brought it.
    DWORD dwSession = 0;

    bool operator==(const tagRoomBox&) const = default;
};

// Message box styles and answers, as the system's message box takes them.
constexpr UINT kRoomBoxOk = 0x00, kRoomBoxOkCancel = 0x01, kRoomBoxYesNo = 0x04;
constexpr UINT kRoomBoxQuestion = 0x20, kRoomBoxInformation = 0x40;
constexpr int kRoomAnswerOk = 1, kRoomAnswerCancel = 2, kRoomAnswerYes = 6, kRoomAnswerNo = 7;
