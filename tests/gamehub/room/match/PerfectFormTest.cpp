// The match profile form by mask: which fields are editable, what the
// others show, which field OK stops at and what it sends.
#include "PerfectFormFields.h"

#include <gtest/gtest.h>

namespace {

// Bits 0x01, 0x02 and 0x04 each unlock one field (name, identity, telephone), so 0x07 unlocks all
// three; 0xF8, with only higher bits set, unlocks none, and the forum field stays locked under
// every mask.
TEST(PerfectForm, FieldStatesByMask)
{
    struct {
        BYTE mask;
        bool name, identity, telephone;
    } const cases[] = {
        {0x00, false, false, false}, {0x01, true, false, false}, {0x02, false, true, false},
        {0x04, false, false, true},  {0x07, true, true, true},   {0xF8, false, false, false},
    };
    for (const auto& c : cases) {
        auto fields = PerfectFieldStates(c.mask);
        EXPECT_EQ(fields[PERFECT_NAME].bEditable, c.name) << int(c.mask);
        EXPECT_EQ(fields[PERFECT_IDENTITY].bEditable, c.identity) << int(c.mask);
        EXPECT_EQ(fields[PERFECT_TELEPHONE].bEditable, c.telephone) << int(c.mask);
        EXPECT_FALSE(fields[PERFECT_FORUM].bEditable) << int(c.mask);
    }
    // Under mask 0 the locked fields show fixed texts, and each field in index order has its own
    // control ID and a top 25 apart, from 70 to 145.
    auto fields = PerfectFieldStates(0);
    EXPECT_STREQ(fields[PERFECT_NAME].pszFixedText, "已验证");
    EXPECT_STREQ(fields[PERFECT_FORUM].pszFixedText, "澄岚用户");
    const UINT ids[] = {1259, 1260, 1261, 1258};
    const int tops[] = {70, 95, 120, 145};
    for (int i = 0; i < kPerfectFieldCount; ++i) {
        EXPECT_EQ(fields[std::size_t(i)].uControlID, ids[i]);
        EXPECT_EQ(fields[std::size_t(i)].nTop, tops[i]);
    }
}

// Fields are checked in the order name, identity, telephone, forum, and -1 means none of them is
// empty.
TEST(PerfectForm, OkStopsAtTheFirstEmptyFieldAndSendsVerifiedTexts)
{
    EXPECT_EQ(FirstEmptyPerfectField({"", "", "", ""}), PERFECT_NAME);
    EXPECT_EQ(FirstEmptyPerfectField({"李四", "", "139", "澄岚用户"}), PERFECT_IDENTITY);
    EXPECT_EQ(FirstEmptyPerfectField({"李四", "3201", "", "澄岚用户"}), PERFECT_TELEPHONE);
    EXPECT_EQ(FirstEmptyPerfectField({"李四", "3201", "139", ""}), PERFECT_FORUM);
    const PerfectTexts verified{"已验证", "320102199001011234", "已验证", "澄岚用户"};
    EXPECT_EQ(FirstEmptyPerfectField(verified), -1);
    // The 116-byte payload holds the four texts at offsets 0, 32, 64 and 80, each ending in a
    // null, and puts the second argument, 42, in byte 112.
    tagRoomRequest request = BuildPerfectProfile(verified, 42);
    ASSERT_EQ(request.Payload.size(), 116u);
    const char* payload = reinterpret_cast<const char*>(request.Payload.data());
    EXPECT_STREQ(payload, "已验证");
    EXPECT_STREQ(payload + 32, "320102199001011234");
    EXPECT_STREQ(payload + 64, "已验证");
    EXPECT_STREQ(payload + 80, "澄岚用户");
    EXPECT_EQ(request.Payload[112], 42);
}

}  // namespace
