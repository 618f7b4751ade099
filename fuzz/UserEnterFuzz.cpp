// Arbitrary bytes as a user-enter payload (2/100): the first byte sets the
// room (identities hidden, local user known), the rest is the payload. Only
// whole records inside the payload become users, none before the local
// user's own, and every text of a user ends inside its field.
#include "DemoRoom.h"
#include "FuzzTarget.h"
#include "RoomGameRecords.h"
#include "UserEnter.h"

#include <cstring>

namespace {

constexpr DWORD kLocal = 10001;

template <std::size_t N>
bool Terminated(const char (&field)[N])
{
    return std::memchr(field, 0, N) != nullptr;
}

// How many records a reader may take, walked apart from the reader.
std::size_t TakeableRecords(const BYTE* data, std::size_t size, bool known)
{
    std::size_t count = 0, at = 0;
    while (size - at >= ROOM_USER_ENTER_HEAD) {
        WORD recordSize = 0;
        DWORD id = 0;
        std::memcpy(&recordSize, data + at, 2);
        std::memcpy(&id, data + at + 6, 4);
        if (recordSize < ROOM_USER_ENTER_HEAD || recordSize > size - at) break;
        if (!known && id != kLocal) break;
        known = true;
        ++count;
        at += recordSize;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const BYTE flags = data[0];
    const BYTE* payload = data + 1;
    const std::size_t length = size - 1;
    tagUserEnterContext context;
    context.dwLogonUserID = kLocal;
    context.bHideIdentity = (flags & 1) != 0;
    context.bLocalUserKnown = (flags & 2) != 0;
    context.GetPlace = [](DWORD address) { return std::string(std::size_t(address % 200), '\xB1'); };
    const bool known = context.bLocalUserKnown;
    std::size_t added = 0;
    const bool read = ReadUserEnter(payload, length, context, [&](const tagRoomUserRecord& user, bool local) {
        FUZZ_CHECK(local == (user.dwUserID == kLocal));
        FUZZ_CHECK(Terminated(user.szName) && Terminated(user.szNickname) && Terminated(user.szText400) &&
                   Terminated(user.szText401) && Terminated(user.szPlace));
        ++added;
        return true;
    });
    FUZZ_CHECK(read == (length >= ROOM_USER_ENTER_HEAD));
    FUZZ_CHECK(added == TakeableRecords(payload, length, known));
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    tagDemoRoom room = MakeDemoRoom();
    std::string all;
    for (const tagRoomUserRecord& user : room.Users) {
        std::vector<BYTE> record = EncodeUserEnter(user, user.dwUserID % 3 == 0 ? 0 : 0x0100007F);
        all.append(record.begin(), record.end());
    }
    std::vector<BYTE> me = EncodeUserEnter(room.Users[0], 0);
    std::vector<BYTE> other = EncodeUserEnter(room.Users[3], 0);
    return {std::string(1, '\0') + all, std::string(1, '\1') + all, std::string(1, '\2') + std::string(other.begin(), other.end()),
            std::string(1, '\0') + std::string(me.begin(), me.end())};
}
