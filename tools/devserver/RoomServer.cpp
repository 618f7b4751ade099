/*
 * Serves the platform peer's room listeners, one for each distinct room of the demo game list, and
 * forwards each of their packets to CRoomServer with the room id. The room logon goes to Logon,
 * which checks the record and the admitted user and records the request. It then answers in the
 * chosen mode, for a good logon with the scenario's steps, the play's users and the packets after
 * 1/103. Every other packet goes to Play, which keeps a line and sends the connection's CRoomPlay
 * answers. Control commands change scenarios, plays, the answer mode and the halt step, or send
 * packets on the peer's chosen connection through OnRoomConnection and OnPlay. Rooms, admitted
 * users, requests, seen lines and plays by connection share m_Mutex; Logon and Play send only
 * after releasing it.
 */
#include "RoomServer.h"

#include "ControlTable.h"
#include "DemoList.h"
#include "MD5Checksum.h"
#include "PeerConnection.h"
#include "PeerServer.h"
#include "RecordRow.h"
#include "RoomPackets.h"
#include "RoomSizeCases.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace {

using Argument = tagControlArgument;
using Values = ControlValues;

// The code of the 1/101 answering a logon whose checks failed, whatever the answer mode.
constexpr DWORD kRefusedRequestCode = 3;
// The server ids of "room churn"'s rooms.
constexpr std::size_t kChurnFirstId = 30000, kChurnIds = 30000;
// Room listeners are named by this prefix and the server id, so a connection's place tells its
// room.
const char* const kPlacePrefix = "room:";

// The names ParseFlags accepts for "room system", each standing for its flag word.
const std::vector<std::pair<const char*, WORD>> kSystemFlags = {
    {"info", SMT_INFO}, {"eject", SMT_EJECT}, {"notice", SMT_NOTICE}, {"closeroom", SMT_CLOSE_ROOM},
    {"closelink", SMT_CLOSE_LINK}};

// Unknown to the client, which takes them and reads nothing.
constexpr WORD kUnknownCommand = 77;
// Mains that each get one packet of the unknown sub command from "room unknown".
constexpr WORD kMainsWithOtherSubs[] = {MAIN_RS_LOGON, MAIN_RS_USER, MAIN_RS_INFO, MAIN_RS_TABLE, MAIN_RS_SYSTEM,
                                        MAIN_RS_SERVER_LIST, MAIN_RS_GAME_LAST};

std::string Place(WORD room) { return kPlacePrefix + std::to_string(room); }

bool RoomOfPlace(const std::string& place, WORD& room)
{
    const std::string prefix = kPlacePrefix;
    if (place.compare(0, prefix.size(), prefix) != 0) return false;
    // Places of room listeners come from Place, so the text after the prefix is the id.
    room = WORD(std::stoul(place.substr(prefix.size())));
    return true;
}

std::string HexOrDash(const std::string& bytes)
{
    return bytes.empty() ? "-" : CControlTable::HexText(bytes.data(), bytes.size());
}

// The name as the client sends it: cut to its field on a GBK boundary.
std::string FieldCut(const std::string& text, std::size_t field)
{
    // A text shorter than the field is kept whole; otherwise it is cut on a GBK boundary to leave
    // room for the NUL. Example: with a 32-byte field, a name of exactly 32 bytes is cut too, to
    // at most 31.
    return text.substr(0, text.size() < field ? text.size() : GbkCutLength(text, field - 1));
}

class CRoomConversation : public IConversation {
public:
    // Holds the server by shared pointer, so the server lives as long as any conversation a
    // listener made.
    CRoomConversation(std::shared_ptr<CRoomServer> server, WORD room) : m_pServer(std::move(server)), m_wRoom(room) {}

    void OnPacket(IPeerLink& link, tagCommand command, const Bytes& payload) override
    {
        m_pServer->OnPacket(link, m_wRoom, command, payload);
    }

private:
    std::shared_ptr<CRoomServer> m_pServer;
    WORD m_wRoom;
};

}  // namespace

std::shared_ptr<CRoomServer> CRoomServer::Register(CPeerServer& peer, std::shared_ptr<const tagDemoList> list)
{
    // Must be owned by a shared pointer before AddCommands and AddPlayCommands, which call
    // shared_from_this.
    std::shared_ptr<CRoomServer> server(new CRoomServer(peer));
    server->m_pList = list;
    server->m_Handlers[{MAIN_RS_LOGON, SUB_RS_LOGON_USER}] = &CRoomServer::Logon;
    std::vector<tagGameServerItem> records(list->servers.size() / sizeof(tagGameServerItem));
    if (!records.empty()) std::memcpy(records.data(), list->servers.data(), records.size() * sizeof(tagGameServerItem));
    WORD first = SERVER_ID_TEXT_ONLY;
    for (const tagGameServerItem& record : records) {
        const WORD id = record.wServerID;
        // The text-only id is skipped, and the first record of a repeated id wins.
        if (id == SERVER_ID_TEXT_ONLY || server->m_Rooms.count(id) != 0) continue;
        tagRoom room{record, {}};
        std::string rows, error;
        // Every room starts with its demo scenario; rows it cannot take stop registration with the
        // room's id.
        if (!DemoRoomRows(record, *list, "demo", rows) || !room.scenario.AddRows(rows, error))
            throw std::logic_error("room " + std::to_string(id) + ": " + error);
        server->m_Rooms.emplace(id, std::move(room));
        peer.AddListener(Place(id), [server, id] { return std::make_unique<CRoomConversation>(server, id); });
        if (first == SERVER_ID_TEXT_ONLY) first = id;
    }
    if (first != SERVER_ID_TEXT_ONLY)
        peer.Conversations().Add("room", [server, first] { return std::make_unique<CRoomConversation>(server, first); });
    server->AddCommands(peer.Commands());
    server->AddPlayCommands(peer.Commands());
    return server;
}

void CRoomServer::AddressRoom(tagGameServerItem& room) const
{
    auto served = m_Rooms.find(room.wServerID);
    // Only records without a port, of a room served here and of the same kind as its record, get
    // the listener's port and the peer's address; any other record is left as it was.
    if (room.wServerPort != 0 || served == m_Rooms.end() || served->second.record.wKindID != room.wKindID) return;
    room.wServerPort = m_Peer.ListenerPort(Place(room.wServerID));
    room.dwServerAddr = m_Peer.ListenerAddress();
}

void CRoomServer::AdmitUser(DWORD userId, const std::string& roomName, const std::string& tokenSource)
{
    // The lobby takes the token's source only when it fits its 33 bytes with
    // the NUL; otherwise its room logon carries no token.
    char token[33] = {};
    // A source too long for the field leaves the token empty, and CheckAdmitted refuses an empty
    // token, so that user cannot log on.
    if (tokenSource.size() < sizeof(token)) CMD5Encrypt::EncryptData(tokenSource.c_str(), token);
    std::lock_guard lock(m_Mutex);
    // The name is kept as the client would send it, so CheckAdmitted compares like with like; a
    // second admit of the same id replaces the first.
    m_Admitted[userId] = tagAdmitted{FieldCut(roomName, sizeof(tagRoomLogon::szName)), token};
}

std::string CRoomServer::CheckLogon(const Bytes& payload, tagRoomLogonSeen& seen)
{
    CByteReader reader(payload.data(), payload.size());
    tagRoomLogon logon;
    // The payload must be exactly one logon record; the checks after it run in order, and the
    // first that fails names the verdict.
    if (!ReadRoomRecord(reader, logon) || !reader.IsComplete()) return "size";
    seen.city = logon.dwCityDisplay;
    seen.user = logon.dwUserID;
    seen.name = FieldText(logon.szName);
    seen.token = FieldText(logon.szToken);
    if (seen.city > 0xFF) return "city";
    if (seen.user == 0) return "user";
    // A name or token filling its whole field has no NUL and is refused.
    if (seen.name.empty() || seen.name.size() == sizeof(logon.szName)) return "name";
    if (seen.token.size() == sizeof(logon.szToken)) return "token";
    return "valid";
}

std::string CRoomServer::CheckAdmitted(const tagRoomLogonSeen& seen) const
{
    // Called with m_Mutex held, from Logon.
    auto admitted = m_Admitted.find(seen.user);
    if (admitted == m_Admitted.end()) return "user";
    if (admitted->second.name != seen.name) return "name";
    if (admitted->second.token.empty() || admitted->second.token != seen.token) return "token";
    return "valid";
}

void CRoomServer::OnPacket(IPeerLink& link, WORD room, tagCommand command, const Bytes& payload)
{
    auto handler = m_Handlers.find({command.wMainCmdID, command.wSubCmdID});
    // Only the room logon has a handler; every other command, before logon too, goes to Play.
    if (handler != m_Handlers.end()) (this->*handler->second)(link, room, payload);
    else Play(link, command, payload);
}

void CRoomServer::Play(IPeerLink& link, tagCommand command, const Bytes& payload)
{
    std::vector<tagPeerPacket> answers;
    {
        std::lock_guard lock(m_Mutex);
        auto play = m_Plays.find(link.GetId());
        const std::string line =
            play != m_Plays.end() ? play->second.OnRequest(command, payload, answers) : "before logon size=" + std::to_string(payload.size());
        m_Seen.push_back(std::to_string(link.GetId()) + " " + std::to_string(command.wMainCmdID) + " " +
                         std::to_string(command.wSubCmdID) + " " + line);
    }
    // Sent after the lock is released.
    for (const tagPeerPacket& packet : answers) link.SendPacket(packet.wMainCmdID, packet.wSubCmdID, packet.payload);
}

void CRoomServer::Logon(IPeerLink& link, WORD room, const Bytes& payload)
{
    tagRoomLogonSeen seen;
    seen.connection = link.GetId();
    seen.room = room;
    std::vector<tagRoomStep> steps;
    std::vector<tagPeerPacket> after;
    Answer answer;
    DWORD code, other;
    std::string text, haltStep;
    bool haltClose;
    {
        // The answer mode, error, other room and halt are copied under the lock, so a command
        // during the sending does not change this answer midway.
        std::lock_guard lock(m_Mutex);
        seen.verdict = CheckLogon(payload, seen);
        if (seen.verdict == "valid") seen.verdict = CheckAdmitted(seen);
        m_Requests.push_back(seen);
        answer = m_Answer, code = m_dwErrorCode, text = m_strErrorText, other = m_dwOtherRoom;
        haltStep = m_strHaltStep, haltClose = m_bHaltClose;
        if (answer == Answer::Logon && seen.verdict == "valid") {
            const tagRoom& served = m_Rooms.at(room);
            const CRoomScenario& scenario = served.scenario;
            CRoomPlay play;
            steps = scenario.Sequence([this](tagGameServerItem& r) { AddressRoom(r); });
            // The names "room play" takes are the plays'.
            if (play.Start(served.play, seen.user, seen.name, scenario.GetConfig(), scenario.PlayingTables())) {
                after = play.AfterFinish();
                for (tagRoomStep& step : steps)
                    if (step.name == "users") step.packets = play.Entry();
                // A play started later still takes the enrol answer last set by "room answer
                // enrol".
                play.SetEnrolAnswer(m_wEnrolCode, m_lEnrolCost);
                m_Plays[seen.connection] = std::move(play);
            }
        }
    }
    if (seen.verdict != "valid") {
        link.SendPacket(MAIN_RS_LOGON, SUB_RS_LOGON_ERROR, BuildLogonError(kRefusedRequestCode, "bad request: " + seen.verdict));
        return;
    }
    switch (answer) {
    case Answer::Logon:
        for (const tagRoomStep& step : steps) {
            // Stops before the named step and the packets after 1/103; the connection closes only
            // when the halt says close, else it stays silent.
            if (step.name == haltStep) {
                if (haltClose) link.Close();
                return;
            }
            for (const tagPeerPacket& packet : step.packets) link.SendPacket(packet.wMainCmdID, packet.wSubCmdID, packet.payload);
        }
        for (const tagPeerPacket& packet : after) link.SendPacket(packet.wMainCmdID, packet.wSubCmdID, packet.payload);
        break;
    case Answer::Error:
    case Answer::ErrorOpen:
        // Without a text the code alone, 4 bytes.
        link.SendPacket(MAIN_RS_LOGON, SUB_RS_LOGON_ERROR,
                        BuildLogonError(code, text, answer == Answer::Error && !text.empty()));
        break;
    case Answer::Other:
        link.SendPacket(MAIN_RS_LOGON, SUB_RS_LOGON_OTHER_ROOM, RoomRecordBytes(tagLogonOtherRoom{0, other}));
        break;
    case Answer::Silent:
        break;
    case Answer::Close:
        link.Close();
        break;
    }
}

void CRoomServer::AddCommands(CControlTable& commands)
{
    std::vector<std::string> rooms;
    for (const auto& [id, room] : m_Rooms) rooms.push_back(std::to_string(id));
    const Argument roomId = Argument::Word("ROOM", rooms);
    const Argument word = Argument::Number("N", 0, 0xFFFF);
    auto self = shared_from_this();

    commands.Add({"room scenario", {roomId, Argument::Word("NAME", RoomScenarioNames())}, [self](const Values& v) {
        return self->SetScenario(WORD(std::stoul(v[0].text)), v[1].text);
    }});
    commands.Add({"room rows", {roomId, Argument::Text("ROWS")}, [self](const Values& v) {
        return self->AddRows(WORD(std::stoul(v[0].text)), v[1].text);
    }});
    commands.Add({"room answer logon", {}, [self](const Values&) { return self->SetAnswer(Answer::Logon); }});
    const Argument code = Argument::Number("CODE", 0, 0xFFFFFFFF);
    commands.Add({"room answer error", {code, Argument::Text("TEXT").Optional("")}, [self](const Values& v) {
        return self->SetAnswer(Answer::Error, DWORD(v[0].number), v[1].text);
    }});
    commands.Add({"room answer error-open", {code, Argument::Text("TEXT")}, [self](const Values& v) {
        return self->SetAnswer(Answer::ErrorOpen, DWORD(v[0].number), v[1].text);
    }});
    commands.Add({"room answer other", {Argument::Number("KIND", 0, 0xFFFF), Argument::Number("SERVER", 0, 0xFFFF)},
                  [self](const Values& v) {
        // Kind and server go in one word, kind high. Example: kind 3, server 7 gives 0x00030007.
        return self->SetAnswer(Answer::Other, 0, {}, DWORD(v[0].number) << 16 | DWORD(v[1].number));
    }});
    commands.Add({"room answer silent", {}, [self](const Values&) { return self->SetAnswer(Answer::Silent); }});
    commands.Add({"room answer close", {}, [self](const Values&) { return self->SetAnswer(Answer::Close); }});
    commands.Add({"room halt",
                  {Argument::Word("STEP", CRoomScenario::StepNames()), Argument::Word("", {"silent", "close"})},
                  [self](const Values& v) { return self->SetHalt(v[0].text, v[1].text == "close"); }});
    commands.Add({"room halt none", {}, [self](const Values&) { return self->SetHalt({}, false); }});
    commands.Add({"room admit", {Argument::Number("USERID", 0, 0xFFFFFFFF), Argument::Word("NAME"), Argument::Word("TOKEN")},
                  [self](const Values& v) {
        self->AdmitUser(DWORD(v[0].number), v[1].text, v[2].text);
        return std::string("ok");
    }});
    commands.Add({"room reset", {}, [self](const Values&) { return self->Reset(); }});
    commands.Add({"room count", {}, [self](const Values&) {
        std::lock_guard lock(self->m_Mutex);
        return "ok " + std::to_string(self->m_Requests.size());
    }});
    commands.Add({"room request", {Argument::Number("I", 0, CControlTable::kMaxCount)},
                  [self](const Values& v) { return self->Request(std::size_t(v[0].number)); }});

    // At once, on the chosen room connection.
    auto system = [self](const Values& v, bool terminated) {
        WORD flags = 0;
        if (!ParseFlags(v[0].text, kSystemFlags, flags))
            return std::string("error usage: room ") + (terminated ? "system FLAGS [TEXT]" : "system-open FLAGS TEXT") +
                   ": FLAGS must be a number or info|eject|notice|closeroom|closelink joined by +";
        // "room system" without a text sends the flags with an empty text and false; system-open
        // always passes false with its text.
        const Bytes payload = v[1].text.empty() && terminated ? BuildSystemMessage(flags, "", false)
                                                              : BuildSystemMessage(flags, v[1].text, terminated);
        return self->OnRoomConnection([&](IPeerLink& link, WORD, std::string&) {
            link.SendPacket(MAIN_RS_SYSTEM, SUB_RS_SYSTEM_MESSAGE, payload);
        });
    };
    commands.Add({"room system", {Argument::Word("FLAGS"), Argument::Text("TEXT").Optional("")},
                  [system](const Values& v) { return system(v, true); }});
    commands.Add({"room system-open", {Argument::Word("FLAGS"), Argument::Text("TEXT")},
                  [system](const Values& v) { return system(v, false); }});
    commands.Add({"room refused", {Argument::Number("MAIN", 0, 0xFFFF), Argument::Number("SUB", 0, 0xFFFF),
                                   Argument::Number("I", 0, CControlTable::kMaxCount).Optional("0")},
                  [self](const Values& v) {
        const WORD main = WORD(v[0].number), sub = WORD(v[1].number);
        const std::vector<Bytes> payloads = RefusedRoomPayloads(main, sub);
        if (std::size_t(v[2].number) >= payloads.size()) return std::string("error no such refused size");
        const Bytes& payload = payloads[std::size_t(v[2].number)];
        return self->OnRoomConnection([&](IPeerLink& link, WORD, std::string& reply) {
            link.SendPacket(main, sub, payload);
            reply = std::to_string(payload.size());
        });
    }});
    commands.Add({"room refused list", {}, [](const Values&) {
        std::string list = "ok";
        for (const tagRoomSizeCase& c : AllRefusedRoomPayloads())
            list += " " + std::to_string(c.wMainCmdID) + "/" + std::to_string(c.wSubCmdID) + ":" + std::to_string(c.payload.size());
        return list;
    }});
    commands.Add({"room remove", {}, [self](const Values&) {
        return self->OnRoomConnection([&](IPeerLink& link, WORD room, std::string&) {
            const tagGameServerItem& own = self->m_Rooms.at(room).record;
            const tagServerRemoveNotice notice{own.wKindID, own.wListKindID, own.wServerID};
            link.SendPacket(MAIN_RS_SERVER_LIST, SUB_RS_LIST_REMOVE, RoomRecordBytes(notice));
        });
    }});
    commands.Add({"room remove server", {Argument::Number("KIND", 0, 0xFFFF), Argument::Number("LISTKIND", 0, 0xFFFF),
                                         Argument::Number("ID", 0, 0xFFFF)},
                  [self](const Values& v) {
        const tagServerRemoveNotice notice{WORD(v[0].number), WORD(v[1].number), WORD(v[2].number)};
        return self->OnRoomConnection([&](IPeerLink& link, WORD, std::string&) {
            link.SendPacket(MAIN_RS_SERVER_LIST, SUB_RS_LIST_REMOVE, RoomRecordBytes(notice));
        });
    }});
    commands.Add({"room churn", {Argument::Number("PAIRS", 1, 1000000)}, [self](const Values& v) {
        return self->OnRoomConnection([&](IPeerLink& link, WORD room, std::string& reply) {
            // Rooms of the room's own game, each added and removed again, on
            // server ids of their own that come round again only after 30,000.
            tagGameServerItem added = self->m_Rooms.at(room).record;
            for (std::size_t i = 0; i < std::size_t(v[0].number); ++i) {
                // Ids run 30000 to 59999 and wrap. Example: pair 30000 reuses id 30000.
                added.wServerID = WORD(kChurnFirstId + i % kChurnIds);
                // snprintf keeps the name inside its field with a NUL.
                std::snprintf(added.szServerName, sizeof(added.szServerName), "来去房间%u", unsigned(added.wServerID));
                link.SendPacket(MAIN_RS_SERVER_LIST, SUB_RS_LIST_SERVER, RoomRecordBytes(added));
                const tagServerRemoveNotice removed{added.wKindID, added.wListKindID, added.wServerID};
                link.SendPacket(MAIN_RS_SERVER_LIST, SUB_RS_LIST_REMOVE, RoomRecordBytes(removed));
            }
            // Two packets per pair, an add and a remove.
            reply = std::to_string(2 * v[0].number);
        });
    }});
    const Argument byte = Argument::Number("N", 0, 0xFF);
    commands.Add({"room table", {Argument::Number("TABLE", 0, 0xFFFF), byte, byte, word.Optional("0")},
                  [self](const Values& v) {
        // The arguments go in as table, the optional word, then the two bytes.
        const tagTableStatusNotice notice{WORD(v[0].number), WORD(v[3].number), BYTE(v[1].number), BYTE(v[2].number)};
        return self->OnRoomConnection([&](IPeerLink& link, WORD, std::string&) {
            link.SendPacket(MAIN_RS_TABLE, SUB_RS_TABLE_STATUS, RoomRecordBytes(notice));
        });
    }});
    commands.Add({"room match", {Argument::Number("SUB", 0, 0xFFFF)}, [self](const Values& v) {
        Bytes payload;
        // AllowedRoomPayload gives a payload of a size the client takes for that sub command; with
        // none, nothing is sent.
        if (!AllowedRoomPayload(MAIN_RS_MATCH, WORD(v[0].number), payload)) return std::string("error no size is taken");
        return self->OnRoomConnection([&](IPeerLink& link, WORD, std::string&) {
            link.SendPacket(MAIN_RS_MATCH, WORD(v[0].number), payload);
        });
    }});
    const Argument user = Argument::Number("USERID", 0, 0xFFFFFFFF);
    commands.Add({"room gift", {user, user, word.Optional("1"), word.Optional("1"), code.Optional("100")},
                  [self](const Values& v) {
        // The arguments are reordered into the notice: the two words swapped first, then the code,
        // then both users.
        const tagGiftNotice gift{WORD(v[3].number), WORD(v[2].number), DWORD(v[4].number), DWORD(v[0].number),
                                 DWORD(v[1].number)};
        return self->OnRoomConnection([&](IPeerLink& link, WORD, std::string&) {
            link.SendPacket(MAIN_RS_GAME_LAST, SUB_RS_GIFT_NOTICE, RoomRecordBytes(gift));
        });
    }});
    commands.Add({"room unsent", {}, [self](const Values&) {
        return self->OnRoomConnection([](IPeerLink& link, WORD, std::string& reply) {
            reply = std::to_string(link.GetUnsent());
        });
    }});
    commands.Add({"room unknown", {}, [self](const Values&) {
        return self->OnRoomConnection([&](IPeerLink& link, WORD, std::string& reply) {
            const Bytes payload(4, 0);
            link.SendPacket(kUnknownCommand, 1, payload);
            for (WORD main : kMainsWithOtherSubs) link.SendPacket(main, kUnknownCommand, payload);
            // One packet of the unknown main plus one per listed main: the reply is 8.
            reply = std::to_string(1 + std::size(kMainsWithOtherSubs));
        });
    }});
}

std::string CRoomServer::OnRoomConnection(const std::function<void(IPeerLink& link, WORD room, std::string& reply)>& work)
{
    std::string words, refusal;
    const std::string result = m_Peer.OnChosen(
        [&](CPeerConnection& connection) {
            WORD room = 0;
            // A chosen connection that is not a room listener's is refused without running work.
            if (!RoomOfPlace(connection.GetPlace(), room) || m_Rooms.count(room) == 0) {
                refusal = "error not a room connection";
                return;
            }
            work(connection, room, words);
        },
        true);
    // An OnChosen result other than ok passes through as it is; work's reply words follow "ok".
    if (result != "ok") return result;
    if (!refusal.empty()) return refusal;
    return words.empty() ? "ok" : "ok " + words;
}

std::string CRoomServer::SetScenario(WORD room, const std::string& name)
{
    std::string rows, error;
    // The scenario is built new from the named demo rows and then the room's play rows, so rows
    // added earlier with "room rows" are dropped; on error the room keeps its scenario.
    CRoomScenario scenario;
    std::lock_guard lock(m_Mutex);
    tagRoom& served = m_Rooms.at(room);
    if (!DemoRoomRows(served.record, *m_pList, name, rows) || !scenario.AddRows(rows, error) ||
        !scenario.AddRows(CRoomPlay::ScenarioRows(served.play), error))
        return "error " + error;
    served.scenario = std::move(scenario);
    return "ok";
}

std::string CRoomServer::AddRows(WORD room, const std::string& rows)
{
    std::string error;
    std::lock_guard lock(m_Mutex);
    // Adds on top of the room's scenario; a bad row leaves it unchanged.
    return m_Rooms.at(room).scenario.AddRows(rows, error) ? "ok" : "error " + error;
}

std::string CRoomServer::SetAnswer(Answer answer, DWORD code, const std::string& text, DWORD room)
{
    std::lock_guard lock(m_Mutex);
    m_Answer = answer;
    // Code and text change only for the error modes, the other room only for Other; the others
    // keep their last values.
    if (answer == Answer::Error || answer == Answer::ErrorOpen) m_dwErrorCode = code, m_strErrorText = text;
    if (answer == Answer::Other) m_dwOtherRoom = room;
    return "ok";
}

std::string CRoomServer::SetHalt(const std::string& step, bool close)
{
    std::lock_guard lock(m_Mutex);
    // An empty step halts nothing, since no step name is empty.
    m_strHaltStep = step;
    m_bHaltClose = close;
    return "ok";
}

std::string CRoomServer::Request(std::size_t index)
{
    std::lock_guard lock(m_Mutex);
    if (index >= m_Requests.size()) return "error no such request";
    const tagRoomLogonSeen& seen = m_Requests[index];
    // The fields, in order: connection, room, verdict, city, user, then name and token in hex or
    // "-".
    return "ok " + std::to_string(seen.connection) + " " + std::to_string(seen.room) + " " + seen.verdict + " " +
           std::to_string(seen.city) + " " + std::to_string(seen.user) + " " + HexOrDash(seen.name) + " " +
           HexOrDash(seen.token);
}

std::string CRoomServer::Reset()
{
    std::lock_guard lock(m_Mutex);
    // Each room goes back to its demo scenario and the demo play; the admitted users and the plays
    // of live connections are kept.
    for (auto& [id, room] : m_Rooms) {
        std::string rows, error;
        CRoomScenario scenario;
        DemoRoomRows(room.record, *m_pList, "demo", rows);
        scenario.AddRows(rows, error);
        room.scenario = std::move(scenario);
        room.play = "demo";
    }
    m_Requests.clear();
    m_Seen.clear();
    m_wEnrolCode = 1, m_lEnrolCost = -1;
    m_Answer = Answer::Logon;
    m_strHaltStep.clear();
    m_bHaltClose = false;
    return "ok";
}

void CRoomServer::AddPlayCommands(CControlTable& commands)
{
    std::vector<std::string> rooms;
    for (const auto& [id, room] : m_Rooms) rooms.push_back(std::to_string(id));
    auto self = shared_from_this();
    const Argument user = Argument::Number("USERID", 0, 0xFFFFFFFF);
    const Argument word = Argument::Number("N", 0, 0xFFFF);

    commands.Add({"room play", {Argument::Word("ROOM", rooms), Argument::Word("NAME", CRoomPlay::Names())},
                  [self](const Values& v) {
        std::string error;
        std::lock_guard lock(self->m_Mutex);
        tagRoom& room = self->m_Rooms.at(WORD(std::stoul(v[0].text)));
        // The play's rows go on top of the room's scenario, and the play changes only when they
        // are taken; it counts from the room's next logon.
        if (!room.scenario.AddRows(CRoomPlay::ScenarioRows(v[1].text), error)) return "error " + error;
        room.play = v[1].text;
        return std::string("ok");
    }});
    commands.Add({"room seen count", {}, [self](const Values&) {
        std::lock_guard lock(self->m_Mutex);
        return "ok " + std::to_string(self->m_Seen.size());
    }});
    commands.Add({"room seen", {Argument::Number("I", 0, CControlTable::kMaxCount)}, [self](const Values& v) {
        std::lock_guard lock(self->m_Mutex);
        if (std::size_t(v[0].number) >= self->m_Seen.size()) return std::string("error no such packet");
        return "ok " + self->m_Seen[std::size_t(v[0].number)];
    }});
    commands.Add({"room answer enrol", {word, Argument::Number("COST", -2147483648LL, 2147483647LL)},
                  [self](const Values& v) {
        std::lock_guard lock(self->m_Mutex);
        self->m_wEnrolCode = WORD(v[0].number), self->m_lEnrolCost = std::int32_t(v[1].number);
        // Kept for later logons and given to every live play at once.
        for (auto& [connection, play] : self->m_Plays) play.SetEnrolAnswer(self->m_wEnrolCode, self->m_lEnrolCost);
        return std::string("ok");
    }});

    // At once, on the chosen connection, from the room's users.
    auto send = [self](std::function<bool(CRoomPlay& play, tagPeerPacket& packet)> make) {
        return self->OnPlay([&](IPeerLink& link, CRoomPlay& play, std::string& reply) {
            tagPeerPacket packet;
            // A user not in the room gives an error reply and sends nothing.
            if (!make(play, packet)) {
                reply = "error no such user";
                return;
            }
            link.SendPacket(packet.wMainCmdID, packet.wSubCmdID, packet.payload);
        });
    };
    commands.Add({"room chat", {user, user, Argument::Text("TEXT")}, [send](const Values& v) {
        return send([&](CRoomPlay& play, tagPeerPacket& p) {
            p = play.Chat(DWORD(v[0].number), DWORD(v[1].number), false, v[2].text);
            return true;
        });
    }});
    commands.Add({"room whisper", {user, Argument::Text("TEXT")}, [send](const Values& v) {
        return send([&](CRoomPlay& play, tagPeerPacket& p) {
            // A whisper always goes to the connection's local user.
            p = play.Chat(DWORD(v[0].number), play.LocalId(), true, v[1].text);
            return true;
        });
    }});
    commands.Add({"room status", {user, word, word, Argument::Number("STATUS", 0, 0xFF)}, [send](const Values& v) {
        return send([&](CRoomPlay& play, tagPeerPacket& p) {
            p = play.Status(DWORD(v[0].number), WORD(v[1].number), WORD(v[2].number), BYTE(v[3].number));
            return true;
        });
    }});
    commands.Add({"room moves", {}, [self](const Values&) {
        return self->OnPlay([&](IPeerLink& link, CRoomPlay& play, std::string& reply) {
            for (const tagPeerPacket& p : play.Moves()) link.SendPacket(p.wMainCmdID, p.wSubCmdID, p.payload);
            reply = std::to_string(play.Moves().size());
        });
    }});
    commands.Add({"room after-sit", {word, word, Argument::Payload("PAYLOAD")}, [self](const Values& v) {
        return self->OnPlay([&](IPeerLink&, CRoomPlay& play, std::string&) {
            // Queued on the play, to follow the 2/101 of its next granted 2/1.
            play.AddAfterSit({WORD(v[0].number), WORD(v[1].number), v[2].bytes});
        });
    }});
    commands.Add({"room leave", {user}, [send](const Values& v) {
        return send([&](CRoomPlay& play, tagPeerPacket& p) {
            // Table and chair 0xFFFF with status 0 stand for a user leaving.
            p = play.Status(DWORD(v[0].number), 0xFFFF, 0xFFFF, 0);
            return true;
        });
    }});
    commands.Add({"room score", {user}, [send](const Values& v) {
        return send([&](CRoomPlay& play, tagPeerPacket& p) { return play.Score(DWORD(v[0].number), p); });
    }});
    commands.Add({"room scores", {user, Argument::Number("COUNT", 1, 1000000)}, [self](const Values& v) {
        return self->OnPlay([&](IPeerLink& link, CRoomPlay& play, std::string& reply) {
            tagPeerPacket packet;
            for (std::size_t i = 0; i < std::size_t(v[1].number); ++i) {
                // One packet per raise; the first unknown user stops the run with the earlier
                // packets already sent.
                if (!play.RaiseScore(DWORD(v[0].number), packet)) {
                    reply = "error no such user";
                    return;
                }
                link.SendPacket(packet.wMainCmdID, packet.wSubCmdID, packet.payload);
            }
            reply = std::to_string(v[1].number);
        });
    }});
    commands.Add({"room update", {user}, [send](const Values& v) {
        return send([&](CRoomPlay& play, tagPeerPacket& p) { return play.Update(DWORD(v[0].number), p); });
    }});
    commands.Add({"room invite", {word, user}, [send](const Values& v) {
        return send([&](CRoomPlay&, tagPeerPacket& p) {
            p = {MAIN_RS_USER, SUB_RS_USER_INVITE, RoomRecordBytes(tagUserInvite{WORD(v[0].number), DWORD(v[1].number)})};
            return true;
        });
    }});
    commands.Add({"room sign", {user, word}, [send](const Values& v) {
        return send([&](CRoomPlay&, tagPeerPacket& p) {
            p = {MAIN_RS_USER, SUB_RS_USER_SIGN, RoomRecordBytes(tagUserSign{DWORD(v[0].number), WORD(v[1].number)})};
            return true;
        });
    }});
    commands.Add({"room enrol", {word, Argument::Number("COST", -2147483648LL, 2147483647LL).Optional("-1")},
                  [send](const Values& v) {
        return send([&](CRoomPlay&, tagPeerPacket& p) {
            p = {MAIN_RS_MATCH, SUB_RS_MATCH_ENROL_RESULT,
                 RoomRecordBytes(tagMatchEnrolResult{WORD(v[0].number), 0, std::int32_t(v[1].number)})};
            return true;
        });
    }});
    commands.Add({"room match-users", {Argument::Word("", {"local", "unknown", "both"})}, [send](const Values& v) {
        return send([&](CRoomPlay& play, tagPeerPacket& p) {
            std::vector<DWORD> ids;
            // The local user first, then the unknown id, as the word asks.
            if (v[0].text != "unknown") ids.push_back(play.LocalId());
            if (v[0].text != "local") ids.push_back(kRoomUnknownUserId);
            p = {MAIN_RS_MATCH, SUB_RS_MATCH_USER_LIST, RoomRecordArrayBytes(ids.data(), ids.size())};
            return true;
        });
    }});
    commands.Add({"room match-state", {word, word}, [send](const Values& v) {
        return send([&](CRoomPlay&, tagPeerPacket& p) {
            p = {MAIN_RS_MATCH, SUB_RS_MATCH_PANEL_STATE, RoomRecordBytes(tagMatchPanelState{WORD(v[0].number), WORD(v[1].number)})};
            return true;
        });
    }});
    commands.Add({"room match-card", {word, Argument::Number("BEANS", -2147483648LL, 2147483647LL)}, [send](const Values& v) {
        return send([&](CRoomPlay&, tagPeerPacket& p) {
            p = {MAIN_RS_MATCH, SUB_RS_MATCH_CARD, RoomRecordBytes(tagMatchCardOffer{WORD(v[0].number), 0, std::int32_t(v[1].number)})};
            return true;
        });
    }});
    commands.Add({"room match-city", {word}, [send](const Values& v) {
        return send([&](CRoomPlay&, tagPeerPacket& p) {
            p = {MAIN_RS_MATCH, SUB_RS_MATCH_CITY, RoomRecordBytes(tagMatchCityResult{WORD(v[0].number), 0, 0})};
            return true;
        });
    }});
    commands.Add({"room match-profile", {Argument::Number("RESULT", 0, 0xFF)}, [send](const Values& v) {
        return send([&](CRoomPlay&, tagPeerPacket& p) {
            // The payload is the result byte alone.
            p = {MAIN_RS_MATCH, SUB_RS_MATCH_PROFILE, Bytes{BYTE(v[0].number)}};
            return true;
        });
    }});
}

std::string CRoomServer::OnPlay(const std::function<void(IPeerLink& link, CRoomPlay& play, std::string& reply)>& work)
{
    std::string refusal;
    std::string result = OnRoomConnection([&](IPeerLink& link, WORD, std::string& reply) {
        // work runs with m_Mutex held, inside OnRoomConnection's callback; a connection without a
        // play is refused.
        std::lock_guard lock(m_Mutex);
        auto play = m_Plays.find(link.GetId());
        if (play == m_Plays.end()) refusal = "error no room logon";
        else work(link, play->second, reply);
    });
    if (!refusal.empty()) return refusal;
    // work's own error stands as the reply.
    const std::string prefix = "ok error ";
    // A reply that begins "error" reaches here as "ok error ..."; the "ok " goes, so the command
    // reports the error. Example: "ok error no such user" becomes "error no such user".
    return result.compare(0, prefix.size(), prefix) == 0 ? result.substr(3) : result;
}
