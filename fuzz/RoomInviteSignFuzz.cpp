// Arbitrary bytes as a room server's invitation (2/300) and sign notice
// (2/302), read through the room's core against the demo room: only the
// record's exact size is read, the fields are the payload's bytes, an
// invitation reaches the user only from a seated room user to an idle table
// that exists, and its text stays within its buffer.
#include "DemoRoom.h"
#include "FuzzTarget.h"
#include "RoomCommandRequests.h"
#include "RoomInvitation.h"

namespace {

DWORD U32At(const std::uint8_t* data, std::size_t at)
{
    return DWORD(data[at]) | DWORD(data[at + 1]) << 8 | DWORD(data[at + 2]) << 16 | DWORD(data[at + 3]) << 24;
}

const tagRoomUserRecord* FindUser(const tagDemoRoom& room, DWORD userId)
{
    for (const tagRoomUserRecord& user : room.Users) {
        if (user.dwUserID == userId) return &user;
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const tagDemoRoom room = MakeDemoRoom();
    // The first byte: the filter's answer and whether the room has a type.
    const std::uint8_t flags = size > 0 ? data[0] : 0;
    const std::uint8_t* payload = size > 0 ? data + 1 : data;
    const std::size_t length = size > 0 ? size - 1 : 0;

    tagUserInvite invite{};
    const bool read = ReadUserInvite(payload, length, invite);
    FUZZ_CHECK(read == (length == sizeof(tagUserInvite)));
    if (read) {
        const WORD table = WORD(payload[0] | payload[1] << 8);
        FUZZ_CHECK(invite.wTableID == table && invite.dwUserID == U32At(payload, 2));
        tagInviteFacts facts;
        facts.bTableExists = table < room.Tables.size();
        facts.bTablePlaying = facts.bTableExists && room.Tables[table].bPlaying;
        facts.pInviter = FindUser(room, invite.dwUserID);
        facts.bFiltered = (flags & 1) != 0;
        facts.bHasGameType = (flags & 2) != 0;
        const enInviteVerdict verdict = JudgeInvitation(facts);
        const bool reachable = facts.bTableExists && !facts.bTablePlaying && facts.pInviter != nullptr &&
                               facts.pInviter->wTableID != 0xFFFF && !facts.bFiltered && facts.bHasGameType;
        FUZZ_CHECK((verdict == enInviteVerdict::Show) == reachable);
        if (facts.pInviter != nullptr) {
            const std::string text = FormatInviteText(*facts.pInviter, "棋牌", "演示房间", table);
            FUZZ_CHECK(text.size() < kInviteTextSize && text.find('\0') == std::string::npos);
        }
    } else {
        FUZZ_CHECK(invite.dwUserID == 0 && invite.wTableID == 0);
    }

    tagUserSign sign{};
    const bool signRead = ReadUserSign(payload, length, sign);
    FUZZ_CHECK(signRead == (length == sizeof(tagUserSign)));
    if (signRead) {
        FUZZ_CHECK(sign.dwUserID == U32At(payload, 0) && sign.wSignID == WORD(payload[4] | payload[5] << 8));
        // What the room would send back for it reads as the same notice.
        tagRoomRequest echo = BuildSignRequest(sign.dwUserID, sign.wSignID);
        FUZZ_CHECK(echo.Payload == RoomBytes(payload, payload + length));
    }
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto seed = [](std::uint8_t flags, const RoomBytes& payload) {
        std::string bytes(1, char(flags));
        bytes.append(payload.begin(), payload.end());
        return bytes;
    };
    const tagDemoRoom room = MakeDemoRoom();
    std::vector<std::string> seeds;
    for (const tagRoomUserRecord& user : room.Users) {
        seeds.push_back(seed(2, BuildInviteRequest(user.wTableID == 0xFFFF ? 0 : user.wTableID, user.dwUserID).Payload));
        if (seeds.size() == 4) break;
    }
    seeds.push_back(seed(3, BuildInviteRequest(0xFFFF, 1).Payload));
    seeds.push_back(seed(0, BuildSignRequest(room.Users[0].dwUserID, 3).Payload));
    seeds.push_back(seed(0, RoomBytes(5, 0)));
    seeds.push_back(seed(0, RoomBytes(7, 0xFF)));
    return seeds;
}
