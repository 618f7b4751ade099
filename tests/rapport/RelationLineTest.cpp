/*
 * CRelationLine turns a relation record and its logon into one tab-separated line, with fields in
 * the order logon, user id, relation, face and name, and reads such a line back. Read refuses any
 * line that is not exactly a mark, and then leaves its outputs untouched.
 */
#include "RelationLine.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(RelationLine, AMarkReadsBackAsWritten)
{
    tagRelationRecord record{};
    record.dwUserID = 4294967295u;
    record.wFaceID = 65535;
    record.dwRelation = 2;
    // Tab, CR and LF in the name each become one space when written, so the line keeps five
    // fields, and the name reads back in its spaced form.
    std::strcpy(record.szName, "名\tA\r\nB");
    const std::string line = CRelationLine::Write("demo", record);
    EXPECT_EQ(line, "demo\t4294967295\t2\t65535\t名 A  B");
    std::string logon;
    tagRelationRecord read{};
    ASSERT_TRUE(CRelationLine::Read(line, logon, read));
    EXPECT_EQ(logon, "demo");
    EXPECT_EQ(read.dwUserID, 4294967295u);
    EXPECT_EQ(read.wFaceID, 65535);
    EXPECT_EQ(read.dwRelation, 2u);
    EXPECT_STREQ(read.szName, "名 A  B");
}

TEST(RelationLine, LinesThatDoNotReadAsAMarkAreRefused)
{
    const char* const refused[] = {
        "",
        "demo\t7\t1\t3",                   // a field short
        "demo\t7\t1\t3\tname\textra",      // a field more
        "\t7\t1\t3\tname",                 // no logon
        "demo\t0\t1\t3\tname",             // user id 0
        "demo\t4294967296\t1\t3\tname",    // past 32 bits
        "demo\t99999999999\t1\t3\tname",   // eleven digits
        "demo\t-7\t1\t3\tname",
        "demo\t+7\t1\t3\tname",
        "demo\t 7\t1\t3\tname",
        "demo\t7x\t1\t3\tname",
        "demo\t7\t0\t3\tname",             // relation none is no mark
        "demo\t7\t3\t3\tname",
        "demo\t7\t1\t65536\tname",         // face past 16 bits
        "demo\t7\t1\t\tname",
    };
    // A refused line stores nothing, so the logon and user id set beforehand survive. Numbers must
    // be bare decimal digits in range, the user id nonzero, and relations 0 and 3 are both
    // refused.
    for (const char* line : refused) {
        std::string logon = "kept";
        tagRelationRecord record{};
        record.dwUserID = 99;
        EXPECT_FALSE(CRelationLine::Read(line, logon, record)) << line;
        EXPECT_EQ(logon, "kept") << line;
        EXPECT_EQ(record.dwUserID, 99u) << line;
    }
}

TEST(RelationLine, ANameIsCutToItsFieldOnACharacterBoundary)
{
    struct tagCase {
        std::string name;
        std::string kept;
    } const cases[] = {
        {std::string(31, 'a'), std::string(31, 'a')},
        {std::string(40, 'a'), std::string(31, 'a')},
        {std::string(30, 'a') + "名", std::string(30, 'a')},  // the double-byte character would end at 32
        {std::string(29, 'a') + "名名", std::string(29, 'a') + "名"},
        {std::string("ab\0cd", 5), "ab"},
        {"", ""},
    };
    // szName holds 31 bytes and a terminator. A double-byte character starting at byte 30 would
    // need byte 31, so it is dropped, while 29 a's and one such character fill the 31 exactly. An
    // embedded NUL ends the name.
    for (const tagCase& c : cases) {
        std::string logon;
        tagRelationRecord record{};
        ASSERT_TRUE(CRelationLine::Read("demo\t7\t1\t3\t" + c.name, logon, record)) << c.kept;
        EXPECT_EQ(std::string(record.szName), c.kept);
        EXPECT_EQ(record.szName[31], '\0');
    }
}

}  // namespace
