// The user list's columns from the room information's column block.
#include "UserListColumns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds count records where record i has width 40 + i and data id 300 + i; its name is formatted
// from i into the fixed field.
std::vector<tagColumnItem> Columns(int count)
{
    std::vector<tagColumnItem> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        records[size_t(i)].wColumnWidth = WORD(40 + i);
        records[size_t(i)].wDataDescribe = WORD(300 + i);
        std::snprintf(records[size_t(i)].szColumnName, sizeof(records[size_t(i)].szColumnName), "列%d", i);
    }
    return records;
}

TEST(UserListColumns, IconColumnsThenAtMostThirtyOneServerColumns)
{
    CUserListColumns columns;
    std::vector<tagColumnItem> records = Columns(35);
    // Thirty-five server records are offered, but only 31 are kept after the four icon columns, so
    // the last column index is 34.
    ASSERT_TRUE(columns.SetColumns(records.data(), 35, false));
    ASSERT_EQ(columns.GetColumnCount(), 4 + 31);
    EXPECT_EQ(columns.GetIconColumnCount(), 4);
    // The icon columns come first, with fixed data ids 2000 to 2003, width 22 and no title.
    const WORD icons[] = {2000, 2001, 2002, 2003};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(columns.GetDataId(i), icons[i]);
        EXPECT_EQ(columns.GetColumn(i).nWidth, 22);
        EXPECT_TRUE(columns.GetColumn(i).strTitle.empty());
    }
    // The 31st server column shows with its own data id; the rest are ignored.
    EXPECT_EQ(columns.GetDataId(34), 330);
    // Column 34 is record 30, so its width is 40 + 30 = 70 and its title is the one formatted from
    // 30.
    EXPECT_EQ(columns.GetColumn(34).strTitle, "列30");
    EXPECT_EQ(columns.GetColumn(34).nWidth, 70);
    // Index 35 is past the 35 columns and reads data id 0.
    EXPECT_EQ(columns.GetDataId(35), 0);

    // With the flag set, only two icon columns lead, so index 1 is still icon id 2001 and index 2
    // is record 0's id 300.
    ASSERT_TRUE(columns.SetColumns(records.data(), 3, true));
    EXPECT_EQ(columns.GetColumnCount(), 2 + 3);
    EXPECT_EQ(columns.GetDataId(1), 2001);
    EXPECT_EQ(columns.GetDataId(2), 300);
}

TEST(UserListColumns, NoColumnsKeepsTheOldOnes)
{
    CUserListColumns columns;
    std::vector<tagColumnItem> records = Columns(2);
    ASSERT_TRUE(columns.SetColumns(records.data(), 2, false));
    // A count of zero fails and leaves the earlier four icon and two server columns in place.
    EXPECT_FALSE(columns.SetColumns(records.data(), 0, false));
    EXPECT_EQ(columns.GetColumnCount(), 6);
}

TEST(UserListColumns, ATitleFillingItsFieldIsReadWithinIt)
{
    tagColumnItem record{};
    record.wDataDescribe = 2;
    // The name field is filled with no terminating zero, and the test expects the title to stop at
    // the field's 16 bytes.
    std::memset(record.szColumnName, 'T', sizeof(record.szColumnName));
    CUserListColumns columns;
    ASSERT_TRUE(columns.SetColumns(&record, 1, false));
    EXPECT_EQ(columns.GetColumn(4).strTitle, std::string(16, 'T'));
}

TEST(UserListColumns, TheBlockMustHoldExactlyItsRecords)
{
    // The block starts with a two-byte count, here 3 stored low byte first, followed by the
    // records' raw bytes: 60 bytes for three records of 20 each.
    std::vector<unsigned char> block = {3, 0};
    std::vector<tagColumnItem> records = Columns(3);
    const auto* bytes = reinterpret_cast<const unsigned char*>(records.data());
    block.insert(block.end(), bytes, bytes + 60);
    std::vector<tagColumnItem> read;
    ASSERT_TRUE(CUserListColumns::ReadColumnBlock(block.data(), block.size(), read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].wDataDescribe, 302);
    // A block one byte short or one byte over the counted records fails, as does a block too short
    // to hold the count.
    EXPECT_FALSE(CUserListColumns::ReadColumnBlock(block.data(), block.size() - 1, read));
    block.push_back(0);
    EXPECT_FALSE(CUserListColumns::ReadColumnBlock(block.data(), block.size(), read));
    EXPECT_FALSE(CUserListColumns::ReadColumnBlock(block.data(), 1, read));
    // A zero count with nothing after it succeeds and leaves the output empty, though it held
    // records before.
    const unsigned char empty[2] = {0, 0};
    EXPECT_TRUE(CUserListColumns::ReadColumnBlock(empty, 2, read));
    EXPECT_TRUE(read.empty());
}

}  // namespace
