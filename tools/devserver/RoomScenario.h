#pragma once
// What one room of the platform peer says to a good room logon, written as
// readable rows in the form of the game list's (ListRows.h): fields by name
// in any order, a field left out is 0 (or as the row says).
//   config [match=N] [attrib=N] [type=N] [tables=N] [chairs=N] [param=N]
//          [mode=N] [trustee=N]
//        the room configuration (3/100): the first match value, the
//        attribute and server-type words (type bit 4: a match room), tables,
//        chairs per table, the table value, the mode byte, the trustee wait
//   column width=N data=N title=TEXT [repeat=N]
//        a column of the user list (3/103), repeat times (1); TEXT may fill
//        its 16 bytes
//   match [type=N] [hours=N] [now=N] [start=N]
//        the match's times (3/105), sent after the columns
//   tables [count=N] [locked=IDS] [playing=IDS]
//        the tables' states (4/100): count is the configuration's table
//        count until given, at most as many as one packet holds (2043); IDS
//        are table numbers and ranges joined by ',': "0,3,5-9"
//   kind ... | room ...
//        the compact list's games (12/100) and rooms (12/101), as the game
//        list writes them (ListRows.h); each message goes in as many packets
//        as it needs
//   online kind=N id=N count=N
//        a room's online count (12/102)
// Rows are separated by line ends or ';' (outside quotes); '#' starts a
// comment. Rows added later change the scenario: a config row's fields and a
// tables row replace those before, the other rows add. Texts are GBK, as the
// peer's sources give them.
//
// The answer to a good logon goes in steps, in this order, each of the
// packets it names (none for a step without rows):
//   success  1/100            config   3/100        columns  3/103
//   match    3/105            info     3/104        kinds    12/100
//   rooms    12/101           onlines  12/102       tables   4/100
//   users    2/100 (the room server's play, RoomPlay.h; none here)
//   finish   1/103
// Portable: the room's tests build what the peer sends from the same rows.

#include "Conversation.h"
#include "LobbyShell.h"
#include "RoomProtocol.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct tagDemoList;

struct tagRoomStep {
    std::string name;
    std::vector<tagPeerPacket> packets;
};

class CRoomScenario {
public:
    // How a room record goes out: the peer gives its served rooms their
    // ports.
    using Addressing = std::function<void(tagGameServerItem& room)>;

    // The step names, in sending order.
    static const std::vector<std::string>& StepNames();
    // The most tables one 4/100 packet holds.
    static constexpr WORD kTablesMax = (PACKET_PAYLOAD_MAX - 2) / sizeof(tagTableInfoItem);

    // false with the row that is wrong; the scenario is then as before.
    bool AddRows(const std::string& rows, std::string& error);
    std::vector<tagRoomStep> Sequence(const Addressing& address = {}) const;
    const tagRoomConfig& GetConfig() const { return m_Config; }
    bool IsMatchRoom() const;
    // The tables the tables row marks playing.
    const std::vector<unsigned long>& PlayingTables() const { return m_Playing; }

private:
    bool AddRow(const std::string& key, const std::string& fields);

    tagRoomConfig m_Config{};
    Bytes m_Columns;
    WORD m_wColumnCount = 0;
    std::optional<tagMatchTimeNotice> m_Match;
    std::optional<WORD> m_wTableCount;
    std::vector<unsigned long> m_Locked, m_Playing;
    Bytes m_Kinds, m_Rooms, m_Onlines;
};

// The scenarios a demo room may take (RoomScenarioNames); false for another
// name. Each starts from the room's record in the list:
//   demo          its configuration (type: the room's tag; chairs: its game's
//                 table file), seven columns, 60 tables of which some are
//                 locked and some play, its game and that game's rooms with
//                 their counts; a match room's times
//   full-names    the same with every name filling its field: game and room
//                 names of 32 bytes, a column title of 16
//   columns-200   200 columns
//   tables-65535  65,535 tables, of which 4/100 holds the most it can
//   tables-0      no table
//   unknown-kinds rooms of a game the room never names, and a game that the
//                 game list does not have, with a room
//   match         the room as a match room, with the match's times
bool DemoRoomRows(const tagGameServerItem& room, const tagDemoList& list, const std::string& name, std::string& rows);
const std::vector<std::string>& RoomScenarioNames();
