// Arbitrary bytes as a client's packet to the platform peer's room: the
// first four bytes choose the main and sub command, the rest is the payload.
// The play reads it only through the checked reader: it always keeps a line,
// a packet it calls bad gets no answer, game packets come back unchanged and
// every other answer has a size the client takes.
#include "FuzzTarget.h"
#include "RoomPackets.h"
#include "RoomPlay.h"

#include <cstring>

namespace {

constexpr DWORD kLocal = 10001;

CRoomPlay& Play()
{
    static CRoomPlay play = [] {
        CRoomPlay started;
        started.Start("demo", kLocal, "player1", tagRoomConfig{0, 0, 1, 60, 4, 0, 0, 0}, {0, 1, 2});
        return started;
    }();
    return play;
}

std::string Seed(WORD main, WORD sub, const RoomBytes& payload)
{
    std::string bytes = {char(main), char(main >> 8), char(sub), char(sub >> 8)};
    bytes.append(payload.begin(), payload.end());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) return 0;
    const WORD main = WORD(data[0] | data[1] << 8), sub = WORD(data[2] | data[3] << 8);
    const Bytes payload(data + 4, data + size);
    std::vector<tagPeerPacket> answers;
    const std::string line = Play().OnRequest(tagCommand{main, sub}, payload, answers);
    FUZZ_CHECK(!line.empty());
    if (line.rfind("bad ", 0) == 0) FUZZ_CHECK(answers.empty());
    for (const tagPeerPacket& answer : answers) {
        if (main >= 100 && main <= 102) {
            FUZZ_CHECK(answers.size() == 1 && answer.wMainCmdID == main && answer.wSubCmdID == sub && answer.payload == payload);
            continue;
        }
        FUZZ_CHECK(IsRoomPayloadSizeAllowed(answer.wMainCmdID, answer.wSubCmdID, answer.payload.data(), answer.payload.size()));
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    tagUserRule rule{0x81, 50, 20, 1, -100, "xyz"};
    const RoomBytes chat = {3, 0, 0x11, 0x27, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'h', 'i', 0};
    return {Seed(2, 1, BuildSitRequest(20, 1, "abc")),
            Seed(2, 2, BuildSitRequest(0, 0, "")),
            Seed(2, 3, {}),
            Seed(2, 200, chat),
            Seed(2, 202, RoomRecordBytes(rule)),
            Seed(2, 301, RoomRecordBytes(tagUserInvite{4, kLocal})),
            Seed(2, 302, RoomRecordBytes(tagUserSign{kLocal, 7})),
            Seed(5, 1, {5, 0, 0x12, 0x27, 0, 0, 'w', 'a', 'r', 'n', 0}),
            Seed(5, 6, RoomBytes(11, 1)),
            Seed(5, 7, {3, 1}),
            Seed(500, 100, {0x11, 0x27, 0, 0}),
            Seed(500, 108, {5, 0, 0, 0, 0x11, 0x27, 0, 0}),
            Seed(500, 109, RoomBytes(116, 'a')),
            Seed(100, 1, {1, 2, 3})};
}
