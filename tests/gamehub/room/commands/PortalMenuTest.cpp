// The portal pages a room opens: through the single-sign-on link while a
// user is logged on, the rule page directly, nothing for unknown ids.
#include "PortalMenu.h"

#include "MatchPanelRules.h"
#include "PortalAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the expected sign-on link: the portal address, the login page with uid 42 and token T0K,
// and then the target page appended as it stands after tourl=, with no escaping.
std::string SignOn(const std::string& page)
{
    return std::string(kPortalAddress) + "/synlogin.aspx?uid=42&token=T0K&tourl=" + page;
}

// Ids 4 and 11 must give an empty address. Id 2 gives the rule page for the kind passed as the
// second argument (17 becomes /game/rule/17.htm) without the sign-on wrapper. Every other listed
// id is wrapped in SignOn.
TEST(PortalMenu, EachEntryOpensItsPage)
{
    const std::string portal = kPortalAddress;
    struct {
        UINT id;
        std::string address;
    } const cases[] = {
        {1, SignOn(portal + "/member")},
        {2, portal + "/game/rule/17.htm"},
        {3, SignOn(kForumAddress)},
        {5, SignOn(portal + "/passport/safe/My_material.aspx")},
        {6, SignOn(portal + "/passport/safe/grxx.aspx")},
        {7, SignOn(portal + "/passport/safe/mibao.aspx")},
        {8, SignOn(portal + "/shop")},
        {9, SignOn(portal + "/jianghu")},
        {10, SignOn(portal + "/passport/payment/payindex.aspx")},
        {4, ""},
        {11, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PortalMenuAddress(c.id, 17, 42, "T0K"), c.address) << c.id;
    // Every entry of kPortalMenuEntries must give some address, so an entry added to the table
    // without a page fails here.
    for (const tagPortalMenuEntry& entry : kPortalMenuEntries) EXPECT_FALSE(PortalMenuAddress(entry.uID, 1, 42, "t").empty());
    // Nobody logged on: the page itself.
    EXPECT_EQ(PortalMenuAddress(8, 17, 0, "T0K"), portal + "/shop");

    // Show pages resolve for ids 1 and 3 but are empty for 0 and 4. Both the VIP card page and the
    // member guide page are fixed addresses without sign-on.
    EXPECT_EQ(PortalShowAddress(1, 42, "T0K"), SignOn(portal + "/show"));
    EXPECT_EQ(PortalShowAddress(3, 42, "T0K"), SignOn(portal + "/show"));
    EXPECT_EQ(PortalShowAddress(0, 42, "T0K"), "");
    EXPECT_EQ(PortalShowAddress(4, 42, "T0K"), "");
    EXPECT_EQ(PortalVipCardAddress(), portal + "/shop/vip/3");
    EXPECT_EQ(PortalMemberGuideAddress(), portal + "/TaloriaTips/memberguide/");
}

TEST(PortalMenu, MatchEventPagesBySharedEvent)
{
    const std::string match = std::string(kPortalAddress) + "/match/";
    // The page is match/<match>_<event>/<rule or result>.htm. An event the match does not list
    // falls back to _0 (1031 with event 9, 1071 with 999, 1101 with 2). 1071 maps 257 to the same
    // page as 256 but keeps 517. An unknown match such as 1090 gives an empty string.
    EXPECT_EQ(MatchEventPage(1031, 3, false), match + "1031_3/rule.htm");
    EXPECT_EQ(MatchEventPage(1031, 9, true), match + "1031_0/result.htm");
    EXPECT_EQ(MatchEventPage(1071, 257, false), MatchEventPage(1071, 256, false));
    EXPECT_EQ(MatchEventPage(1071, 517, true), match + "1071_517/result.htm");
    EXPECT_EQ(MatchEventPage(1071, 999, false), match + "1071_0/rule.htm");
    EXPECT_EQ(MatchEventPage(1101, 2, false), match + "1101_0/rule.htm");
    EXPECT_EQ(MatchEventPage(1090, 517, false), "");
}

}  // namespace
