// The friend list's stand-in under Wine: marks set and cleared per logon,
// kept in its file between sessions with every other logon's lines as they
// were.
#include "CompanionManager.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

const DWORD g_dwServedVersion = ICompanionManager::kVersion;

namespace {

tagRelationRecord Mark(DWORD userId, DWORD relation, const char* name = "player", WORD face = 5)
{
    tagRelationRecord record{};
    record.dwUserID = userId;
    record.dwRelation = relation;
    record.wFaceID = face;
    std::strncpy(record.szName, name, sizeof(record.szName));
    return record;
}

class Relations : public ::testing::Test {
protected:
    void SetUp() override { manager.SetFilePath(folder.File("relations.txt")); }

    // A started session of a logon over the file as the folder has it.
    void Start(const char* logon)
    {
        ASSERT_TRUE(manager.SetLogonName(logon));
        ASSERT_TRUE(manager.StartService());
    }
    DWORD RelationOf(DWORD userId)
    {
        const tagRelationRecord* record = manager.GetUserRelation(userId);
        return record == nullptr ? 0 : record->dwRelation;
    }

    TempFolder folder;
    CCompanionManager manager;
};

TEST_F(Relations, MarksAreSetChangedAndCleared)
{
    EXPECT_FALSE(manager.SetUserRelation(Mark(7, 1)));  // no session yet
    Start("demo");
    EXPECT_FALSE(manager.StartService());
    ASSERT_TRUE(manager.SetUserRelation(Mark(7, 1)));
    ASSERT_TRUE(manager.SetUserRelation(Mark(8, 2)));
    EXPECT_FALSE(manager.SetUserRelation(Mark(0, 1)));
    EXPECT_FALSE(manager.SetUserRelation(Mark(9, 3)));
    EXPECT_EQ(RelationOf(7), 1u);
    EXPECT_EQ(RelationOf(8), 2u);
    EXPECT_EQ(manager.GetUserRelation(9), nullptr);
    // Byte 8 of the answer is the relation, as the rooms read it.
    EXPECT_EQ(reinterpret_cast<const BYTE*>(manager.GetUserRelation(8))[8], 2);

    ASSERT_TRUE(manager.SetUserRelation(Mark(7, 2)));
    EXPECT_EQ(RelationOf(7), 2u);
    ASSERT_TRUE(manager.SetUserRelation(Mark(7, 0)));
    EXPECT_EQ(manager.GetUserRelation(7), nullptr);
    EXPECT_EQ(manager.GetRelationCount(), 1u);
    tagRelationRecord at{};
    ASSERT_TRUE(manager.GetRelationAt(0, at));
    EXPECT_EQ(at.dwUserID, 8u);
    EXPECT_FALSE(manager.GetRelationAt(1, at));
    EXPECT_TRUE(manager.DeleteUserRelation(8));
    EXPECT_FALSE(manager.DeleteUserRelation(8));
    ASSERT_TRUE(manager.SetUserRelation(Mark(9, 1)));
    manager.ClearRelations();
    EXPECT_EQ(manager.GetRelationCount(), 0u);
}

TEST_F(Relations, TheFileKeepsEachLogonsLinesAndSkipsUnreadableOnes)
{
    const std::string path = folder.Write("relations.txt",
                                          "other\t7\t2\t1\tfoe of other\r\n"
                                          "demo\t7\t1\t3\tfriend\r\n"
                                          "demo\tseven\t1\t3\tunreadable\r\n"
                                          "demo\t8\t2\t4\tfoe\n"
                                          "not a mark at all\r\n");
    Start("demo");
    EXPECT_EQ(manager.GetRelationCount(), 2u);
    EXPECT_EQ(RelationOf(7), 1u);  // the other logon's mark of the same user is not this one's
    EXPECT_STREQ(manager.GetUserRelation(8)->szName, "foe");
    EXPECT_EQ(manager.GetUserRelation(8)->wFaceID, 4);

    ASSERT_TRUE(manager.SetUserRelation(Mark(9, 1, "new")));
    ASSERT_TRUE(manager.DeleteUserRelation(8));
    ASSERT_TRUE(manager.StopService());
    EXPECT_FALSE(manager.StopService());
    EXPECT_EQ(TempFolder::Read(path),
              "other\t7\t2\t1\tfoe of other\r\n"
              "demo\tseven\t1\t3\tunreadable\r\n"
              "not a mark at all\r\n"
              "demo\t7\t1\t3\tfriend\r\n"
              "demo\t9\t1\t5\tnew\r\n");

    CCompanionManager other;
    other.SetFilePath(path);
    ASSERT_TRUE(other.SetLogonName("other"));
    ASSERT_TRUE(other.StartService());
    EXPECT_EQ(other.GetRelationCount(), 1u);
    EXPECT_EQ(other.GetUserRelation(7)->dwRelation, 2u);
}

TEST_F(Relations, ASessionWithoutAFileStartsEmptyAndWritesOne)
{
    Start("demo");
    EXPECT_EQ(manager.GetRelationCount(), 0u);
    ASSERT_TRUE(manager.SetUserRelation(Mark(3, 2, "x", 0)));
    ASSERT_TRUE(manager.SaveRelations());
    EXPECT_EQ(TempFolder::Read(folder.File("relations.txt")), "demo\t3\t2\t0\tx\r\n");
}

TEST_F(Relations, EachLogonHasItsOwnMarks)
{
    // The component starts with the lobby, before anyone has logged on.
    ASSERT_TRUE(manager.StartService());
    EXPECT_FALSE(manager.SetLogonName(""));
    EXPECT_FALSE(manager.SetLogonName("a\tb"));
    ASSERT_TRUE(manager.SetLogonName("first"));
    ASSERT_TRUE(manager.SetUserRelation(Mark(7, 1)));
    // The same logon again (a second account data) keeps the unsaved mark.
    ASSERT_TRUE(manager.SetLogonName("first"));
    EXPECT_EQ(RelationOf(7), 1u);
    // Another logon in the running session: the first one's marks are
    // written to its lines, the second starts from its own.
    ASSERT_TRUE(manager.SetLogonName("second"));
    EXPECT_EQ(manager.GetUserRelation(7), nullptr);
    ASSERT_TRUE(manager.SetUserRelation(Mark(8, 2)));
    // Account switch: stop, the next logon, start.
    ASSERT_TRUE(manager.StopService());
    ASSERT_TRUE(manager.SetLogonName("first"));
    ASSERT_TRUE(manager.StartService());
    EXPECT_EQ(RelationOf(7), 1u);
    EXPECT_EQ(manager.GetUserRelation(8), nullptr);
    ASSERT_TRUE(manager.SetLogonName("second"));
    EXPECT_EQ(RelationOf(8), 2u);
}

TEST_F(Relations, ANameFillingItsFieldIsCutOnACharacterBoundary)
{
    Start("demo");
    tagRelationRecord full = Mark(7, 1);
    std::memset(full.szName, 'a', sizeof(full.szName));  // not terminated
    ASSERT_TRUE(manager.SetUserRelation(full));
    EXPECT_EQ(std::string(manager.GetUserRelation(7)->szName), std::string(31, 'a'));

    tagRelationRecord split = Mark(8, 1);
    std::memset(split.szName, 'a', sizeof(split.szName));
    std::memcpy(split.szName + 30, "名", 2);  // its trail byte is the field's last
    ASSERT_TRUE(manager.SetUserRelation(split));
    EXPECT_EQ(std::string(manager.GetUserRelation(8)->szName), std::string(30, 'a'));
}

}  // namespace
