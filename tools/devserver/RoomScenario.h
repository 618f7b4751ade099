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
//
// What a connection plays once its logon was good (RoomPlay.h): its users,
// its answers and the misbehaviours, by the room's play ("room play", demo
// at first). The users' ids are RoomUserSet.h's.
// Plays:
//   demo               the demo users, seats answered
//   crowd              5,000 users of the generator (ids from 1000001)
//   crowd-single       the local user; on the test's word ("room moves",
//                      each time it is asked) 50,000 users of the generator
//                      with their records whole, one user a 2/100
//   crowd-packed       the local user; on the test's word ("room moves",
//                      each time it is asked) 50,000 users of the generator,
//                      each with his name alone (no nickname, texts or data
//                      block), as many to a 2/100 as fit (37)
//   crowd-65600        the same with 65,600 users
//   tables-chairs      a room of 65,535 tables of 65,535 chairs (its rows);
//                      201 users of the generator, each at a table of his
//                      own spread over all of them, on chairs 0 to 7; right
//                      after 1/103 all but the first (1000001) leave (2/101,
//                      status 0)
//   tables-sit-leave   the same room and users; the local user and the
//                      first come with the logon, the other 200 on the
//                      test's word ("room moves", each time it is asked):
//                      they come standing (2/100), sit down at their tables
//                      (2/101, status 2), then leave
//   hidden             the demo in a room that hides identities (mode 1)
//   manager            the local user with every manager-right bit; also
//                      manager-kick, -lookup, -warning, -message, -option
//                      with one bit each
//   refuse-seats       every 2/1 and 2/2 refused with 2/103
//   flood              after a granted 2/1, 300 game packets (100/1, 4 bytes
//                      of their index) follow the 2/101 at once
//   relay-4081         after a granted 2/1, a 100/1 of 4,081 bytes
// In the users step (before 1/103), with the first other user (10002):
//   enter-short        his record's size word 95
//   enter-past         his record's size word one past the payload's end
//   enter-others-first his record alone in a 2/100 before the local user's
//   enter-item-cut     his record cut 100 bytes into its data block item
//   enter-item-zero    an item of type 0 after his name item
//   enter-full-names   his name and nickname filling their 32 bytes
//   reset-first        2/103 with a text before the first 2/100
// Right after 1/103:
//   status-unknown     2/101 of an unknown user (999999)
//   status-chair-past  2/101 of 10002 on chair (chairs per table) of table 0
//   score-short        2/102 of 51 bytes;  update-short  2/107 of 55 bytes
//   chat               2/200 from a friend to all, a whisper from 10018 to
//                      the local user, a line from club member 10005
//   chat-length        2/200 whose length word is one more than its text
//   chat-unknown-sender | chat-unknown-target | chat-disliked (10022)
//   events             2/102 of friend 10002, 2/107 of the local user, 2/101
//                      of 10019 leaving (status 0), 4/101 of table 1 playing
//   invite             2/300 from a seated user for a table with a free chair
//   invite-flood       the same 1,000 times
//   invite-playing     2/300 for a playing table
//   invite-absent      2/300 from a user who is not in the room
//   invite-nowhere     2/300 from a user at no table
//   invite-size        2/300 of 7 bytes
//   signs              2/302 of users 10002 (sign 5) and 10005 (sign 101)
// Match rooms (rows the play adds to the room's scenario):
//   match-TYPE-SUB     a match room of that type (match value) and sub type
//                      (attribute word): 1031-0, 1031-3, 1031-6, 1101-0,
//                      1101-2, 1101-3, 1071-0 and 1071-128, -256, -257,
//                      -512 to -517; times 10:00, start 11:00, 2 hours
//   match-midnight     from 22:00 for 4 hours, now 01:00
//   match-evening      from 22:00 for 4 hours, now 21:00

bool DemoRoomRows(const tagGameServerItem& room, const tagDemoList& list, const std::string& name, std::string& rows);
const std::vector<std::string>& RoomScenarioNames();
