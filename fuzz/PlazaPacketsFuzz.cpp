// Arbitrary bytes as a run of login-server packets handed to the plaza:
// each packet is main (2 bytes), sub (2), size (2) and that many bytes. The
// user's texts stay terminated inside their fields, the list holds no more
// rooms than were sent, and the end of logon is taken only for a user.
#include "FuzzTarget.h"
#include "PlazaLogonPackets.h"
#include "ServerListManager.h"

#include <cstring>

namespace {

// Host double for the plaza. Loading the profile and expanding the list always succeed, the place
// look-up writes "place" cut to the given size, and there is no list sink. Each OnLogonFinished
// call adds one to finished, so the loop can count how often logon ends.
struct CQuietHost : IPlazaLogonHost {
    int finished = 0;
    bool LoadUserProfile() override { return true; }
    void LookUpPlace(DWORD, char* place, std::size_t size) override { std::snprintf(place, size, "place"); }
    IServerListSink* GetListSink() override { return nullptr; }
    bool ExpandServerList() override { return true; }
    void OnLogonFinished(const char*) override { ++finished; }
};

template <std::size_t N>
bool Terminated(const char (&field)[N])
{
    // True when a zero byte lies within the N bytes of the array, so the field holds a C string
    // that does not run past its end; nothing beyond N is read.
    return std::memchr(field, 0, N) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tagLogonUserData user{};
    CServerListManager list;
    CQuietHost host;
    CPlazaLogonPackets packets(user, list, host);
    std::size_t rooms = 0;
    // A packet is parsed only while a full 6-byte head remains, so a tail of 1 to 5 bytes is
    // dropped.
    for (std::size_t at = 0; at + 6 <= size;) {
        WORD main = WORD(data[at] | (data[at + 1] << 8)), sub = WORD(data[at + 2] | (data[at + 3] << 8));
        // The size in the head is clipped to what is left: a head saying 100 with 10 bytes behind
        // it gives a 10-byte last packet.
        std::size_t length = std::min<std::size_t>(WORD(data[at + 4] | (data[at + 5] << 8)), size - at - 6);
        // The payload is copied into a buffer of exactly its length, so a handler reading past it
        // leaves the allocation.
        std::vector<BYTE> payload(data + at + 6, data + at + 6 + length);
        int finishedBefore = host.finished;
        bool taken = packets.OnLogonPacket(main, sub, payload.data(), WORD(length));
        // Only whole room records in a taken 2/104 are counted; trailing bytes of a partial record
        // add nothing.
        if (main == 2 && sub == 104 && taken) rooms += length / sizeof(tagGameServerItem);
        // 1/102 must be taken exactly when logon has set a user id, and then finished grows by one
        // (true counts as 1); when it is refused, finished stays the same.
        if (main == 1 && sub == 102) FUZZ_CHECK(taken == (user.dwUserID != 0) && host.finished == finishedBefore + taken);
        at += 6 + length;
    }
    FUZZ_CHECK(Terminated(user.szAccount) && Terminated(user.szDisplayName) && Terminated(user.szRoomName));
    FUZZ_CHECK(Terminated(user.szUserText400) && Terminated(user.szUserText401) && Terminated(user.szToken));
    FUZZ_CHECK(std::size_t(list.GetServerCount()) <= rooms);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto packet = [](WORD main, WORD sub, const std::string& payload) {
        std::string bytes = {char(main), char(main >> 8), char(sub), char(sub >> 8), char(payload.size()),
                             char(payload.size() >> 8)};
        return bytes + payload;
    };
    // A zero-filled 42-byte head with one byte set, then items each written as a 2-byte length, a
    // 2-byte type and the text, and four zero bytes.
    std::string account(42, '\0');
    account[6] = 1;
    auto item = [](WORD type, const std::string& text) {
        return std::string{char(text.size()), char(text.size() >> 8), char(type), char(type >> 8)} + text;
    };
    account += item(2, "player1") + item(3, "Player") + item(6, "token") + std::string(4, '\0');
    tagGameTypeItem type{};
    type.wTypeID = 1;
    tagGameKindItem kind{};
    kind.wTypeID = 1, kind.wKindID = 10;
    tagGameServerItem room{};
    room.wListTypeID = 1, room.wListKindID = room.wKindID = 10, room.wServerID = 1;
    auto bytes = [](const auto& record) { return std::string(reinterpret_cast<const char*>(&record), sizeof(record)); };
    // The seeds are a full logon run, a 1/102 sent before any account followed by a 93-byte 2/104,
    // a 1/100 one byte short of the 42-byte head, and empty input.
    return {packet(1, 100, account) + packet(2, 102, bytes(type)) + packet(2, 103, bytes(kind)) +
                packet(2, 104, bytes(room)) + packet(2, 105, "") + packet(1, 102, ""),
            packet(1, 102, "") + packet(2, 104, std::string(93, 'x')), packet(1, 100, std::string(41, 'x')), ""};
}
