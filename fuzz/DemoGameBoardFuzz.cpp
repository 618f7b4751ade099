// Arbitrary channel messages to the stand-in game: the first four bytes pick
// main and sub, the rest is the data. A refused message changes nothing on
// the board; the board never holds more than its last packets.
#include "DemoGameBoard.h"
#include "FuzzTarget.h"
#include "RoomGameRecords.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4 || size - 4 > 0xFFFF) return 0;
    const WORD main = WORD(data[0] | data[1] << 8), sub = WORD(data[2] | data[3] << 8);
    CDemoGameBoard board;
    const std::string line = board.OnRoomMessage(main, sub, size > 4 ? data + 4 : nullptr, WORD(size - 4));
    FUZZ_CHECK(line.rfind("recv ", 0) == 0);
    // A refusal is the head alone and the word: a name that ends a user's
    // line may say " refused" too.
    const std::string refused = "recv " + std::to_string(main) + "/" + std::to_string(sub) +
                                " size=" + std::to_string(size - 4) + " refused";
    if (line == refused)
        FUZZ_CHECK(board.GetUsers().empty() && board.GetPackets().empty() && board.GetSignCount() == 0 &&
                   board.GetLocalUserID() == 0 && !board.IsAllSent());
    FUZZ_CHECK(board.GetPackets().size() <= CDemoGameBoard::kPacketsShown);
    for (const tagDemoSeatUser& user : board.GetUsers()) FUZZ_CHECK(user.strName.size() < USER_ITEM_TEXT_MAX);
    board.Describe();
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto message = [](WORD main, WORD sub, const void* data, std::size_t size) {
        std::string bytes{char(main & 0xFF), char(main >> 8), char(sub & 0xFF), char(sub >> 8)};
        return bytes + std::string(static_cast<const char*>(data), size);
    };
    tagRoomGameInfo room{};
    room.dwUserID = 7;
    std::strcpy(room.szKindName, "demo");
    tagGameUserInfo user{};
    user.dwUserID = 7;
    std::string record(reinterpret_cast<const char*>(&user), sizeof(user));
    std::string named = record + std::string("\x09\x00\x02\x00 refused\0", 13);
    record += std::string("\x05\x00\x02\x00name\0", 9);
    const tagGameUserStatus status{7, 0, 2};
    const char packet[] = {100, 0, 1, 0, 'x'};
    std::string signs = std::string("\x66\x00\x29\x02", 4) + std::string(37 * 2, 's');
    return {message(2, 1, &room, sizeof(room)), message(3, 1, record.data(), record.size()),
            message(3, 1, named.data(), named.size()),
            message(3, 2, &status, sizeof(status)), message(1, 2, packet, sizeof(packet)),
            message(1, 2, signs.data(), signs.size()), message(4, 1, nullptr, 0), message(4, 2, nullptr, 0)};
}
