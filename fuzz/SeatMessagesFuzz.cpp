// Arbitrary bytes as what moves a user or asks for a seat: the first byte
// picks the reader, the rest is its payload. A user status (2/101) with the
// room's seats taken from the bytes after it, the score update (2/107) the
// game client gets, and the seat, relation and packet a game client sends.
// A status moves the user once (he is updated or he leaves, never both), a
// departure tells the game "none"; a client's record is read only at its
// exact size.
#include "ChannelMessage.h"
#include "FuzzTarget.h"
#include "GameChannelPackets.h"
#include "UserStatusDecision.h"

#include <cstring>

namespace {

void Status(CByteReader& reader)
{
    tagUserStatusNotice notice{};
    tagStatusInput in;
    WORD seats[8] = {};
    BYTE statuses[2] = {};
    BYTE shows = 0;
    if (!ReadRoomRecord(reader, notice) || !reader.Copy(sizeof(seats), seats) || !reader.Copy(2, statuses) ||
        !reader.ReadU8(shows))
        return;
    in.dwUserID = notice.dwUserID;
    in.NewSeat = {notice.wTableID, notice.wChairID};
    in.cbNewStatus = notice.cbUserStatus;
    in.OldSeat = {seats[0], seats[1]};
    in.LocalSeat = {seats[2], seats[3]};
    in.PendingSeat = {seats[4], seats[5]};
    in.QueueSeat = {seats[6], seats[7]};
    in.cbOldStatus = statuses[0];
    in.cbLocalStatus = statuses[1];
    in.bOldChairShowsUser = (shows & 1) != 0;
    in.dwLocalUserID = (shows & 2) != 0 ? notice.dwUserID : (shows & 4) != 0 ? notice.dwUserID + 1 : 0;
    int moves = 0;
    for (const tagStatusAction& action : DecideUserStatus(in)) {
        if (action.Kind == enStatusAction::UpdateStatus || action.Kind == enStatusAction::DeleteUser) ++moves;
        if (action.Kind == enStatusAction::DeleteUser) FUZZ_CHECK((notice.cbUserStatus & 0x0F) == 0);
        if (action.Kind == enStatusAction::SendStatusToGame && (notice.cbUserStatus & 0x0F) == 0)
            FUZZ_CHECK(action.cbStatus == 0);
        if (action.Kind == enStatusAction::StartGameClient) FUZZ_CHECK(in.dwLocalUserID != 0);
    }
    FUZZ_CHECK(moves == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const BYTE* payload = data + 1;
    const std::size_t length = size - 1;
    CByteReader reader(payload, length);
    switch (data[0] % 5) {
    case 0: Status(reader); break;
    case 1: {
        tagUserUpdateNotice update{};
        if (!ReadRoomRecord(reader, update)) break;
        RoomBytes score = RoomRecordBytes(MakeGameUserScore(update));
        FUZZ_CHECK(score.size() == sizeof(tagGameUserScore));
        FUZZ_CHECK(std::memcmp(score.data() + 12, payload + 16, sizeof(tagScoreBlock)) == 0);
        break;
    }
    case 2: {
        tagGameSitRequest sit;
        FUZZ_CHECK(ReadGameSitRequest(payload, length, sit) == (length == sizeof(sit)));
        break;
    }
    case 3: {
        tagGameRelation relation;
        FUZZ_CHECK(ReadGameRelation(payload, length, relation) == (length == sizeof(relation)));
        break;
    }
    default: {
        tagRelayPacket packet;
        if (!ReadRelayData(payload, length, packet)) {
            FUZZ_CHECK(length < CHANNEL_RELAY_HEAD || length - CHANNEL_RELAY_HEAD > CHANNEL_DATA_MAX);
            break;
        }
        FUZZ_CHECK(packet.wPayloadSize == length - CHANNEL_RELAY_HEAD);
        FUZZ_CHECK(packet.wPayloadSize == 0 ? packet.pcbPayload == nullptr : packet.pcbPayload == payload + 4);
        break;
    }
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto with = [](char kind, const RoomBytes& bytes) { return std::string(1, kind) + std::string(bytes.begin(), bytes.end()); };
    tagUserStatusNotice sit{2, 3, 1, 2};
    RoomBytes status = RoomRecordBytes(sit);
    const WORD seats[8] = {0xFFFF, 0xFFFF, 3, 0, 3, 1, 3, 0};
    status.insert(status.end(), reinterpret_cast<const BYTE*>(seats), reinterpret_cast<const BYTE*>(seats) + 16);
    status.insert(status.end(), {1, 4, 1});
    tagUserStatusNotice leave{2, 0xFFFF, 0xFFFF, 0};
    RoomBytes left = RoomRecordBytes(leave);
    left.insert(left.end(), reinterpret_cast<const BYTE*>(seats), reinterpret_cast<const BYTE*>(seats) + 16);
    left.insert(left.end(), {5, 2, 3});
    tagUserUpdateNotice update{};
    update.Score.lScore = 100;
    return {with(0, status), with(0, left), with(1, RoomRecordBytes(update)),
            with(2, RoomRecordBytes(tagGameSitRequest{3, 1})), with(3, RoomRecordBytes(tagGameRelation{1, 42})),
            with(4, BuildRelayData(100, 1, "abc", 3))};
}
