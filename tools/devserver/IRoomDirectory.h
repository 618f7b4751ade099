#pragma once
// What the login server asks of the room servers: the rooms' ports in the
// list it sends, and whom they must let in. A room logon is taken only from
// a user the login server logged on, with the name and the token his account
// data gave him.

#include "LobbyShell.h"

#include <string>

class IRoomDirectory {
public:
    virtual ~IRoomDirectory() = default;
    // A room record as the list sends it: a room the peer serves, given
    // without a port, gets its listener's port and address.
    virtual void AddressRoom(tagGameServerItem& room) const = 0;
    // The user the login server just logged on: the name for rooms (account
    // item 4) and the token's source text (item 6), whose MD5 text the room
    // logon carries.
    virtual void AdmitUser(DWORD userId, const std::string& roomName, const std::string& tokenSource) = 0;
};
