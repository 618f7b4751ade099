#pragma once
// What the stand-in game knows of its room, from the room's channel
// messages (ChannelMessage.h, RoomGameRecords.h): the room's data, who sits
// at its table, the last game packets and the sign table. Each message is
// read through CByteReader and answered with one line for the game's log
// (main/sub/size and the fields read); a message whose size disagrees with
// its record is refused and changes nothing.

#include "PlatformTypes.h"

#include <deque>
#include <string>
#include <vector>

struct tagDemoSeatUser {
    DWORD dwUserID = 0;
    WORD wTableID = 0xFFFF;
    WORD wChairID = 0xFFFF;
    BYTE cbStatus = 0;
    std::string strName;
    bool bHasToken = false;  // his record carried the password digest (item 6)
};

struct tagDemoPacket {
    WORD wMainCmdID = 0;
    WORD wSubCmdID = 0;
    WORD wSize = 0;
};

class CDemoGameBoard {
public:
    static constexpr std::size_t kPacketsShown = 8;

    // The log line of a message from the room; the board takes what it
    // carries.
    std::string OnRoomMessage(WORD main, WORD sub, const void* data, WORD size);

    DWORD GetLocalUserID() const { return m_dwLocalUserID; }
    WORD GetLocalTableID() const { return m_wLocalTableID; }
    const std::string& GetKindName() const { return m_strKindName; }
    const std::string& GetServerName() const { return m_strServerName; }
    const std::vector<tagDemoSeatUser>& GetUsers() const { return m_Users; }
    const std::deque<tagDemoPacket>& GetPackets() const { return m_Packets; }
    std::size_t GetSignCount() const { return m_nSignCount; }
    bool IsAllSent() const { return m_bAllSent; }
    bool IsPlaying() const { return m_bPlaying; }
    // The board's text, a line each (the window draws it).
    std::vector<std::string> Describe() const;

private:
    std::string OnRoomData(const void* data, WORD size);
    std::string OnUserRecord(const void* data, WORD size);
    std::string OnUserStatus(const void* data, WORD size);
    std::string OnUserScore(const void* data, WORD size);
    std::string OnRelay(const void* data, WORD size);
    tagDemoSeatUser* FindUser(DWORD userId);

    DWORD m_dwLocalUserID = 0;
    WORD m_wLocalTableID = 0xFFFF;
    WORD m_wLocalChairID = 0xFFFF;
    std::string m_strKindName;
    std::string m_strServerName;
    std::vector<tagDemoSeatUser> m_Users;
    std::deque<tagDemoPacket> m_Packets;
    std::size_t m_nSignCount = 0;
    bool m_bAllSent = false;
    bool m_bPlaying = false;
};
