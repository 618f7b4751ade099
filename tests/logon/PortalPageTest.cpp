// Which hosted pages may hand the login window a logon.
#include "PortalPage.h"

#include <gtest/gtest.h>

namespace {

TEST(PortalPage, OnlyPagesOnThePortalsOwnHostCount)
{
    struct Case {
        const char* page;
        bool portal;
    };
    const Case cases[] = {
        {"http://127.0.0.1/FastRegist/Quick_reg1.aspx", true},
        {"HTTPS://127.0.0.1:8443/api/oauth/qq/back.aspx?code=1", true},
        {"http://127.0.0.1", true},
        {"http://127.0.0.1\\path", true},
        {"http://127.0.0.10/", false},                 // a longer host that starts alike
        {"http://127.0.0.1.example.net/", false},
        {"http://127.0.0.1@elsewhere.example/", false}, // user information, another host
        {"http://elsewhere.example/?to=http://127.0.0.1/", false},
        {"file://127.0.0.1/c$/page.html", false},
        {"javascript:external.logon('a','b')", false},
        {"about:blank", false},
        {"http:///path", false},
        {"", false},
    };
    // Streaming c.page names the failing address in the test output.
    for (const Case& c : cases) EXPECT_EQ(IsPortalPage(c.page), c.portal) << c.page;
}

// With the portal given as the second argument, an empty portal matches no page, while host
// comparison ignores case.
TEST(PortalPage, ThePortalWithoutAHostAcceptsNothing)
{
    EXPECT_FALSE(IsPortalPage("http://127.0.0.1/", ""));
    EXPECT_TRUE(IsPortalPage("http://Portal.Example/x", "http://portal.example"));
}

}  // namespace
