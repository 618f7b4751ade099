// Arbitrary bytes as a run of room-server packets handed to a room that has
// logged on: the first byte picks a plain or a match room, then each packet
// is main (2 bytes), sub (2), size (2) and that many bytes. A packet whose
// size its command refuses is refused and changes nothing; a text the room
// shows or writes is never longer than the bytes that carried it.
#include "FuzzTarget.h"
#include "GlobalOption.h"
#include "RecordingRoomSide.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomSession.h"

#include <cstring>

namespace {

// The session is built from side.sides, frame and options, which are declared above it and so are
// constructed first; moving session above them would hand it unbuilt members.
struct tagRoomUnderTest {
    CRoomFrameDouble frame;
    CGlobalOption options;
    CRecordingRoomSide side;
    CRoomSession session{side.sides, frame, options};

    // Puts type 1, kind 10 and server 1 in the list, binds the session to that server, adds local
    // user 7 and user 8, then connects and feeds a 3/100 config and a 1/103, so every run starts
    // from a room that has logged on.
    explicit tagRoomUnderTest(bool matchRoom)
    {
        tagGameTypeItem type{};
        type.wTypeID = 1;
        frame.serverList.InsertTypeItems(&type, 1);
        tagGameKindItem kind{};
        kind.wTypeID = 1, kind.wKindID = 10;
        frame.serverList.InsertKindItems(&kind, 1);
        tagGameServerItem server{};
        server.wListTypeID = 1, server.wKindID = server.wListKindID = 10, server.wServerID = 1;
        std::snprintf(server.szProcessName, sizeof(server.szProcessName), "DemoCards.exe");
        frame.serverList.InsertServerItems(&server, 1);
        // Finds the server just inserted, by kind 10 and server id 1.
        session.Bind(frame.serverList.SearchServerItem(10, 1));
        side.logon.dwUserID = 7;
        side.AddUser(7, "me", "Me");
        side.localUserId = 7;
        side.AddUser(8, "other", "Other");
        std::string failure;
        // The failure text is not checked; the socket events below drive the session either way.
        session.Connect(failure);
        session.OnSocketConnect(0, "");
        tagRoomConfig config{};
        // The only difference between the two rooms is the server type.
        config.wServerType = matchRoom ? kServerTypeMatchRoom : 1;
        config.wTableCount = 4;
        config.wChairCount = 4;
        session.OnSocketRead(3, 100, &config, sizeof(config));
        session.OnSocketRead(1, 103, nullptr, 0);
    }
};

// Longest text shown in this packet: each box whole, and each chat line after its first ':'.
std::size_t LongestText(const CRecordingRoomSide& side)
{
    std::size_t longest = 0;
    for (const tagRoomBox& box : side.boxes) longest = std::max(longest, box.strText.size());
    for (const auto* view : {&side.chatFirst, &side.chatSecond})
        for (const std::string& line : *view) longest = std::max(longest, line.size() - line.find(':') - 1);
    return longest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    // The low bit of the first byte picks a match room; packets start at byte 1.
    tagRoomUnderTest room(data[0] & 1);
    CRecordingRoomSide& side = room.side;
    for (std::size_t at = 1; at + 6 <= size;) {
        WORD main = WORD(data[at] | (data[at + 1] << 8)), sub = WORD(data[at + 2] | (data[at + 3] << 8));
        // As in the plaza target, the declared size is clipped to the bytes left.
        std::size_t length = std::min<std::size_t>(WORD(data[at + 4] | (data[at + 5] << 8)), size - at - 6);
        std::vector<BYTE> payload(data + at + 6, data + at + 6 + length);
        at += 6 + length;

        // A packet counts as allowed when its size fits its command, and a match command also
        // needs a match room.
        const bool allowed = IsRoomPayloadSizeAllowed(main, sub, payload.data(), payload.size()) &&
                             (main != MAIN_RS_MATCH || room.session.IsMatchRoom());
        const int status = room.session.GetServiceStatus();
        // Snapshot taken before the call; the views are cleared so LongestText sees only this
        // packet's output.
        const std::size_t effects = side.journal.size();
        side.boxes.clear();
        side.chatFirst.clear();
        side.chatSecond.clear();
        const bool taken = room.session.OnSocketRead(main, sub, payload.data(), WORD(payload.size()));
        // A refused packet must not be taken, must add nothing to the journal and must leave the
        // service status unchanged.
        if (!allowed) {
            FUZZ_CHECK(!taken);
            FUZZ_CHECK(side.journal.size() == effects);
            FUZZ_CHECK(room.session.GetServiceStatus() == status);
        }
        // Names of users and servers are at most their fields; any other
        // text came out of this payload.
        FUZZ_CHECK(LongestText(side) <= std::max<std::size_t>(payload.size(), 200));
        // The column count must stay within ROOM_COLUMN_MAX whatever column data arrives.
        FUZZ_CHECK(room.session.GetColumnData().wColumnCount <= ROOM_COLUMN_MAX);
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto packet = [](WORD main, WORD sub, const RoomBytes& payload) {
        // Little-endian head; the payload size is cut to 16 bits by the char casts.
        std::string bytes = {char(main), char(main >> 8), char(sub), char(sub >> 8), char(payload.size()),
                             char(payload.size() >> 8)};
        return bytes + std::string(payload.begin(), payload.end());
    };
    tagRoomConfig config{};
    config.wTableCount = 3;
    tagGameKindItem kind{};
    kind.wKindID = 10;
    tagGameServerItem server{};
    server.wKindID = server.wListKindID = 10, server.wServerID = 2;
    tagServerOnlineItem online{10, 0, 2, 5};
    tagUserRightNotice notice{8, {7, 0, 1, 1, 1, 1, 1}};
    tagGiftNotice gift{1, 2, 3, 8, 7};
    // Plain room: logon, config, column data, server list entries, table status, a user right
    // notice, a gift, a system message with info, notice and eject flags, and a server removal.
    std::string plain = std::string(1, '\0') + packet(1, 100, {}) + packet(3, 100, RoomRecordBytes(config)) +
                        packet(3, 103, RoomCountedBytes(1, std::string(20, 'c').data(), 20)) + packet(3, 104, {}) +
                        packet(12, 100, RoomRecordBytes(kind)) + packet(12, 101, RoomRecordBytes(server)) +
                        packet(12, 102, RoomRecordBytes(online)) + packet(4, 100, RoomCountedBytes(1, "\1\1", 2)) +
                        packet(4, 101, RoomRecordBytes(tagTableStatusNotice{0, 1, 1, 0})) + packet(1, 103, {}) +
                        packet(5, 6, RoomRecordBytes(notice)) + packet(102, 550, RoomRecordBytes(gift)) +
                        packet(10, 100, BuildSystemMessage(SMT_INFO | SMT_NOTICE | SMT_EJECT, "hello", false)) +
                        packet(12, 103, RoomRecordBytes(tagServerRemoveNotice{10, 10, 2}));
    // Selector byte 1 gives a match room, which is fed a match time notice, an enrolment result,
    // city result and other match packets.
    std::string match = std::string(1, '\1') + packet(3, 105, RoomRecordBytes(tagMatchTimeNotice{1, 2, 3, 4})) +
                        packet(500, 101, RoomRecordBytes(tagMatchEnrolResult{1, 0, 5})) +
                        packet(500, 104, RoomRecordBytes(DWORD(8))) + packet(500, 108, RoomRecordBytes(tagMatchCityResult{14, 0, 0})) +
                        packet(500, 109, RoomBytes{1}) + packet(500, 103, RoomBytes(8));
    // A logon error plus payloads of odd sizes for a system message, table status, 5/3 and an
    // enrolment result.
    std::string refusals = std::string(1, '\0') + packet(1, 101, BuildLogonError(1, "x", false)) +
                           packet(10, 100, RoomBytes{1, 0, 0, 0}) + packet(4, 100, RoomBytes{3, 0, 1}) +
                           packet(5, 3, RoomBytes(4)) + packet(500, 101, RoomBytes(8));
    // Invitations and signs: a seated inviter, an absent one, a sign, and
    // each a byte short or long.
    std::string users = std::string(1, '\0') + packet(2, 300, RoomRecordBytes(tagUserInvite{0, 8})) +
                        packet(2, 300, RoomRecordBytes(tagUserInvite{1, 99})) +
                        packet(2, 302, RoomRecordBytes(tagUserSign{8, 3})) + packet(2, 300, RoomBytes(5)) +
                        packet(2, 302, RoomBytes(7));
    // The last seed is a lone selector byte, so only the constructor's state is checked.
    return {plain, match, refusals, users, std::string(1, '\0')};
}
