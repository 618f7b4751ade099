// Arbitrary bytes as a channel message from a game client: the first two
// bytes pick the main and the sub (every pair is reachable), the third says
// who sent it, the rest is its data. A message is taken only from the
// sender allowed for it and only at its size, and then its reader takes
// exactly what the check let through.
#include "FuzzTarget.h"
#include "GameChannelPackets.h"
#include "GameMessageCheck.h"
#include "RoomGameRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) return 0;
    const WORD main = data[0] % 6, sub = data[1] % 6;
    tagGameSender sender;
    sender.bStartedProcessTopLevel = (data[2] & 1) != 0;
    sender.bAnnounced = (data[2] & 2) != 0;
    const BYTE* payload = data + 3;
    const std::size_t length = size - 3;
    const enGameMessage kind = ClassifyGameMessage(main, sub, length, sender);
    if (kind == enGameMessage::Refused) return 0;
    if (kind == enGameMessage::Ready) {
        FUZZ_CHECK(main == 0 && sub == 1 && sender.bStartedProcessTopLevel && length == 0);
        return 0;
    }
    FUZZ_CHECK(sender.bAnnounced);
    switch (kind) {
    case enGameMessage::Closing:
    case enGameMessage::ReEnrol: FUZZ_CHECK(length == 0); break;
    case enGameMessage::Relay: {
        tagRelayPacket packet;
        FUZZ_CHECK(ReadRelayData(payload, length, packet));
        FUZZ_CHECK(packet.wPayloadSize == length - CHANNEL_RELAY_HEAD);
        break;
    }
    case enGameMessage::Sit: {
        tagGameSitRequest request;
        FUZZ_CHECK(ReadGameSitRequest(payload, length, request));
        break;
    }
    case enGameMessage::Relation: {
        tagGameRelation relation;
        FUZZ_CHECK(ReadGameRelation(payload, length, relation));
        break;
    }
    default: FUZZ_CHECK(false);
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto message = [](char main, char sub, char sender, const RoomBytes& bytes) {
        return std::string{main, sub, sender} + std::string(bytes.begin(), bytes.end());
    };
    return {message(0, 1, 1, {}),
            message(0, 1, 2, {}),
            message(0, 3, 2, {}),
            message(1, 1, 2, BuildRelayData(100, 7, "abc", 3)),
            message(1, 1, 1, BuildRelayData(100, 7, nullptr, 0)),
            message(1, 3, 2, {}),
            message(4, 3, 2, RoomRecordBytes(tagGameSitRequest{3, 1})),
            message(4, 4, 2, RoomRecordBytes(tagGameRelation{1, 42})),
            message(4, 4, 2, RoomBytes(4)),
            message(5, 5, 3, RoomBytes(9))};
}
