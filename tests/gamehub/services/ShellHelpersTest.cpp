/*
 * Tests the shell's standalone helpers on fixed inputs: which names are plain file names, and
 * which program names belong to the lobby itself. It also covers GBK text that is copied,
 * searched, compared and formatted without splitting a double-byte character, portal links and
 * frame-button addresses, the download request built for a game client, and hot-key codes split
 * into key and modifiers. Most tests are tables of cases checked in a loop, with each case
 * streamed into the failure message.
 */
#include "BoundedText.h"
#include "ClientProgramName.h"
#include "PlainName.h"
#include "PortalAddress.h"
#include "ShellHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Reserved device names are refused with any extension, and with spaces before it, as "Nul .log"
// shows, but only the exact names: COM0, COM10, LPT and CONSOLE pass. Trailing dots or spaces,
// separators, wildcards, control bytes and an embedded NUL are refused.
TEST(ShellHelpers, PlainNames)
{
    struct Case {
        std::string name;
        bool plain;
    } cases[] = {
        {"player", true},        {"玩家一号", true},     {"a.b", true},           {".hidden", true},
        {"", false},             {".", false},           {"..", false},           {"a\\b", false},
        {"a/b", false},          {"c:x", false},         {"a*", false},           {"a?", false},
        {"\"a\"", false},        {"<a>", false},         {"a|b", false},          {"a\tb", false},
        {"a\x7f", false},        {"name.", false},       {"name ", false},        {"CON", false},
        {"con.txt", false},      {"Nul .log", false},    {"COM1", false},         {"lpt9.dat", false},
        {"CONIN$", false},       {"COM10", true},        {"CONSOLE", true},       {"LPT", true},
        {"COM0", true},          {"lpt0.txt", true},
        // 偽 (0x82 0x5C) and 噡 (0x87 0x7C): trail bytes equal to '\' and '|' belong to their character.
        {"\x82\x5C\x87\x7C", true},
        // A lead byte without its trail.
        {"ab\x82", false},       {"\x82\x30", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainName(c.name), c.plain) << c.name;
}

// The lobby's own programs share the games' folder: a server record that
// names one of them names no game client, and no game folder either.
TEST(ShellHelpers, TheLobbysOwnProgramsAreNoGameClients)
{
    // Matching ignores case and also catches the short form UNINST~1.EXE; only the exact name
    // ending in ".exe" counts, so gamehub2.exe and update.exe.exe stay game clients.
    const std::pair<const char*, bool> cases[] = {
        {"gamehub.exe", false},   {"GameHub.EXE", false},  {"update.exe", false},    {"UPDATE.exe", false},
        {"uninstall.exe", false}, {"UNINST~1.EXE", false}, {"uninst~1.exe", false},  {"setupkit.exe", false},
        {"SetupKit.Exe", false},  {"welcome.exe", false},  {"WELCOME.EXE", false},
        // Without ".exe" no name is a program at all.
        {"gamehub", false},       {"update", false},
        // Other names, near ones among them, stay games.
        {"ddz.exe", true},        {"gamehub2.exe", true},  {"update.exe.exe", true}, {"myupdate.exe", true},
        {"a~b.exe", true},        {"斗地主.exe", true},
    };
    for (auto [name, client] : cases) {
        EXPECT_EQ(IsClientProgramName(name), client) << name;
        // GameFolderOf must be empty for exactly the names that are not clients, so the two
        // helpers agree.
        EXPECT_EQ(GameFolderOf(name).empty(), !client) << name;
    }
}

TEST(ShellHelpers, GbkTextIsCutAndSearchedByCharacter)
{
    char field[6];
    CopyGbkText(field, sizeof(field), "江苏省");  // 6 bytes: two characters fit with the NUL
    EXPECT_STREQ(field, "江苏");
    CopyGbkText(field, sizeof(field), "ab江苏");
    EXPECT_STREQ(field, "ab江");
    // A size of 1 leaves room only for the NUL.
    CopyGbkText(field, 1, "abc");
    EXPECT_STREQ(field, "");

    EXPECT_EQ(FindGbkText("笆、", "省"), std::string_view::npos);
    // The offset is in bytes: 省 follows two two-byte characters, so it is found at 4.
    EXPECT_EQ(FindGbkText("江苏省", "省"), 4u);
    EXPECT_TRUE(gbk::EqualNoCase("Hello玩家", "hELLO玩家"));
    // 0x81 0x61 and 0x81 0x41 are two characters whose trails are 'a' and 'A'.
    EXPECT_FALSE(gbk::EqualNoCase("\x81\x61", "\x81\x41"));
}

TEST(ShellHelpers, FormatTextStaysInItsBufferAndCutsBetweenCharacters)
{
    // 200 two-byte characters make 400 bytes, more than FormatText keeps.
    std::string long200 = Repeat("江", 200);  // 400 bytes
    const char* text = FormatText("%s", long200.c_str());
    EXPECT_EQ(std::strlen(text), 258u);  // 129 characters; the 130th would need byte 259
    EXPECT_EQ(std::string(text), Repeat("江", 129));

    // With a one-byte prefix the text is 259 bytes, which still holds 129 characters but not a
    // 130th.
    text = FormatText("a%s", long200.c_str());
    EXPECT_EQ(std::string(text), std::string("a").append(Repeat("江", 129)));
    // The buffer is cleared and reused.
    EXPECT_STREQ(FormatText("%d-%s", 7, "x"), "7-x");
    // Every call returns the same buffer, so a pointer kept from an earlier call now shows the
    // latest text.
    EXPECT_EQ(FormatText("%s", "y"), text);
}

TEST(ShellHelpers, PortalLinks)
{
    const char* format = "http://127.0.0.1/synlogin.aspx?uid=%ld&token=%s&tourl=%s";
    // With a uid of 0 the target comes back as it is, without the sign-on wrapper.
    EXPECT_EQ(FormatPortalLink(format, 0, "token", "http://127.0.0.1/shop"), "http://127.0.0.1/shop");
    EXPECT_EQ(FormatPortalLink(format, 42, "0123abcd", "http://127.0.0.1/shop"),
              "http://127.0.0.1/synlogin.aspx?uid=42&token=0123abcd&tourl=http://127.0.0.1/shop");
    std::string page = "http://127.0.0.1/" + Repeat("页", 300);
    std::string link = FormatPortalLink(format, 42, "t", page.c_str());
    // A target of 300 two-byte characters overflows the link, which is cut to at most 511 bytes on
    // a character boundary, keeping the format's start.
    EXPECT_LE(link.size(), 511u);
    EXPECT_EQ(gbk::CutLength(link, link.size()), link.size());  // no half character at the end
    EXPECT_EQ(link.compare(0, 30, std::string(format).substr(0, 30)), 0);
}

TEST(ShellHelpers, TheFramesPortalButtons)
{
    const std::string portal = kPortalAddress;
    const std::string sso = portal + "/synlogin.aspx?uid=42&token=0123abcd&tourl=";
    const struct {
        unsigned id;
        std::string loggedOff, loggedOn;
    } cases[] = {
        {1003, portal + "/", sso + portal + "/"},
        {1004, portal + "/jianghu", sso + portal + "/jianghu"},
        {1005, kForumAddress, sso + kForumAddress},
        {1006, portal + "/shop", sso + portal + "/shop"},
        {1007, portal + "/show", sso + portal + "/show"},
        // The payment page is always opened plainly.
        {1008, portal + "/passport/payment/payindex.aspx", portal + "/passport/payment/payindex.aspx"},
        {1002, "", ""},
        {1009, "", ""},
    };
    // A uid of 0 gives the plain address, and 42 wraps it in the sign-on link, except for the
    // payment page; ids 1002 and 1009 give nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(PortalButtonAddress(c.id, 0, "0123abcd"), c.loggedOff) << c.id;
        EXPECT_EQ(PortalButtonAddress(c.id, 42, "0123abcd"), c.loggedOn) << c.id;
    }
}

TEST(ShellHelpers, TheDownloadRequestOfAGameClient)
{
    tagDownloadRequest request;
    ASSERT_TRUE(BuildDownloadRequest("ddz.exe", "斗地主", 201, 0x04030201, "C:\\Games\\Taloria", kPortalAddress,
                                     request));
    tagDownloadRequest expected;
    std::memset(&expected, 0, sizeof(expected));
    std::strcpy(expected.szFileName, "ddz1.2.3.4.exe");
    std::strcpy(expected.szTitle, "斗地主");
    std::strcpy(expected.szTargetFolder, "C:\\Games\\Taloria\\Download");
    std::strcpy(expected.szAddress, "http://127.0.0.1/dl/router.aspx?KindID=201");
    EXPECT_EQ(std::memcmp(&request, &expected, sizeof(request)), 0);

    // What follows the first ".exe" goes too.
    ASSERT_TRUE(BuildDownloadRequest("a.exe.exe", "", 1, 0, "C:", kPortalAddress, request));
    EXPECT_STREQ(request.szFileName, "a0.0.0.0.exe");

    std::string tooLongFolder(256, 'f');
    // Every refusal must still clear szFileName, which is why the struct is first filled with 'x'.
    const char* refused[] = {"ddz",          "ddz.EXE",  "..\\ddz.exe", "sub/ddz.exe",  "c:ddz.exe",   "con.exe",
                             "ddz.exe ",     "",         "gamehub.exe", "update.exe",   "uninstall.exe",
                             "setupkit.exe", "welcome.exe", "UNINST~1.exe"};
    for (const char* name : refused) {
        std::memset(&request, 'x', sizeof(request));
        EXPECT_FALSE(BuildDownloadRequest(name, "t", 1, 0, "C:\\G", kPortalAddress, request)) << name;
        EXPECT_EQ(request.szFileName[0], '\0') << name;
    }
    EXPECT_FALSE(BuildDownloadRequest("ddz.exe", "t", 1, 0, tooLongFolder, kPortalAddress, request));
}

TEST(ShellHelpers, HotKeyChords)
{
    struct Case {
        WORD code;
        UINT key;
        UINT modifiers;
    } cases[] = {
        {1612, 0x4C, 2 | 1},  // Ctrl+Alt+L
        {0x014C, 0x4C, 4},    // Shift
        {0x0241, 0x41, 2},    // Ctrl
        {0x0741, 0x41, 7},
        {0x0000, 0, 0},
    };
    // The low byte is the virtual key and the high byte is remapped to modifiers: 1612 is 0x064C,
    // key 0x4C, and high byte 6 gives 2|1; 1 gives 4, 2 gives 2, and 7 gives 7.
    for (const Case& c : cases) {
        tagHotKeyChord chord = HotKeyChordFromCode(c.code);
        EXPECT_EQ(chord.nVirtualKey, c.key) << c.code;
        EXPECT_EQ(chord.nModifiers, c.modifiers) << c.code;
    }
}

}  // namespace
