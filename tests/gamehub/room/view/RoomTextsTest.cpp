// The room's names and texts: its shared block and the block's name, its
// title and the log lines that note it, its signs, the enrol results.
#include "IniFile.h"
#include "MatchEnrolText.h"
#include "RoomTitle.h"
#include "ShareBlock.h"
#include "SignItemList.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Each name is "0x8" followed directly by the address as a signed number, the port, the time and
// the count, with no separators. For example, 0x0100007F gives 16777343, 0xFFFFFFFF gives -1 and
// 0x80000000 gives -2147483648.
TEST(ShareBlock, NameReadsTheAddressAsASignedNumber)
{
    EXPECT_EQ(FormatShareName(0x0100007F, 4001, 1700000000, 7), "0x8" "16777343" "4001" "1700000000" "7");
    EXPECT_EQ(FormatShareName(0xFFFFFFFF, 80, 1, 99), "0x8-180199");
    EXPECT_EQ(FormatShareName(0x80000000, 0, 0, 100), "0x8-2147483648000");
}

TEST(ShareBlock, BlockHoldsItsSizeAndTheWindowsAtTheirOffsets)
{
    BYTE block[kShareBlockSize];
    // Filling the block with 0xCC first shows that bytes 1 to 5 are written as zero, not left as
    // they were.
    std::memset(block, 0xCC, sizeof(block));
    WriteShareBlock(block, 0x11223344, 0x55667788);
    const BYTE expect[kShareBlockSize] = {14, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55};
    EXPECT_EQ(std::memcmp(block, expect, sizeof(block)), 0);
    // ReadShareGameWindow reads bytes 2 to 5 little-endian, so setting byte 2 to 0x10 and byte 5
    // to 0x01 below yields 0x01000010.
    EXPECT_EQ(ReadShareGameWindow(block), 0u);
    block[2] = 0x10;
    block[5] = 0x01;
    EXPECT_EQ(ReadShareGameWindow(block), 0x01000010u);
}

TEST(RoomTitle, NamesAreReadWithinTheirFieldsAndCut)
{
    tagGameKindItem kind{};
    tagGameServerItem server{};
    // Format takes at most 31 bytes of an unterminated kind name, then '>' and the server name.
    std::memset(kind.szKindName, 'k', sizeof(kind.szKindName));  // no NUL in the field
    std::snprintf(server.szServerName, sizeof(server.szServerName), "新手房");
    char title[64];
    ASSERT_TRUE(CRoomTitle::Format(&kind, &server, title, sizeof(title)));
    EXPECT_EQ(std::string(title), std::string(31, 'k') + ">新手房");
    // Format returns false if either the kind or the server is null.
    EXPECT_FALSE(CRoomTitle::Format(nullptr, &server, title, sizeof(title)));
    EXPECT_FALSE(CRoomTitle::Format(&kind, nullptr, title, sizeof(title)));

    // A double-byte character across the 31st byte is dropped whole.
    std::memset(server.szServerName, 0, sizeof(server.szServerName));
    std::string name(30, 'r');
    name += "\xB0\xA1";
    std::memcpy(server.szServerName, name.data(), name.size());
    ASSERT_TRUE(CRoomTitle::Format(&kind, &server, title, sizeof(title)));
    EXPECT_EQ(std::string(title), std::string(31, 'k') + ">" + std::string(30, 'r'));
}

TEST(RoomTitle, LogLinesOnlyWhenTheTitleChanges)
{
    tagGameKindItem kind{};
    std::snprintf(kind.szKindName, sizeof(kind.szKindName), "斗地主");
    CRoomTitle title;
    // The first call returns the kind name and then the whole title, each followed by a '#' number
    // and a newline. Repeating the same title returns nothing, and a new title returns two lines
    // again.
    EXPECT_EQ(title.TakeLogLines(kind, "斗地主>新手房"),
              (std::vector<std::string>{"斗地主#2256\n", "斗地主>新手房#2262\n"}));
    EXPECT_TRUE(title.TakeLogLines(kind, "斗地主>新手房").empty());
    EXPECT_EQ(title.TakeLogLines(kind, "斗地主>高手房").size(), 2u);
}

TEST(SignItemList, ReadsUpToTheFirstMissingSection)
{
    CIniFile file;
    // There is no item_3, so loading stops after item_2 and item_4 is never read.
    file.SetText("[item_1]\nName=VIP\n[item_2]\nName=管理员\n[item_4]\nName=late\n");
    CSignItemList signs;
    signs.Load(file);
    ASSERT_EQ(signs.GetItems().size(), 2u);
    EXPECT_EQ(+signs.GetItems()[0].wSignID, 1);
    EXPECT_EQ(+signs.GetItems()[0].wKind, 1);
    EXPECT_STREQ(signs.GetItems()[1].szName, "管理员");
    // Find matches the key 2 + 65536, not the plain id 2.
    EXPECT_EQ(signs.Find(2 + 65536), &signs.GetItems()[1]);
    EXPECT_EQ(signs.Find(2), nullptr);

    // Loading empty text clears the list instead of keeping the earlier items.
    file.SetText("");
    signs.Load(file);
    EXPECT_TRUE(signs.GetItems().empty());
}

TEST(SignItemList, LongNamesAreCutAt31BytesOnACharacterBoundary)
{
    std::string name(30, 'a');
    for (int i = 0; i < 50; ++i) name += "\xB0\xA1";  // 130 bytes: read up to 127
    CIniFile file;
    file.SetText("[item_1]\nName=" + name + "\n");
    CSignItemList signs;
    signs.Load(file);
    ASSERT_EQ(signs.GetItems().size(), 1u);
    const tagSignItem& item = signs.GetItems()[0];
    // The 31-byte cut falls inside a two-byte character, so the name keeps only the thirty 'a'
    // bytes, and byte 31 and cbReserved stay zero.
    EXPECT_EQ(std::string(item.szName), std::string(30, 'a'));
    EXPECT_EQ(+item.szName[31], 0);
    EXPECT_EQ(+item.cbReserved, 0);
}

TEST(MatchEnrolText, ResultsAndRetries)
{
    // A cost of -1 leaves out the cost clause, while 30 adds '！' and the amount.
    EXPECT_EQ(GetEnrolResultText(1, -1), "恭喜您，报名成功，请等待系统分配座位");
    EXPECT_EQ(GetEnrolResultText(1, 30), "恭喜您，报名成功，请等待系统分配座位！(本次比赛消耗您 30 个澄岚豆)");
    // Code 19 shares code 2's text, and code 17 has none.
    EXPECT_EQ(GetEnrolResultText(19, 0), GetEnrolResultText(2, 0));
    EXPECT_EQ(GetEnrolResultText(17, 0), "");
    for (WORD code : {3, 4, 6, 9, 19, 20}) EXPECT_FALSE(IsEnrolRetryAllowed(code)) << code;
    for (WORD code : {1, 2, 5, 18, 21}) EXPECT_TRUE(IsEnrolRetryAllowed(code)) << code;
}

}  // namespace
