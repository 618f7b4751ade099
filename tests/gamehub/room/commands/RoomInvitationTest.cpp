// Invitations and signs from the room server: their sizes, who gets through,
// the invitation's text and what Yes does after the box.
#include "RoomInvitation.h"

#include "RoomCommandRequests.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

tagRoomUserRecord Inviter(WORD table)
{
    tagRoomUserRecord user{};
    user.dwUserID = 77;
    user.wTableID = table;
    std::strcpy(user.szName, "zhang");
    std::strcpy(user.szNickname, "小张");
    return user;
}

TEST(RoomInvitation, OnlyExactSizesAreRead)
{
    const BYTE invite[7] = {0x03, 0x00, 0x4D, 0x00, 0x00, 0x00, 0xEE};
    tagUserInvite record{};
    EXPECT_TRUE(ReadUserInvite(invite, 6, record));
    EXPECT_EQ(WORD(record.wTableID), 3);
    EXPECT_EQ(DWORD(record.dwUserID), 77u);
    for (std::size_t size : {0u, 5u, 7u}) {
        EXPECT_FALSE(ReadUserInvite(invite, size, record)) << size;
        EXPECT_EQ(DWORD(record.dwUserID), 0u);
    }
    // The room's own sign request reads back as the notice.
    tagRoomRequest request = BuildSignRequest(0x01020304, 9);
    tagUserSign sign{};
    EXPECT_TRUE(ReadUserSign(request.Payload.data(), request.Payload.size(), sign));
    EXPECT_EQ(DWORD(sign.dwUserID), 0x01020304u);
    EXPECT_EQ(WORD(sign.wSignID), 9);
    EXPECT_FALSE(ReadUserSign(request.Payload.data(), 5, sign));
}

TEST(RoomInvitation, VerdictsInTheirOrder)
{
    const tagRoomUserRecord seated = Inviter(4), standing = Inviter(0xFFFF);
    struct {
        tagInviteFacts facts;
        enInviteVerdict verdict;
    } const cases[] = {
        {{true, false, &seated, false, true}, enInviteVerdict::Show},
        {{false, false, &seated, false, true}, enInviteVerdict::NoSuchTable},
        {{true, true, &seated, false, true}, enInviteVerdict::TablePlaying},
        {{true, false, nullptr, false, true}, enInviteVerdict::InviterAbsent},
        {{true, false, &standing, false, true}, enInviteVerdict::InviterAtNoTable},
        {{true, false, &seated, true, true}, enInviteVerdict::Filtered},
        {{true, false, &seated, false, false}, enInviteVerdict::NoGameType},
        // A playing table drops the invitation before anything else is asked.
        {{true, true, nullptr, true, false}, enInviteVerdict::TablePlaying},
        // Another invitation's box up or waiting: dropped, after the rules above.
        {{true, false, &seated, false, true, true}, enInviteVerdict::InvitationWaiting},
        {{true, false, &seated, true, true, true}, enInviteVerdict::Filtered},
        {{true, true, &seated, false, true, true}, enInviteVerdict::TablePlaying},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(JudgeInvitation(cases[i].facts), cases[i].verdict) << i;
}

TEST(RoomInvitation, TextNamesTheInviterWithinHisFields)
{
    tagRoomUserRecord user = Inviter(4);
    EXPECT_EQ(FormatInviteText(user, "棋牌", "演示房间", 4),
              "小张[zhang] 玩家邀请你加入棋牌 > 演示房间 >第[5]游戏桌进行游戏，是否同意？\n");
    // Fields without their NUL are read to their ends, not beyond.
    std::memset(user.szNickname, 'N', sizeof(user.szNickname));
    std::memset(user.szName, 'M', sizeof(user.szName));
    std::string text = FormatInviteText(user, "t", "r", 0);
    EXPECT_EQ(text.substr(0, 66), std::string(32, 'N') + "[" + std::string(32, 'M') + "]");
    EXPECT_LT(FormatInviteText(user, std::string(600, 'x'), "r", 0).size(), kInviteTextSize);
}

TEST(RoomInvitation, YesSitsOnlyWhileServingWithAFreeChair)
{
    EXPECT_EQ(AnswerInvitation(true, true, 2), enInviteAnswer::SitDown);
    EXPECT_EQ(AnswerInvitation(true, true, 0xFFFF), enInviteAnswer::NoFreeChair);
    EXPECT_EQ(AnswerInvitation(true, false, 2), enInviteAnswer::NoFreeChair);
    EXPECT_EQ(AnswerInvitation(false, true, 2), enInviteAnswer::Nothing);
}

}  // namespace
