// The about box, run modally from its template: caption, texts, the terms'
// rich edit and the portal links it opens.
#include "PortalAddress.h"
#include "SkinHyperLink.h"
#include "TrayWicket.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads into a zeroed 256-byte buffer; longer texts are cut to 255 bytes.
std::string TextOf(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

TEST(TrayWicket, ShowsItsTextsAndLinksAndClosesWithOk)
{
    // The about box's template holds a rich edit control, and its window class exists only once
    // this library is loaded.
    ASSERT_NE(LoadLibraryA("riched20.dll"), nullptr);
    struct Seen {
        std::string caption, terms, home, homeUrl, termsUrl, version;
        int width = 0;
    } seen;
    // The box is run with no parent window.
    CTrayWicket about(nullptr);
    // DoModal blocks until the box ends, so the checks run in this deferred action. It records
    // what it sees and closes the box, and the assertions run after DoModal returns.
    DeferredAction inspect(50, [&] {
        HWND box = FindThreadWindow("#32770", "关于澄岚世界2013 beta版");
        // If the box is not found, seen stays empty and the expectations below fail.
        if (box == nullptr) return;
        seen.caption = TextOf(box);
        seen.terms = TextOf(GetDlgItem(box, 1165));
        seen.home = TextOf(GetDlgItem(box, 1166));
        // dynamic_cast gives null for a control that is not a CSkinHyperLink, and its URL then
        // stays empty.
        auto* home = dynamic_cast<CSkinHyperLink*>(CWnd::FromHandle(GetDlgItem(box, 1166)));
        auto* terms = dynamic_cast<CSkinHyperLink*>(CWnd::FromHandle(GetDlgItem(box, 1167)));
        if (home != nullptr) seen.homeUrl = home->GetHyperLinkUrl();
        if (terms != nullptr) seen.termsUrl = terms->GetHyperLinkUrl();
        RECT rect;
        GetWindowRect(box, &rect);
        seen.width = rect.right - rect.left;
        // Feedback does nothing; OK ends the box.
        SendMessageA(box, WM_COMMAND, MAKEWPARAM(1164, BN_CLICKED), LPARAM(GetDlgItem(box, 1164)));
        SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(box, IDOK)));
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(inspect.Fired());
    EXPECT_EQ(seen.caption, "关于澄岚世界2013 beta版");
    EXPECT_EQ(seen.terms, "用户协议");
    EXPECT_EQ(seen.home, kPortalAddress);
    EXPECT_EQ(seen.homeUrl, kPortalAddress);
    EXPECT_EQ(seen.termsUrl, std::string(kPortalAddress) + "/passport/business/tiaokuan.aspx");
    EXPECT_GT(seen.width, 300);
}

}  // namespace
