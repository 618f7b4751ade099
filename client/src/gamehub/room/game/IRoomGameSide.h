#pragma once
// What the session does to the room's game client: starts and stops it,
// sends it messages and the room server's packets for the game, and reads
// the seat the packets wait for. The room's game part (CRoomGame)
// implements it over its game client link.

#include "GamePacketQueue.h"

class IRoomGameSide {
public:
    virtual void StartGameClient() = 0;
    virtual void StopGameClient() = 0;
    virtual bool IsGameClientRunning() = 0;
    // A message without data to the game's window.
    virtual void SendToGameClient(WORD main, WORD sub) = 0;
    // One message to the game's window; false when none is known or the
    // send failed.
    virtual bool SendToGame(WORD main, WORD sub, const void* data, WORD size) = 0;
    // 3/1 with the user's record.
    virtual bool SendUserToGame(DWORD userId) = 0;
    // A server packet for the game: passed on, queued for localSeat or
    // dropped; Refuse ends the connection.
    virtual enRelayAction RelayGamePacket(WORD main, WORD sub, const void* data, WORD size,
                                          const tagSeat& localSeat) = 0;
    virtual tagSeat GetQueueSeat() = 0;
    // The queued packets dropped and the queue seat none.
    virtual void ClearGameQueue() = 0;

protected:
    ~IRoomGameSide() = default;
};
