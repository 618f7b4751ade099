#pragma once
// What one room connection of the platform peer plays once its room logon
// was good: the users it sends (RoomUserSet.h), how it answers the client's
// requests as a room server would, and the misbehaviours a test chooses by
// the play's name. Every packet of the client is read through CByteReader
// into a line the peer keeps ("room seen I", RoomServer.h):
//   2/1, 2/2   sit, watch      table=T chair=C pass=HEX
//   2/3, 2/4   stand, leave    -
//   2/200      chat            target=U whisper=W text=HEX
//   2/202      user rule       mask=M win=W flee=F sameip=S less=L pass=HEX
//   2/301      invitation      table=T user=U
//   2/302      sign            user=U sign=S
//   5/1        warning         target=U text=HEX
//   5/2, 5/9   messages        text=HEX
//   5/3, 5/4, 5/8              user=U
//   5/6        rights          target=U chat=A game=B play=C whisper=D lookon=E
//   5/7        room option     option=O on=V
//   500/100, 500/102           user=U
//   500/107    cards           user=U count=N
//   500/108    city            city=I user=U
//   500/109    profile         name=HEX identity=HEX telephone=HEX forum=HEX user=U
//   100-102/*  game packets    size=N
//   other      size=N
// A packet of a size its command does not have is kept as "bad size=N" and
// answered with nothing. HEX is the text up to its NUL ("-" for none).
//
// Answers: 2/1 and 2/2 on a chair of the room (taken for sitting, occupied
// for watching) with 2/101, the local user's new seat and status; else 2/103
// with the refusal's text. 2/3 and 2/4 with 2/101, standing at no table.
// 2/200 and the game packets come back as they were; 2/302 comes back (the
// sign is the local user's from then on); 2/301 goes to the invited user, so
// it comes back as 2/300 only when he is the local user himself. 5/6 comes
// back as the notice with the local user as the manager. 500/100 with
// 500/101 (code and cost as set, 1 and -1 at first), 500/102 with 500/103,
// 500/108 with 500/108 (the index as the code), 500/109 with 500/109 (1).
//
// Plays (the room's, "room play ROOM NAME"; each starts from demo):
//   demo               the demo users, seats answered
//   crowd              5,000 users of the generator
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
//   invite-playing     2/300 for a playing table
//   invite-absent      2/300 from a user who is not in the room
//   invite-nowhere     2/300 from a user at no table
//   invite-size        2/300 of 7 bytes
//   signs              2/302 of users 10002 (sign 5) and 10005 (sign 101)
// Match rooms (rows the play adds to the room's scenario, RoomScenario.h):
//   match-TYPE-SUB     a match room of that type (match value) and sub type
//                      (attribute word): 1031-0, 1031-3, 1031-6, 1101-0,
//                      1101-2, 1101-3, 1071-0 and 1071-128, -256, -257,
//                      -512 to -517; times 10:00, start 11:00, 2 hours
//   match-midnight     from 22:00 for 4 hours, now 01:00
//   match-evening      from 22:00 for 4 hours, now 21:00

#include "Conversation.h"
#include "RoomProtocol.h"
#include "RoomUserSet.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CRoomPlay {
public:
    static const std::vector<std::string>& Names();
    // Scenario rows the play puts into its room's (RoomScenario.h); empty
    // for most.
    static std::string ScenarioRows(const std::string& name);

    // false for a play it does not know. config and the playing tables are
    // what the logon sends: the users play at those tables and only there.
    bool Start(const std::string& name, DWORD localId, const std::string& localName, const tagRoomConfig& config,
               const std::vector<unsigned long>& playing);

    // The users step (before 1/103) and what follows 1/103 at once.
    const std::vector<tagPeerPacket>& Entry() const { return m_Entry; }
    const std::vector<tagPeerPacket>& AfterFinish() const { return m_After; }

    // A packet of the client: the line the peer keeps, and the answers.
    std::string OnRequest(tagCommand command, const Bytes& payload, std::vector<tagPeerPacket>& answers);

    // What the server sends of its own users, on a row.
    tagPeerPacket Chat(DWORD sender, DWORD target, bool whisper, std::string_view text) const;
    tagPeerPacket Status(DWORD user, WORD table, WORD chair, BYTE status);
    // false for a user who is not in the room.
    bool Score(DWORD user, tagPeerPacket& packet) const;
    bool Update(DWORD user, tagPeerPacket& packet) const;
    void SetEnrolAnswer(WORD code, std::int32_t cost) { m_wEnrolCode = code, m_lEnrolCost = cost; }
    DWORD LocalId() { return m_Users.Local().dwUserID; }

private:
    std::string Seat(tagCommand command, CByteReader& reader, std::vector<tagPeerPacket>& answers);
    std::string Manager(WORD sub, CByteReader& reader, std::vector<tagPeerPacket>& answers);
    std::string Match(WORD sub, CByteReader& reader, std::vector<tagPeerPacket>& answers);
    void BuildEntry(const std::string& name);
    void BuildAfter(const std::string& name);

    CRoomUserSet m_Users;
    tagRoomConfig m_Config{};
    std::string m_strName;
    std::vector<tagPeerPacket> m_Entry, m_After;
    WORD m_wEnrolCode = 1;
    std::int32_t m_lEnrolCost = -1;
};
