#pragma once
// The plaza's reading of the login server's packets that the login window
// hands on: the account data into the logged-on user's record (main 1, sub
// 100), the end of logon (main 1, sub 102) and the game/server list (main 2,
// subs 102 to 105) into the list model. What the packets set off beyond the
// record and the list (the profile, the place, the tree, the login window)
// is the host's.
//
// The list is bound to the host's sink once, at the first account data: a
// second account-data packet would otherwise add a second hall entry.

#include "LobbyShell.h"
#include "LogonPackets.h"  // SUB_LS_LOGON_USER_DATA, SUB_LS_LOGON_FINISH

class CServerListManager;
struct IServerListSink;

// Sub commands of its server list messages.
constexpr WORD SUB_LS_LIST_TYPE = 102;
constexpr WORD SUB_LS_LIST_KIND = 103;
constexpr WORD SUB_LS_LIST_SERVER = 104;
constexpr WORD SUB_LS_LIST_FINISH = 105;

// The account data's fixed part.
constexpr WORD kUserDataFixedSize = 42;

// Item types behind it.
constexpr WORD PACK_ITEM_ACCOUNT = 2;
constexpr WORD PACK_ITEM_DISPLAY_NAME = 3;
constexpr WORD PACK_ITEM_ROOM_NAME = 4;
constexpr WORD PACK_ITEM_TOKEN_SOURCE = 6;
constexpr WORD PACK_ITEM_USER_TEXT_400 = 400;
constexpr WORD PACK_ITEM_USER_TEXT_401 = 401;

struct IPlazaLogonHost {
    // The per-account profile of the record's account.
    virtual bool LoadUserProfile() = 0;
    // The place shown for an address (network byte order), into place.
    virtual void LookUpPlace(DWORD address, char* place, std::size_t size) = 0;
    // The view that shows the list (the game tree), null while there is none.
    virtual IServerListSink* GetListSink() = 0;
    virtual bool ExpandServerList() = 0;
    // The logon finished for this account: the login window hears it.
    virtual void OnLogonFinished(const char* account) = 0;

protected:
    ~IPlazaLogonHost() = default;
};

class CPlazaLogonPackets {
public:
    CPlazaLogonPackets(tagLogonUserData& user, CServerListManager& list, IPlazaLogonHost& host);

    // False refuses the packet, which ends the login connection.
    bool OnLogonPacket(WORD main, WORD sub, const void* data, WORD size);

private:
    bool OnUserData(const BYTE* data, WORD size);
    bool OnLogonDone();
    bool OnServerList(WORD sub, const BYTE* data, WORD size);
    void ReadItems(const BYTE* items, WORD size);

    tagLogonUserData& m_User;
    CServerListManager& m_List;
    IPlazaLogonHost& m_Host;
};
