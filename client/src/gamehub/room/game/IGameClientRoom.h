#pragma once
// What the game-client link needs of its room: its window, the block it
// shares with the client, what it reads of the session (the records and the
// configuration, not the session), its users, its connection, its signs,
// the lobby (the program's folder, the logged-on user) with its keeper of
// game processes, a hold on the room, and the room's own answers to a seat,
// a relation and a match client's close.

#include "GameChannelPackets.h"
#include "IRoomLobby.h"
#include "IUserManager.h"
#include "LobbyShell.h"
#include "RoomHold.h"
#include "SignItemList.h"

#include <windows.h>

#include <string>
#include <vector>

class IGameProcessKeeper;

// The room's records and configuration as the link reads them: the records
// are the session's, valid while the call that read them runs.
struct tagGameRoomFacts {
    const tagGameServerItem* pServer = nullptr;  // null before the room is bound
    const tagGameKindItem* pKind = nullptr;
    WORD wServerAttrib = 0;
    bool bMatchRoom = false;
    // What the room's data for the client carries besides the records.
    tagRoomGameContext Context;
};

class IGameClientRoom {
public:
    virtual HWND GetRoomWindow() = 0;
    // The 14-byte block, or null before it exists.
    virtual BYTE* GetShareBlock() = 0;
    virtual const std::string& GetShareName() const = 0;
    virtual tagGameRoomFacts GetRoomFacts() = 0;
    virtual IClientUserManager& GetUserManager() = 0;
    // The users whose records are at that table, in the room's order.
    virtual std::vector<IUserItem*> GetTableUsers(WORD table) = 0;
    virtual const tagRoomUserRecord* GetLocalUser() = 0;
    virtual const CSignItemList& GetSignItems() const = 0;
    virtual IRoomLobby& GetLobby() = 0;
    // Where the client's process is made and ended and its messages sent
    // from; null where there is none.
    virtual IGameProcessKeeper* GetGameKeeper() = 0;
    // The room as it is now: a start's process is taken only while it still
    // holds.
    virtual CRoomHold HoldRoom() = 0;
    virtual bool SendPacket(WORD main, WORD sub, const void* data, WORD size) = 0;
    // The client asks for a seat: the same path as a chair click.
    virtual void SitDownFromGame(WORD table, WORD chair) = 0;
    // The client set the local user's relation to a room user.
    virtual void SetRelationFromGame(DWORD userId, BYTE relation) = 0;
    // A match room's client got its table: the panel's buttons follow.
    virtual void OnMatchClientSeated() = 0;
    // A match room's client asks to enrol again when it closes.
    virtual void OnMatchReEnrolAsked() = 0;
    // A match room's client closed: enrolled again when it asked, else the
    // panel offers it.
    virtual void OnMatchClientClosed() = 0;

protected:
    ~IGameClientRoom() = default;
};
