#pragma once
// The platform peer's room servers: one listener for each room the demo list
// serves (all but its text-only entry), on a free port of the TCP server's
// address, named "room:ID" by the room's server id (HUB_PEER_ROOM_ID in the
// ports file). The login server's list carries these ports, and the users it
// logs on are the ones the rooms let in (IRoomDirectory.h). A room checks the
// client's room logon (1/2) as the real servers would, keeps what it saw, and
// answers as the test's scenario says (RoomScenario.h). Every packet of a
// room connection is kept by the transport ("packet I", PeerServer.h), and
// any packet goes out on a row, on the connection an "at" line chooses
// ("at room:8 send ...").
//
// Control rows (ControlTable.h; one line each, "ok ..." or "error ..."):
//   room scenario ROOM NAME          the room's scenario: demo (at start),
//                                    full-names, columns-200, tables-65535,
//                                    tables-0, unknown-kinds, match
//   room rows ROOM ROWS              scenario rows added to the room's, ';'
//                                    between them
//   room answer logon                the answer to a good logon: the
//                                    scenario's steps (the default)
//   room answer error CODE [TEXT]    the failure 1/101: CODE and TEXT (the
//                                    rest of the line) with a NUL; without
//                                    TEXT the 4 bytes of CODE alone
//   room answer error-open CODE TEXT the same with TEXT and no NUL
//   room answer other KIND SERVER    1/102: the user is still in the room
//                                    (KIND, SERVER)
//   room answer silent | close       nothing at all; the connection closed
//   room halt STEP silent|close      the steps stop before STEP (success,
//                                    config, columns, match, info, kinds,
//                                    rooms, onlines, tables, finish), with
//                                    nothing more or with the connection
//                                    closed; "room halt none": every step
//   room admit USERID NAME TOKEN     let in a user as if the login server had
//                                    logged him on with the name for rooms
//                                    NAME and the token's source text TOKEN
//   room reset                       forget the room logons; every room's
//                                    scenario demo, answer logon, halt none
//                                    (the users let in stay)
//   room count                       "ok N": room logons seen
//   room request I                   "ok CONNECTION ROOM VERDICT CITY USERID
//                                    NAMEHEX TOKENHEX": VERDICT is "valid" or
//                                    the first failed check (size, city,
//                                    user, name, token)
// At once, on the chosen connection ("at"), which must be a room's:
//   room system FLAGS [TEXT]         10/100 with FLAGS (a number, or info,
//                                    eject, notice, closeroom, closelink
//                                    joined by '+') and TEXT with a NUL;
//                                    without TEXT n = 0
//   room system-open FLAGS TEXT      the same, TEXT without a NUL
//   room refused MAIN SUB [I]        the I-th (from 0) payload of a size the
//                                    client refuses for (MAIN, SUB), zero
//                                    bytes (RoomSizeCases.h): "ok SIZE"
//   room refused list                "ok MAIN/SUB:SIZE ..." of every refused
//                                    payload of the table, in its order
//   room remove                      12/103 of the room's own server
//   room remove server KIND LISTKIND ID
//                                    12/103 of that server
//   room churn PAIRS                 "ok N": PAIRS times 12/101 of a room of
//                                    the room's own game and 12/103 of it
//                                    (server ids from 30000, each again
//                                    after 30,000 rooms)
//   room table TABLE PLAYING LOCKED [WATCHERS]
//                                    4/101
//   room match SUB                   500/SUB with zero bytes of a size the
//                                    client takes (outside a match room the
//                                    client refuses every one)
//   room gift SENDER RECEIVER [COUNT [PICTURE [AMOUNT]]]
//                                    102/550 between two users (1, 1, 100)
//   room unsent                      "ok N": the connection's packets not
//                                    yet all written (0: the last went)
//   room unknown                     a main nobody reads (77/1) and a sub
//                                    nobody reads (77) under mains 1, 2, 3,
//                                    4, 10, 12 and 102: "ok 8"
// The room's play (RoomPlay.h; its names in RoomScenario.h):
//   room play ROOM NAME              the play of the room's next logons; its
//                                    scenario rows join the room's
//   room seen count                  "ok N": packets the plays kept (every
//                                    packet of a room connection but its
//                                    logon, reset by "room reset")
//   room seen I                      "ok CONNECTION MAIN SUB LINE", LINE as
//                                    RoomPlay.h writes it ("before logon
//                                    size=N" before the connection's logon)
//   room answer enrol CODE COST      500/101's code and cost (COST -2^31 to
//                                    2^31-1) for the next enrol requests
// At once, on the chosen connection, which must have had a good logon:
//   room chat SENDER TARGET TEXT     2/200 of SENDER to TARGET (0: all)
//   room whisper SENDER TEXT         2/200 whispered to the local user
//   room status USERID TABLE CHAIR STATUS
//                                    2/101 (the play's users follow it)
//   room moves                       "ok N": the N packets of the play's
//                                    users' moves (RoomScenario.h), each
//                                    time it is asked
//   room after-sit MAIN SUB PAYLOAD  a packet that follows the 2/101 of the
//                                    next granted 2/1, after those before
//                                    it (a game's packets before its client
//                                    is ready)
//   room leave USERID                2/101 with no seat and status 0
//   room score USERID | room update USERID
//                                    2/102 | 2/107 of a user of the play
//                                    ("error no such user" for another)
//   room scores USERID COUNT         "ok COUNT": COUNT times 2/102 of a user
//                                    of the play, his score one up each time
//   room invite TABLE USERID         2/300 from USERID
//   room sign USERID SIGN            2/302
//   room enrol CODE [COST]           500/101 (COST -1)
//   room match-users local|unknown|both
//                                    500/104 naming the local user, an
//                                    unknown one (999999) or both
//   room match-state A B | match-card COUNT BEANS | match-city CODE |
//   match-profile RESULT             500/105, 500/107, 500/108, 500/109
// ROOM is a served room's server id; CODE, USERID and AMOUNT 0 to
// 4294967295, the other numbers 0 to 65535 (PLAYING and LOCKED 0 to 255),
// I 0 to 2147483647. A room logon that fails a check is answered with 1/101,
// code 3 and "bad request: " and the check's name, whatever the scenario.
// The conversation "room" serves the list's first served room on whatever
// port it is chosen for. The token of a room logon is its password: the
// peer keeps it for "room request" and never writes it anywhere else.

#include "Conversation.h"
#include "IRoomDirectory.h"
#include "RoomPlay.h"
#include "RoomScenario.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CControlTable;
class CPeerServer;
struct tagDemoList;

struct tagRoomLogonSeen {
    int connection = 0;
    WORD room = 0;
    std::string verdict;
    DWORD city = 0;
    DWORD user = 0;
    std::string name;   // within its field
    std::string token;  // within its field; the room-logon password
};

class CRoomServer : public IRoomDirectory, public std::enable_shared_from_this<CRoomServer> {
public:
    enum class Answer { Logon, Error, ErrorOpen, Other, Silent, Close };

    // The listeners of the list's rooms, the conversation "room" and the
    // rows "room ..."; before the peer starts.
    static std::shared_ptr<CRoomServer> Register(CPeerServer& peer, std::shared_ptr<const tagDemoList> list);

    // IRoomDirectory
    void AddressRoom(tagGameServerItem& room) const override;
    void AdmitUser(DWORD userId, const std::string& roomName, const std::string& tokenSource) override;

    // What the request's bytes say, and "valid" or the first check of its
    // form that fails (size, city, user, name, token).
    static std::string CheckLogon(const Bytes& payload, tagRoomLogonSeen& seen);

    // Runs on the peer's thread: a packet of a connection to room.
    void OnPacket(IPeerLink& link, WORD room, tagCommand command, const Bytes& payload);

private:
    using Handler = void (CRoomServer::*)(IPeerLink& link, WORD room, const Bytes& payload);
    struct tagRoom {
        tagGameServerItem record;
        CRoomScenario scenario;
        std::string play = "demo";
    };
    struct tagAdmitted {
        std::string name;
        std::string token;  // the MD5 text the client makes of the source
    };

    explicit CRoomServer(CPeerServer& peer) : m_Peer(peer) {}
    void AddCommands(CControlTable& commands);
    // A room's handlers by (main, sub); the later ones add theirs here.
    void Logon(IPeerLink& link, WORD room, const Bytes& payload);
    // Any other packet: kept, and answered by the connection's play.
    void Play(IPeerLink& link, tagCommand command, const Bytes& payload);
    void AddPlayCommands(CControlTable& commands);
    // Runs work with the chosen connection's play; "error no room logon"
    // before its logon. work may set the reply's words.
    std::string OnPlay(const std::function<void(IPeerLink& link, CRoomPlay& play, std::string& reply)>& work);
    std::string CheckAdmitted(const tagRoomLogonSeen& seen) const;

    std::string SetScenario(WORD room, const std::string& name);
    std::string AddRows(WORD room, const std::string& rows);
    std::string SetAnswer(Answer answer, DWORD code = 0, const std::string& text = {}, DWORD room = 0);
    std::string SetHalt(const std::string& step, bool close);
    std::string Request(std::size_t index);
    std::string Reset();
    // Runs work on the peer's thread on the chosen connection when it is a
    // room's; work may set the reply's words after "ok".
    std::string OnRoomConnection(const std::function<void(IPeerLink& link, WORD room, std::string& reply)>& work);

    CPeerServer& m_Peer;
    std::shared_ptr<const tagDemoList> m_pList;
    std::map<std::pair<WORD, WORD>, Handler> m_Handlers;
    mutable std::mutex m_Mutex;
    std::map<WORD, tagRoom> m_Rooms;  // by server id; the records stay as registered
    Answer m_Answer = Answer::Logon;
    DWORD m_dwErrorCode = 0;
    std::string m_strErrorText;
    DWORD m_dwOtherRoom = 0;
    std::string m_strHaltStep;  // empty: none
    bool m_bHaltClose = false;
    std::map<DWORD, tagAdmitted> m_Admitted;
    std::vector<tagRoomLogonSeen> m_Requests;
    std::map<int, CRoomPlay> m_Plays;  // by connection, from its good logon
    std::vector<std::string> m_Seen;   // "CONNECTION MAIN SUB LINE"
    WORD m_wEnrolCode = 1;
    std::int32_t m_lEnrolCost = -1;
};
