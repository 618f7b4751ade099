// The token reader under Wine, whose user is an administrator with a full
// token: every fact it reads is there, and the decision over them passes.
#include "AdministratorToken.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(AdministratorToken, ReadsTheFactsOfThisProcess)
{
    tagAdministratorFacts facts = ReadAdministratorFacts();
    EXPECT_EQ(facts.processToken, TokenMembership::Member);
    EXPECT_EQ(facts.ownToken, TokenMembership::Member);
    EXPECT_GE(facts.windowsMajor, 5u);
    if (facts.windowsMajor >= 6) {
        EXPECT_TRUE(facts.elevationTypeRead);
        EXPECT_NE(facts.elevationType, kElevationTypeLimited);
    }
    EXPECT_TRUE(IsAdministrator());
}

}  // namespace
