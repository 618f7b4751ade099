// Arbitrary bytes as a received chat message (2/200): read only when its
// size is 14 + the length its head gives, its text inside that length. The
// text then goes out again as the local user's line: cut to 511 bytes
// between two characters, read back the same.
#include "ChatLines.h"
#include "FuzzTarget.h"
#include "GbkChar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tagReceivedChat chat;
    if (!ReadUserChat(data, size, chat)) {
        FUZZ_CHECK(chat.strText.empty() && chat.dwSendUserID == 0);
        return 0;
    }
    FUZZ_CHECK(size >= sizeof(tagUserChatHead));
    const std::size_t length = std::size_t(data[0] | data[1] << 8);
    FUZZ_CHECK(size == sizeof(tagUserChatHead) + length);
    FUZZ_CHECK(chat.strText.size() <= length && chat.strText.find('\0') == std::string::npos);

    RoomBytes sent = BuildUserChat(chat.dwSendUserID, chat.dwTargetUserID, chat.bWhisper, chat.strText);
    tagReceivedChat again;
    FUZZ_CHECK(ReadUserChat(sent.data(), sent.size(), again));
    FUZZ_CHECK(again.strText.size() <= kChatLineMax);
    FUZZ_CHECK(chat.strText.compare(0, again.strText.size(), again.strText) == 0);
    FUZZ_CHECK(GbkCutLength(again.strText, kChatLineMax) == again.strText.size());
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto bytes = [](const RoomBytes& message) { return std::string(message.begin(), message.end()); };
    std::string wide;
    for (int i = 0; i < 300; ++i) wide += "\xC4\xE3";
    return {bytes(BuildUserChat(7, 0, false, "<s=9,c=#414991,f=宋体>me[<a>me</a>]说道：hi\n")),
            bytes(BuildUserChat(7, 9, true, std::string(511, 'a'))), bytes(BuildUserChat(1, 2, false, wide)),
            bytes(BuildUserChat(1, 0, false, ""))};
}
