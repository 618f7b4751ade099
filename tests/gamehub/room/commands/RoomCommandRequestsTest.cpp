// Each request the room's commands send, byte for byte against hand-written
// payloads (a round trip through the same records could not catch a field
// misplaced on both sides).
#include "RoomCommandRequests.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each int is narrowed to BYTE, so the tables below can write 0xFF or plain character codes side
// by side.
RoomBytes Bytes(std::initializer_list<int> values)
{
    RoomBytes bytes;
    for (int value : values) bytes.push_back(BYTE(value));
    return bytes;
}

// One expected request: a name for the trace, the request as built, its main and sub command ids,
// and the exact payload.
struct tagRequestCase {
    const char* name;
    tagRoomRequest request;
    WORD main, sub;
    RoomBytes payload;
};

TEST(RoomCommandRequests, EachRequestIsByteExact)
{
    // Multi-byte fields are little-endian, so 0x0102 becomes 02 01. The warning payload is a
    // two-byte text length that counts the NUL (3 for "hi"), then the user id, then the text and
    // its NUL. A manager message has only the length word before its text, and its global flag
    // moves the sub id from 2 to 9. In the rights payload the first flag lands at byte 7 and the
    // second at byte 8.
    const tagRequestCase cases[] = {
        {"invite", BuildInviteRequest(0x0102, 0x0A0B0C0D), 2, 301, Bytes({0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A})},
        {"sign", BuildSignRequest(0x11223344, 0x0506), 2, 302, Bytes({0x44, 0x33, 0x22, 0x11, 0x06, 0x05})},
        {"warning", BuildWarningRequest(0x01020304, "hi"), 5, 1, Bytes({3, 0, 4, 3, 2, 1, 'h', 'i', 0})},
        {"message", BuildManagerMessage(false, "ab"), 5, 2, Bytes({3, 0, 'a', 'b', 0})},
        {"global message", BuildManagerMessage(true, ""), 5, 9, Bytes({1, 0, 0})},
        {"look-up", BuildLookupUserIP(0x01020304), 5, 3, Bytes({4, 3, 2, 1})},
        {"kick", BuildKickUser(7), 5, 4, Bytes({7, 0, 0, 0})},
        {"rights", BuildUserRightRequest(0x01020304, true, false), 5, 6, Bytes({4, 3, 2, 1, 0, 0, 0, 1, 0, 0, 0})},
        {"rights play", BuildUserRightRequest(9, false, true), 5, 6, Bytes({9, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0})},
        {"room option", BuildRoomOption(6, true), 5, 7, Bytes({6, 1})},
        {"dismiss", BuildDismissGame(0xFFFFFFFF), 5, 8, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"enrol", BuildMatchEnrol(0x00BC614E), 500, 100, Bytes({0x4E, 0x61, 0xBC, 0x00})},
        {"quit", BuildMatchQuit(2), 500, 102, Bytes({2, 0, 0, 0})},
        {"card", BuildMatchCardRequest(0x0A, 0), 500, 107, Bytes({0x0A, 0, 0, 0, 0, 0, 0, 0})},
        {"city", BuildMatchCityRequest(13, 0x0100), 500, 108, Bytes({13, 0, 0, 0, 0, 1, 0, 0})},
    };
    for (const tagRequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.request.wMainCmdID, c.main);
        EXPECT_EQ(c.request.wSubCmdID, c.sub);
        EXPECT_EQ(c.request.Payload, c.payload);
    }
}

TEST(RoomCommandRequests, ProfileFieldsSitAtTheirOffsetsCutAndZeroFilled)
{
    const std::string longName(40, 'n');
    tagRoomRequest request = BuildMatchProfile(longName, "110", "电话", "澄岚用户", 0x01020304);
    // The layout is 116 bytes: a 32-byte name at 0, 32 bytes at 32, 16 at 64, 16 at 80, 16 zero
    // bytes at 96, and the user id at 112. The 40-character name is cut to 31 bytes plus its NUL.
    ASSERT_EQ(request.Payload.size(), 116u);
    EXPECT_EQ(request.wMainCmdID, 500);
    EXPECT_EQ(request.wSubCmdID, 109);
    const BYTE* p = request.Payload.data();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p)), std::string(31, 'n'));
    EXPECT_EQ(p[31], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 32)), "110");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 64)), "电话");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 80)), "澄岚用户");
    // Bytes 96 to 111 are never written by any field, so they must stay zero-filled.
    for (int at = 96; at < 112; ++at) EXPECT_EQ(p[at], 0) << at;
    EXPECT_EQ(RoomBytes(p + 112, p + 116), Bytes({4, 3, 2, 1}));
}

TEST(RoomCommandRequests, ManagerTextsAreCutTo511BytesOnACharacterBoundary)
{
    struct {
        std::string text;
        std::size_t kept;
    } const cases[] = {
        {std::string(600, 'w'), 511},
        {std::string(511, 'w'), 511},
        // A double-byte character across byte 511 goes whole or not at all.
        {std::string(510, 'w') + "警告", 510},
        {std::string(509, 'w') + "警告", 511},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        tagRoomRequest warning = BuildWarningRequest(5, c.text);
        ASSERT_EQ(warning.Payload.size(), 6 + c.kept + 1);
        // The length word is the kept text plus its NUL. The warning header is 6 bytes (length
        // word and user id), while the manager message header is only the 2-byte length.
        EXPECT_EQ(warning.Payload[0] | (warning.Payload[1] << 8), int(c.kept + 1));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&warning.Payload[6]), c.kept), c.text.substr(0, c.kept));
        EXPECT_EQ(warning.Payload.back(), 0);
        tagRoomRequest message = BuildManagerMessage(true, c.text);
        ASSERT_EQ(message.Payload.size(), 2 + c.kept + 1);
        EXPECT_EQ(message.Payload[0] | (message.Payload[1] << 8), int(c.kept + 1));
    }
}

TEST(RoomCommandRequests, RoomOptionButtonsGiveTheirOptionAndSwitch)
{
    struct {
        UINT id;
        BYTE option;
        bool on;
    } const cases[] = {
        {1081, 6, true}, {1093, 6, false}, {1083, 1, false}, {1097, 1, true}, {1086, 2, false},
        {1101, 2, true}, {1082, 3, false}, {1095, 3, true},  {1084, 4, false}, {1099, 4, true},
        {1090, 5, false}, {1105, 5, true}, {1085, 7, false}, {1100, 7, true},
    };
    for (const auto& c : cases) {
        const tagRoomOptionButton* button = FindRoomOptionButton(c.id);
        ASSERT_NE(button, nullptr) << c.id;
        EXPECT_EQ(BuildRoomOption(button->cbOption, button->bOn).Payload, Bytes({c.option, c.on ? 1 : 0})) << c.id;
    }
    EXPECT_EQ(FindRoomOptionButton(1), nullptr);
    EXPECT_EQ(FindRoomOptionButton(1080), nullptr);
}

TEST(RoomCommandRequests, UserIdTextHoldsEveryThirtyTwoBitId)
{
    struct {
        DWORD id;
        const char* text;
    } const cases[] = {{0, "0"}, {999999999, "999999999"}, {1000000000, "1000000000"}, {0xFFFFFFFF, "4294967295"}};
    for (const auto& c : cases) {
        char text[kUserIdTextSize];
        FormatUserIdText(c.id, text);
        EXPECT_STREQ(text, c.text);
    }
}

}  // namespace
