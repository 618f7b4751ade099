// Chat received from the room server: read, looked up among the room's
// users, filtered, placed in the views, and shown as a line of its own of
// no more than a client sends.
#include "ReceivedChat.h"
#include "ByteWriter.h"
#include "RoomTestUsers.h"
#include "UserProfile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr DWORD kLocal = 1, kStranger = 2, kFriend = 3, kClubMate = 4, kDisliked = 5, kGone = 9;
constexpr DWORD kClub = 77;

class ReceivedChat : public ::testing::Test {
protected:
    ReceivedChat()
    {
        // Every id except kGone gets a record, so the lookup returns null for kGone.
        for (DWORD id : {kLocal, kStranger, kFriend, kClubMate, kDisliked}) users[id] = TestUser(id);
        users[kLocal].dwClubID = kClub;
        users[kClubMate].dwClubID = kClub;
        users[kFriend].cbRelation = USER_RELATION_FRIEND;
        users[kDisliked].cbRelation = USER_RELATION_DETEST;
    }

    // Receive passes ReceiveUserChat a lookup over the map and the local user's record.
    bool Receive(const RoomBytes& message, DWORD filter, tagChatDelivery& delivery)
    {
        const ChatUserLookup find = [this](DWORD id) -> const tagRoomUserRecord* {
            auto at = users.find(id);
            return at != users.end() ? &at->second : nullptr;
        };
        return ReceiveUserChat(message.data(), message.size(), find, &users[kLocal], filter, delivery);
    }

    std::map<DWORD, tagRoomUserRecord> users;
};

TEST_F(ReceivedChat, SendersTargetsAndFiltersDecideTheViews)
{
    // Text is delivered only when some view is chosen; otherwise strText stays empty.
    constexpr BYTE none = kChatViewNone, first = kChatViewFirst, both = kChatViewFirst | kChatViewSecond;
    struct {
        const char* name;
        DWORD sender, target;
        bool whisper;
        DWORD filter;
        BYTE views;
    } cases[] = {
        {"a stranger to the room", kStranger, 0, false, 0, first},
        {"a stranger to another user", kStranger, kFriend, false, 0, first},
        {"a stranger's whisper to me", kStranger, kLocal, true, 0, both},
        {"a friend", kFriend, 0, false, 0, both},
        {"a club mate", kClubMate, 0, false, 0, both},
        {"a disliked player", kDisliked, kLocal, false, 0, none},
        {"a sender not in the room", kGone, 0, false, 0, none},
        {"a target not in the room", kStranger, kGone, false, 0, none},
        {"my own line coming back", kLocal, 0, false, 0, none},
        {"friends only: a stranger", kStranger, kLocal, false, CHAT_FILTER_NOT_FRIEND, none},
        {"friends only: a friend", kFriend, 0, false, CHAT_FILTER_NOT_FRIEND, both},
        {"chat hidden: a friend", kFriend, 0, false, CHAT_FILTER_NORMAL_CHAT, none},
        {"other filter bits hide no chat", kStranger, 0, false, CHAT_FILTER_USER_INOUT | CHAT_FILTER_DETEST_USER,
         first},
    };
    for (const auto& c : cases) {
        tagChatDelivery delivery;
        ASSERT_TRUE(Receive(BuildUserChat(c.sender, c.target, c.whisper, "<c=#FF0000>hello\n"), c.filter, delivery))
            << c.name;
        EXPECT_EQ(delivery.cbViews, c.views) << c.name;
        EXPECT_EQ(delivery.strText, c.views != none ? "<c=#FF0000>hello\n" : "") << c.name;
    }
}

// The size must match the head plus the length field exactly. One byte more, one byte less, or 13
// bytes (short of the 14-byte head) are refused, and the delivery stays with no view and no text.
TEST_F(ReceivedChat, ABadSizeIsRefusedAndShowsNothing)
{
    RoomBytes good = BuildUserChat(kFriend, 0, false, "hi");
    RoomBytes longer = good, shorter = good, headOnly(good.begin(), good.begin() + 13);
    longer.push_back(0);
    shorter.pop_back();
    for (const RoomBytes* message : {&longer, &shorter, &headOnly}) {
        tagChatDelivery delivery;
        EXPECT_FALSE(Receive(*message, 0, delivery)) << message->size();
        EXPECT_EQ(delivery.cbViews, kChatViewNone);
        EXPECT_TRUE(delivery.strText.empty());
    }
}

TEST_F(ReceivedChat, TheTextEndsAtItsFirstNulAndAnEmptyOneShowsNothing)
{
    RoomBytes message = BuildUserChat(kFriend, 0, false, "abXcd");
    // Byte two of the text is 'X'. A NUL there ends the text at "ab", and a line end is added to
    // what is shown.
    message[sizeof(tagUserChatHead) + 2] = 0;
    tagChatDelivery delivery;
    ASSERT_TRUE(Receive(message, 0, delivery));
    EXPECT_EQ(delivery.strText, "ab\n");
    ASSERT_TRUE(Receive(BuildUserChat(kFriend, 0, false, ""), 0, delivery));
    EXPECT_EQ(delivery.cbViews, kChatViewNone);
}

// A 2/200 of any length, as a server may send it (a client cuts its own at
// 511 bytes).
RoomBytes AnyLengthChat(DWORD sender, const std::string& text)
{
    // The buffer is the head plus the text plus a NUL, and the length field counts that NUL.
    // Unlike BuildUserChat, nothing is cut at 511 bytes. The target and the last head field are
    // written as zero.
    RoomBytes bytes(sizeof(tagUserChatHead) + text.size() + 1);
    CByteWriter writer(bytes.data(), bytes.size());
    writer.WriteU16(WORD(text.size() + 1));
    writer.WriteU32(sender);
    writer.WriteU32(0);
    writer.WriteU32(0);
    writer.Write(text.data(), text.size());
    writer.WriteU8(0);
    return bytes;
}

// A shown line keeps at most 511 bytes, never splitting a two-byte character, and gets a line end
// unless it already has one. The line end is not counted in the 511, as the 512-byte case shows.
TEST_F(ReceivedChat, AShownLineTakesAtMostWhatAClientSendsAndEndsItsLine)
{
    // The 9-byte piece repeats; 511 = 56 × 9 + 7, so the cut falls inside a closing tag and is
    // kept as is.
    std::string pieces;
    while (pieces.size() < 4000) pieces += "<b>x</b>y";
    // The two-byte character covers bytes 511 and 512, so the shown line drops it and keeps 510
    // 'a' plus a line end.
    const std::string gbk = std::string(510, 'a') + "\xD6\xD0";  // a two-byte character across byte 511
    struct {
        const char* name;
        std::string text, shown;
    } const cases[] = {
        {"a whole packet of pieces", pieces, pieces.substr(0, 511) + "\n"},
        {"no line end", "hi", "hi\n"},
        {"a line end kept", "hi\n", "hi\n"},
        {"a character at the cut", gbk, std::string(510, 'a') + "\n"},
        {"511 bytes and a line end", std::string(511, 'b') + "\n", std::string(511, 'b') + "\n"},
    };
    for (const auto& c : cases) {
        tagChatDelivery delivery;
        ASSERT_TRUE(Receive(AnyLengthChat(kFriend, c.text), 0, delivery)) << c.name;
        EXPECT_EQ(delivery.strText, c.shown) << c.name;
    }
}

}  // namespace
