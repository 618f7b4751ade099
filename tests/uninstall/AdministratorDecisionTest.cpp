/*
 * Runs IsAdministratorByFacts over a table of token facts. A Member process token decides alone.
 * Otherwise, when the major version is below 6 or unreadable, the own token's membership decides.
 * From 6 on, the elevation type must have been read: a limited type hands the decision to the
 * sixth field, and any other type to the own token.
 */
#include "AdministratorDecision.h"

#include <gtest/gtest.h>

namespace {

constexpr TokenMembership kFailed = TokenMembership::Failed;
constexpr TokenMembership kMember = TokenMembership::Member;
constexpr TokenMembership kOther = TokenMembership::NotMember;
// These short aliases keep each row on one line; kDefault and kFull are plain ints compared with
// kElevationTypeLimited.
constexpr int kDefault = 1, kFull = 2, kLimited = kElevationTypeLimited;

TEST(AdministratorDecision, EitherTestPassingIsEnough)
{
    const struct {
        const char* what;
        // The fields are, in order: process token, major version, elevation type read, elevation
        // type, own token, and the token a limited one is judged by.
        tagAdministratorFacts facts;
        bool administrator;
    } cases[] = {
        {"process token member", {kMember, 10, true, kLimited, kOther, kOther}, true},
        {"process token member, nothing else read", {kMember, 0, false, 0, kFailed, kFailed}, true},
        {"nothing could be read", {kFailed, 0, false, 0, kFailed, kFailed}, false},
        // Windows XP: the own token's duplicate; elevation is not asked.
        {"XP, own token member", {kOther, 5, false, 0, kMember, kFailed}, true},
        {"XP, own token not member", {kOther, 5, false, 0, kOther, kMember}, false},
        {"XP, a limited type is no reason to look further", {kOther, 5, true, kLimited, kOther, kMember}, false},
        // Vista on: a limited token is judged by its linked token.
        {"limited, linked member", {kOther, 6, true, kLimited, kOther, kMember}, true},
        {"limited, linked not member", {kOther, 6, true, kLimited, kMember, kOther}, false},
        {"limited, linked unreadable", {kOther, 10, true, kLimited, kMember, kFailed}, false},
        {"full token member", {kOther, 6, true, kFull, kMember, kOther}, true},
        {"default token member", {kOther, 10, true, kDefault, kMember, kFailed}, true},
        {"default token not member", {kOther, 10, true, kDefault, kOther, kMember}, false},
        {"elevation type unreadable", {kOther, 6, false, 0, kMember, kMember}, false},
        {"version unreadable, own token member", {kFailed, 0, false, 0, kMember, kFailed}, true},
    };
    // Naming the case makes a failing row identifiable.
    for (const auto& c : cases) EXPECT_EQ(IsAdministratorByFacts(c.facts), c.administrator) << c.what;
}

}  // namespace
