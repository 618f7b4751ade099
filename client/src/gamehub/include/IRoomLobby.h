#pragma once
// What a room needs of the lobby's state that lasts the whole process: the
// logged-on user, the program's folders, the options with the per-account
// profile, the friend list, the chat word filter, game downloads, the
// clipboard, the keeper of game processes, which makes and ends the rooms'
// game clients off their thread, and the free user items all rooms share.
// The frame hands it to its rooms (IRoomFrame::GetLobby); room code reaches
// the lobby's process-wide objects through it and nowhere else.

#include "PlatformTypes.h"
#include "UserItemPool.h"

#include <string>

class CGlobalOption;
class IGameProcessKeeper;
struct ICompanionManager;
struct tagLogonUserData;

class IRoomLobby {
public:
    // The logged-on user. A room changes his record only through the two
    // operations after it.
    virtual const tagLogonUserData& GetLogonUserData() = 0;
    // The city he represents in a city match, as a room server names it.
    virtual void SetLogonCity(DWORD cityIndex) = 0;
    // His coins, as a room server tells them.
    virtual void SetLogonCoins(DWORD coins) = 0;

    // The program's folder (the games' folders are below it) and the
    // resource folder.
    virtual std::string GetWorkDirectory() = 0;
    virtual std::string GetResDirectory() = 0;
    // The options, with the logged-on user's profile.
    virtual CGlobalOption& GetOptions() = 0;
    // The friend list; null when it could not be had.
    virtual ICompanionManager* GetCompanionManager() = 0;
    // The chat word filter: text with its banned words masked, into output
    // of size bytes.
    virtual void FilterWords(const char* text, char* output, int size) = 0;
    // Offers the download of a game's client.
    virtual void DownloadGame(const char* program, const char* title, DWORD kindId, DWORD version) = 0;
    virtual void CopyToClipboard(const char* text) = 0;
    // The place shown for an IPv4 address (network byte order), as the
    // lobby shows its own user's: empty when the lookup knows none.
    virtual std::string GetPlace(DWORD address) = 0;
    // Where the rooms' game clients are made and ended (IGameProcessKeeper.h),
    // whatever becomes of the room that asks; null where there is none.
    virtual IGameProcessKeeper* GetGameKeeper() = 0;
    // The free user items every room's users come from and go back to; it
    // outlives the rooms.
    virtual CUserItemPool& GetUserItemPool() = 0;

protected:
    ~IRoomLobby() = default;
};
