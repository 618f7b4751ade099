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
// The plays, their names and what each sends, are listed with the rooms'
// scenarios in RoomScenario.h.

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
    // What its users do on the test's word, the same each time it is asked
    // (empty for most plays).
    const std::vector<tagPeerPacket>& Moves() const { return m_Moves; }

    // A packet of the client: the line the peer keeps, and the answers.
    std::string OnRequest(tagCommand command, const Bytes& payload, std::vector<tagPeerPacket>& answers);

    // What the server sends of its own users, on a row.
    tagPeerPacket Chat(DWORD sender, DWORD target, bool whisper, std::string_view text) const;
    tagPeerPacket Status(DWORD user, WORD table, WORD chair, BYTE status);
    // false for a user who is not in the room.
    bool Score(DWORD user, tagPeerPacket& packet) const;
    bool Update(DWORD user, tagPeerPacket& packet) const;
    // The user's score one up, and the 2/102 that tells it.
    bool RaiseScore(DWORD user, tagPeerPacket& packet);
    void SetEnrolAnswer(WORD code, std::int32_t cost) { m_wEnrolCode = code, m_lEnrolCost = cost; }
    // A packet that follows the 2/101 of the next granted 2/1, after those
    // added before it (and after a flood's): game packets the client must
    // keep until its game is ready.
    void AddAfterSit(tagPeerPacket packet) { m_AfterSit.push_back(std::move(packet)); }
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
    std::vector<tagPeerPacket> m_Entry, m_After, m_AfterSit;
    std::vector<tagPeerPacket> m_Moves;
    WORD m_wEnrolCode = 1;
    std::int32_t m_lEnrolCost = -1;
};
