// A chat message (2/200) as the room's chat receives it: the first byte is
// the local user's filter mask, the rest the message. A refused message, or
// one that is not to be shown, leaves both views untouched; a shown one is
// from a room user other than the local user who is not disliked, its text
// taken from inside the message.
#include "FuzzTarget.h"
#include "ReceivedChat.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr DWORD kLocal = 1, kUsers = 5;

const tagRoomUserRecord* FindUser(DWORD userId)
{
    static tagRoomUserRecord users[kUsers + 1] = {};
    if (userId == 0 || userId > kUsers) return nullptr;
    tagRoomUserRecord& user = users[userId];
    user.dwUserID = userId;
    user.cbRelation = BYTE(userId % 3);  // 2 and 5 are disliked, 1 and 4 friends
    user.dwClubID = userId % 2;
    return &user;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const DWORD filter = data[0] & 0x0F;
    const std::uint8_t* message = data + 1;
    const std::size_t length = size - 1;
    tagChatDelivery delivery;
    const bool kept = ReceiveUserChat(message, length, FindUser, FindUser(kLocal), filter, delivery);
    if (!kept || delivery.cbViews == kChatViewNone) {
        FUZZ_CHECK(delivery.cbViews == kChatViewNone && delivery.strText.empty());
        return 0;
    }
    FUZZ_CHECK(length >= sizeof(tagUserChatHead));
    DWORD sender = 0;
    std::memcpy(&sender, message + 2, sizeof(sender));
    const tagRoomUserRecord* user = FindUser(sender);
    FUZZ_CHECK(user != nullptr && sender != kLocal && user->cbRelation != 2);
    FUZZ_CHECK((filter & 0x4) == 0);
    // The shown line is the message's own text, at most what a client sends
    // of it, and ends its line.
    const std::string& shown = delivery.strText;
    FUZZ_CHECK(!shown.empty() && shown.back() == '\n');
    const std::size_t body = shown.size() - 1;
    FUZZ_CHECK(body <= kChatLineMax && body < length - sizeof(tagUserChatHead) + 1);
    const char* text = reinterpret_cast<const char*>(message + sizeof(tagUserChatHead));
    FUZZ_CHECK(std::memcmp(text, shown.data(), body) == 0);
    FUZZ_CHECK(shown.find('\0') == std::string::npos);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto seed = [](char filter, const RoomBytes& message) {
        return std::string(1, filter) + std::string(message.begin(), message.end());
    };
    return {seed(0, BuildUserChat(3, 0, false, "<c=#FF0000>hello\n")), seed(0, BuildUserChat(4, 1, true, "hi")),
            seed(2, BuildUserChat(3, 4, false, "friends only")), seed(4, BuildUserChat(4, 0, false, "hidden")),
            seed(0, BuildUserChat(2, 0, false, "disliked")), seed(0, BuildUserChat(9, 0, false, "gone")),
            seed(0, BuildUserChat(3, 9, false, "to nobody")), seed(0, BuildUserChat(1, 0, false, "mine"))};
}
