/*
 * Tests the Base64 helpers and CUserProfile, which keeps each account's user.ini and chat.xml
 * under config/users/<account>, copying missing files from config/Default. Before each test, the
 * fixture binds a profile to a temporary folder and a logon user record and creates its chat
 * containers through loader doubles. Tests write raw files with Put or Seed, call LoadUserProfile
 * or SaveUserProfile, and then check the profile fields, the user record, the containers or the
 * bytes on disk. The tests show that every load resets the profile to its defaults first, so
 * nothing from an earlier account or a failed load remains.
 */
#include "Base64.h"
#include "ChatContainerDouble.h"
#include "IniFile.h"
#include "Markup.h"
#include "ShellFiles.h"
#include "TempFolder.h"
#include "UserProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

// Every text, including multi-byte and high bytes, must decode back to itself after encoding.
TEST(Base64, RoundTripsAndStopRules)
{
    for (std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar", "欢迎%1光临", "\xFF\xFE\x81"})
        EXPECT_EQ(DecodeBase64Text(EncodeBase64(text)), text) << text;
    // Fixed results: six bytes give eight characters with no padding, and two bytes need one '='.
    EXPECT_EQ(EncodeBase64("foobar"), "Zm9vYmFy");
    EXPECT_EQ(EncodeBase64("fo"), "Zm8=");

    // Decoding stops early at '=', at a character outside the alphabet, and at a space or line
    // break, so "Zm9v=YmFy" gives "foo". An unpadded tail of two or three characters is still
    // decoded, while a lone final character is dropped.
    struct Case {
        const char* coded;
        std::string text;
    } cases[] = {
        {"Zm9v=YmFy", "foo"},   {"Zm9v!YmFy", "foo"}, {"Zm9vYg", "foob"},  {"Zm9vYmE", "fooba"},
        {"Zm9vY", "foo"},       {"AGJj", ""},         {"YQBi", "a"},       {"", ""},
        {"Zm9v YmFy", "foo"},   {"Zm9vYmFy\r\n", "foobar"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeBase64Text(c.coded), c.text) << c.coded;
}

// The containers are created in the constructor, so Commands and Prefixes can dereference them in
// any test.
struct ProfileFixture : ::testing::Test {
    TempFolder folder;
    tagLogonUserData user{};
    CUserProfile profile{ChatLoaderDoubles()};

    ProfileFixture()
    {
        profile.Bind(folder.File(""), &user);
        profile.CreateChatComponents();
    }
    // Joined by hand: an account folder's name is GBK, which the paths of
    // the standard library may take for another encoding.
    std::string Path(const std::string& relative) const { return JoinPath(folder.File(""), relative); }
    // The parent folder is everything before the last '/'; binary mode keeps CR LF and raw bytes
    // exactly as given.
    void Put(const std::string& relative, const std::string& bytes)
    {
        std::string path = Path(relative);
        CreateFolders(path.substr(0, path.rfind('/')));
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void Seed(const std::string& ini, const std::string& xml)
    {
        Put("config/Default/user.ini", ini);
        Put("config/Default/chat.xml", xml);
    }
    IChatElementContainer& Commands() { return *profile.GetChatCommandContainer(); }
    IChatElementContainer& Prefixes() { return *profile.GetChatPrefixContainer(); }
};

// A user.ini that covers every section the profile reads, with the key spellings the loader
// expects (LevaeMsg); the Mask value is written signed and must read back as 0xA0000000.
const char* const kAccountA =
    "[EnterLeave]\r\nShowMsg=0\r\nEnterMsg=5qyi6L+O\r\nLevaeMsg=c2VlIHlvdQ==\r\n"
    "[ChatFormat]\r\nFaceName=黑体\r\nHeight=240\r\nTextColor=255\r\nEffect=5\r\nMask=-1610612736\r\n"
    "[ChatLayout]\r\nLayoutMode=3\r\n[CityDisplay]\r\nEnable=1\r\n"
    "[GuestDisplay]\r\nEnable=0\r\nBackColor=1\r\nTextColor=2\r\n"
    "[ChatFilter]\r\nUserInout=1\r\nNotFriend=0\r\nNormalChat=1\r\nDetestUser=0\r\n";

// The loader accepts only a <Taloria> root; the "another root" case below fails to load.
std::string ChatXml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<Taloria>" + body + "</Taloria>";
}

// Two history entries and three commands. "wave" matches "Wave" without regard to letter case and
// is refused, and "Bow" has Default="7", which reads back as 1. The prefix list selects index 1.
const std::string kChatA = ChatXml(
    "<CommandHistory><Command>/踢</Command><Command>/hello</Command></CommandHistory>"
    "<ChatCommandList><Command Default=\"1\" Name=\"Wave\"><toOther>挥手 %s</toOther><toSelf>me</toSelf></Command>"
    "<Command Default=\"0\" Name=\"wave\"><toOther>dropped</toOther></Command>"
    "<Command Default=\"7\" Name=\"Bow\"/></ChatCommandList>"
    "<ChatPrefixList Index=\"1\"><Prefix Name=\"A\" Default=\"1\">5ZOI</Prefix>"
    "<Prefix Name=\"B\" Default=\"0\">Ym9v</Prefix></ChatPrefixList>");

TEST_F(ProfileFixture, AnAccountsFilesAreRead)
{
    // The defaults are empty, so every value checked comes from the account's own files.
    Seed("", ChatXml(""));
    Put("config/users/alice/user.ini", kAccountA);
    Put("config/users/alice/chat.xml", kChatA);
    ASSERT_TRUE(profile.LoadUserProfile("alice"));

    EXPECT_EQ(profile.m_nShowInOut, 0);
    EXPECT_EQ(profile.m_strEnterMsg, "\xE6\xAC\xA2\xE8\xBF\x8E");  // the bytes as coded, whatever they are
    EXPECT_EQ(profile.m_strLeaveMsg, "see you");
    EXPECT_STREQ(profile.m_ChatFormat.szFaceName, "黑体");
    EXPECT_EQ(profile.m_ChatFormat.yHeight, 240);
    EXPECT_EQ(profile.m_ChatFormat.crTextColor, 255u);
    EXPECT_EQ(profile.m_ChatFormat.dwEffects, 5u);
    EXPECT_EQ(profile.m_ChatFormat.dwMask, 0xA0000000u);
    EXPECT_EQ(profile.m_nLayoutMode, 3);
    // CityDisplay is stored in the bound user record, not in the profile.
    EXPECT_EQ(user.cbCityDisplay, 1);
    // [GuestDisplay] fills m_ListDisplay[1], with Enable going to dwShowFlag; m_ListDisplay[0] has
    // no section and keeps its default back colour.
    EXPECT_EQ(profile.m_ListDisplay[1].dwShowFlag, 0u);
    EXPECT_EQ(profile.m_ListDisplay[1].crBackColor, 1u);
    EXPECT_EQ(profile.m_ListDisplay[1].dwEnableFlag, 0u);  // never stored
    EXPECT_EQ(profile.m_ListDisplay[0].crBackColor, 0xFFA993u);
    EXPECT_EQ(profile.m_dwChatFilter, CHAT_FILTER_USER_INOUT | CHAT_FILTER_NORMAL_CHAT);

    EXPECT_EQ(profile.m_CommandHistory, (std::vector<std::string>{"/踢", "/hello"}));
    ASSERT_EQ(Commands().GetElementCount(), 2);  // "wave" is refused: "Wave" is there
    EXPECT_EQ(Commands().GetElementAt(0)->strToOther, "挥手 %s");
    EXPECT_EQ(Commands().GetElementAt(0)->strToSelf, "me");
    EXPECT_EQ(Commands().GetElementAt(1)->dwDefault, 1u);
    EXPECT_EQ(Commands().GetElementAt(1)->strToOther, "");
    EXPECT_EQ(profile.m_nPrefixIndex, 1);
    EXPECT_EQ(Prefixes().GetElementAt(0)->strToOther, "\xE5\x93\x88");
    // Index 1 selects the second prefix, whose Base64 text the test expects to decode to "boo".
    EXPECT_EQ(profile.GetCurrentPrefix(), "boo");
}

// Each case starts from an empty config and its own account name. The account folder is created
// even when the load fails, and a default is copied only over a missing file. With no default
// user.ini, neither file is copied, so the user.ini copy comes first and its failure stops the
// chat.xml copy.
TEST_F(ProfileFixture, SeedingFromTheDefaults)
{
    struct Case {
        const char* what;
        bool defaultIni, defaultXml, ownFolder, ownIni;
        bool loads, iniAfter, xmlAfter;
    } cases[] = {
        {"first logon", true, true, false, false, true, true, true},
        {"first logon without a default user.ini", false, true, false, false, false, false, false},
        {"first logon without a default chat.xml", true, false, false, false, false, true, false},
        {"a folder with user.ini only", true, true, true, true, true, true, true},
        {"a folder with user.ini only, no defaults", false, false, true, true, false, true, false},
        {"an empty folder", true, true, true, false, true, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string account = "seed" + std::to_string(n++);
        // Removes the defaults written by earlier cases.
        std::filesystem::remove_all(Path("config"));
        if (c.defaultIni) Put("config/Default/user.ini", "[ChatLayout]\r\nLayoutMode=7\r\n");
        if (c.defaultXml) Put("config/Default/chat.xml", kChatA);
        if (c.ownFolder) CreateFolders(Path("config/users/" + account));
        if (c.ownIni) Put("config/users/" + account + "/user.ini", "[ChatLayout]\r\nLayoutMode=4\r\n");
        EXPECT_EQ(profile.LoadUserProfile(account.c_str()), c.loads) << c.what;
        EXPECT_TRUE(IsFolder(Path("config/users/" + account))) << c.what;
        EXPECT_EQ(IsFile(Path("config/users/" + account + "/user.ini")), c.iniAfter) << c.what;
        EXPECT_EQ(IsFile(Path("config/users/" + account + "/chat.xml")), c.xmlAfter) << c.what;
        // The account's own file is never overwritten by the default.
        if (c.ownIni) {
            // The account's own LayoutMode 4 wins over the default's 7.
            EXPECT_EQ(profile.m_nLayoutMode, 4) << c.what;
        }
    }
}

// Loading Bob after Alice must show only defaults and Bob's values: no history, no containers,
// prefix index -1, and the default face and colours.
TEST_F(ProfileFixture, LoadingAnotherAccountStartsFromTheDefaults)
{
    Seed("", ChatXml(""));
    Put("config/users/alice/user.ini", kAccountA);
    Put("config/users/alice/chat.xml", kChatA);
    Put("config/users/bob/user.ini", "[ChatFilter]\r\nNormalChat=0\r\n");
    Put("config/users/bob/chat.xml", ChatXml(""));  // no sections at all
    ASSERT_TRUE(profile.LoadUserProfile("alice"));
    ASSERT_EQ(Commands().GetElementCount(), 2);

    ASSERT_TRUE(profile.LoadUserProfile("bob"));
    EXPECT_EQ(profile.m_dwChatFilter & CHAT_FILTER_NORMAL_CHAT, 0u);
    EXPECT_TRUE(profile.m_CommandHistory.empty());
    EXPECT_EQ(Commands().GetElementCount(), 0);
    EXPECT_EQ(Prefixes().GetElementCount(), 0);
    EXPECT_EQ(profile.m_nPrefixIndex, -1);
    EXPECT_EQ(profile.m_strEnterMsg, "");
    EXPECT_STREQ(profile.m_ChatFormat.szFaceName, "宋体");
    EXPECT_EQ(profile.m_ListDisplay[1].crBackColor, 0xFFFFBFu);

    // Bob's save writes nothing of Alice's.
    ASSERT_TRUE(profile.SaveUserProfile("bob"));
    std::string xml = TempFolder::Read(Path("config/users/bob/chat.xml"));
    std::string ini = TempFolder::Read(Path("config/users/bob/user.ini"));
    EXPECT_EQ(xml.find("Wave"), std::string::npos);
    EXPECT_EQ(xml.find("hello"), std::string::npos);
    EXPECT_EQ(ini.find("黑体"), std::string::npos);

    // A load that fails (Carol's chat.xml is damaged) leaves no trace of Bob either.
    profile.AddCommandHistory("/bob");
    Put("config/users/carol/user.ini", "");
    Put("config/users/carol/chat.xml", "<Taloria><unclosed>");
    EXPECT_FALSE(profile.LoadUserProfile("carol"));
    EXPECT_TRUE(profile.m_CommandHistory.empty());
}

// A load keeps only the first ten entries (c0 to c9). AddCommandHistory puts the entry at the
// front, drops the oldest from the back and returns the size. Re-adding an entry that matches one
// already there without regard to letter case moves it to the front in its new spelling, and the
// old spelling is removed.
TEST_F(ProfileFixture, TheHistoryKeepsTenEntries)
{
    std::string body = "<CommandHistory>";
    for (int i = 0; i < 12; ++i) body.append("<Command>c").append(std::to_string(i)).append("</Command>");
    Seed("", ChatXml(body + "</CommandHistory>"));
    ASSERT_TRUE(profile.LoadUserProfile("many"));
    ASSERT_EQ(profile.m_CommandHistory.size(), 10u);
    EXPECT_EQ(profile.m_CommandHistory.back(), "c9");

    EXPECT_EQ(profile.AddCommandHistory("new"), 10);
    EXPECT_EQ(profile.m_CommandHistory.front(), "new");
    EXPECT_EQ(profile.m_CommandHistory.back(), "c8");
    EXPECT_EQ(profile.AddCommandHistory("C5"), 10);  // moves to the front in its new letter case
    EXPECT_EQ(profile.m_CommandHistory[0], "C5");
    EXPECT_EQ(profile.m_CommandHistory[1], "new");
    EXPECT_EQ(std::count(profile.m_CommandHistory.begin(), profile.m_CommandHistory.end(), "c5"), 0);
}

// Dot-dot, path separators, a drive colon, a device name, a trailing dot, an empty name and a
// wildcard are all refused. Each load still resets the profile to its defaults (empty history,
// ShowInOut 1), and each save fails.
TEST_F(ProfileFixture, AnAccountNameThatIsNoPlainNameBecomesNoFolder)
{
    Seed(kAccountA, kChatA);
    const char* names[] = {"..", "a\\..\\..\\x", "../x", "c:x", "con", "x.", "", "a*b"};
    for (const char* name : names) {
        profile.AddCommandHistory("kept?");
        EXPECT_FALSE(profile.LoadUserProfile(name)) << name;
        EXPECT_TRUE(profile.m_CommandHistory.empty()) << name;  // the defaults
        EXPECT_EQ(profile.m_nShowInOut, 1) << name;
        EXPECT_FALSE(profile.SaveUserProfile(name)) << name;
    }
    EXPECT_FALSE(profile.LoadUserProfile(nullptr));
    // The walk must find only the seeded defaults, so no refused name made a folder or file under
    // the root.
    std::filesystem::path root = std::filesystem::path(folder.File("")).parent_path();
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries.push_back(entry.path().lexically_relative(root).generic_string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"config", "config/Default", "config/Default/chat.xml",
                                                  "config/Default/user.ini"}));
}

// With no default user.ini and no default copy, missing, empty or damaged files give the defaults
// (ShowInOut 1, height 180, only the detest-user filter). Non-numeric text reads as 0, not as the
// default. Bad Base64 gives an empty message, and the rest of the file is still read.
TEST_F(ProfileFixture, UserIniMissingEmptyOrDamaged)
{
    struct Case {
        const char* what;
        const char* text;  // null: no user.ini and no default
        int showInOut;
        LONG height;
        DWORD filter;
    } cases[] = {
        {"missing", nullptr, 1, 180, CHAT_FILTER_DETEST_USER},
        {"empty", "", 1, 180, CHAT_FILTER_DETEST_USER},
        {"damaged", "\xFF\xFE\x00\x01[Enter", 1, 180, CHAT_FILTER_DETEST_USER},
        {"numbers that are no numbers", "[EnterLeave]\nShowMsg=yes\n[ChatFormat]\nHeight=0x\n", 0, 0,
         CHAT_FILTER_DETEST_USER},
        {"bad Base64", "[EnterLeave]\nEnterMsg=!!!\n[ChatFilter]\nDetestUser=0\n", 1, 180, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string account = "ini" + std::to_string(n++);
        Put("config/Default/chat.xml", ChatXml(""));
        std::filesystem::remove(Path("config/Default/user.ini"));
        CreateFolders(Path("config/users/" + account));
        if (c.text != nullptr) Put("config/users/" + account + "/user.ini", c.text);
        EXPECT_TRUE(profile.LoadUserProfile(account.c_str())) << c.what;
        EXPECT_EQ(profile.m_nShowInOut, c.showInOut) << c.what;
        EXPECT_EQ(profile.m_ChatFormat.yHeight, c.height) << c.what;
        EXPECT_EQ(profile.m_dwChatFilter, c.filter) << c.what;
        EXPECT_EQ(profile.m_strEnterMsg, "") << c.what;
        EXPECT_EQ(user.cbCityDisplay, CITY_DISPLAY_NOT_CHOSEN) << c.what;
    }
}

// Missing, blank, malformed and wrong-root files fail the load. GBK bytes under a UTF-8
// declaration still load one entry, and a prefix list without Index loads with index 0. The layout
// from user.ini applies even when the load fails, because user.ini is read first.
TEST_F(ProfileFixture, ChatXmlMissingEmptyOrDamaged)
{
    struct Case {
        const char* what;
        std::string text;  // empty: no chat.xml and no default
        bool loads;
        size_t history;
    } cases[] = {
        {"missing", "", false, 0},
        {"empty", " ", false, 0},
        {"malformed", "<Taloria><CommandHistory>", false, 0},
        {"another root", "<Other><CommandHistory><Command>x</Command></CommandHistory></Other>", false, 0},
        {"GBK under a UTF-8 declaration", ChatXml("<CommandHistory><Command>\xB0\xA1\xFF</Command></CommandHistory>"),
         true, 1},
        {"a prefix list without an index", ChatXml("<ChatPrefixList><Prefix Name=\"x\">eA==</Prefix></ChatPrefixList>"),
         true, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string account = "xml" + std::to_string(n++);
        std::filesystem::remove(Path("config/Default/chat.xml"));
        Put("config/Default/user.ini", "[ChatLayout]\nLayoutMode=5\n");
        CreateFolders(Path("config/users/" + account));
        if (!c.text.empty()) Put("config/users/" + account + "/chat.xml", c.text);
        EXPECT_EQ(profile.LoadUserProfile(account.c_str()), c.loads) << c.what;
        EXPECT_EQ(profile.m_nLayoutMode, 5) << c.what;  // user.ini is read before
        EXPECT_EQ(profile.m_CommandHistory.size(), c.history) << c.what;
    }
    // The state left by the last case: one prefix named "x", selected by the missing Index read as
    // 0.
    EXPECT_EQ(profile.m_CommandHistory.size(), 0u);
    EXPECT_EQ(profile.m_nPrefixIndex, 0);  // "Index" missing reads as 0
    EXPECT_EQ(profile.GetCurrentPrefix(), "x");
}

// The save keeps the unknown [Mine] section copied from the default and writes LevaeMsg as Base64.
// Names with <, & and quotes, and a face name inside quotes, must come back unchanged when a
// second profile bound to another user record loads the same account.
TEST_F(ProfileFixture, ASaveReadsBackAndKeepsWhatItDoesNotKnow)
{
    Seed("[Mine]\r\nKeep=me\r\n", ChatXml(""));
    ASSERT_TRUE(profile.LoadUserProfile("玩家"));
    profile.m_strEnterMsg = "欢迎%1";
    profile.m_strLeaveMsg = "再见";
    profile.m_ChatFormat.yHeight = 300;
    // A face that the INI reader would take out of its quotes.
    std::strcpy(profile.m_ChatFormat.szFaceName, "\"宋体\"");
    profile.m_ChatFormat.dwMask = 0x80000001;
    profile.m_dwChatFilter = CHAT_FILTER_NOT_FRIEND;
    profile.m_ListDisplay[5].crTextColor = 0x010203;
    user.cbCityDisplay = 0;
    profile.AddCommandHistory("/第一");
    tagChatElement command;
    command.dwDefault = 1;
    command.strName = "挥手<&>";
    command.strToOther = "to \"other\"";
    Commands().AddElement(&command);
    tagChatElement prefix;
    prefix.strName = "p";
    prefix.strToOther = "前缀";
    Prefixes().AddElement(&prefix);
    profile.m_nPrefixIndex = 0;
    ASSERT_TRUE(profile.SaveUserProfile("玩家"));

    std::string ini = TempFolder::Read(Path("config/users/玩家/user.ini"));
    EXPECT_NE(ini.find("[Mine]\r\nKeep=me\r\n"), std::string::npos);
    EXPECT_NE(ini.find("LevaeMsg=" + EncodeBase64("再见")), std::string::npos);
    std::string xml = TempFolder::Read(Path("config/users/玩家/chat.xml"));
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>", 0), 0u);
    EXPECT_NE(xml.find("<Command Default=\"1\" Name="), std::string::npos);
    EXPECT_NE(xml.find("<ChatPrefixList Index=\"0\">"), std::string::npos);

    tagLogonUserData other{};
    CUserProfile again(ChatLoaderDoubles());
    again.Bind(folder.File(""), &other);
    again.CreateChatComponents();
    ASSERT_TRUE(again.LoadUserProfile("玩家"));
    EXPECT_EQ(again.m_strEnterMsg, "欢迎%1");
    EXPECT_EQ(again.m_strLeaveMsg, "再见");
    EXPECT_EQ(again.m_ChatFormat.yHeight, 300);
    EXPECT_STREQ(again.m_ChatFormat.szFaceName, "\"宋体\"");
    EXPECT_EQ(again.m_ChatFormat.dwMask, 0x80000001u);
    EXPECT_EQ(again.m_dwChatFilter, CHAT_FILTER_NOT_FRIEND);
    EXPECT_EQ(again.m_ListDisplay[5].crTextColor, 0x010203u);
    EXPECT_EQ(other.cbCityDisplay, 0);
    EXPECT_EQ(again.m_CommandHistory, (std::vector<std::string>{"/第一"}));
    ASSERT_EQ(again.GetChatCommandContainer()->GetElementCount(), 1);
    EXPECT_EQ(again.GetChatCommandContainer()->GetElementAt(0)->strName, "挥手<&>");
    EXPECT_EQ(again.GetChatCommandContainer()->GetElementAt(0)->strToOther, "to \"other\"");
    EXPECT_EQ(again.GetCurrentPrefix(), "前缀");
}

// In these cases, a message is hidden only when its kind is set in the mask and the relation
// matches: kind 8 only for a detested sender, kind 1 not for a friend. A null relation or a kind
// of 3 is never hidden.
TEST_F(ProfileFixture, FilterFontTagAndPrefix)
{
    BYTE none = 0, friendly = USER_RELATION_FRIEND, detested = USER_RELATION_DETEST;
    struct Case {
        DWORD mask;
        DWORD kind;
        const BYTE* relation;
        bool hidden;
    } cases[] = {
        {0x8, 8, &detested, true}, {0x8, 4, &detested, false}, {0x8, 8, &none, false},
        {0x4, 4, &friendly, true}, {0x1, 1, &none, true},      {0x1, 1, &friendly, false},
        {0x2, 2, &detested, true}, {0x3, 3, &none, false},     {0xF, 8, nullptr, false},
        {0x0, 4, &none, false},
    };
    for (const Case& c : cases) {
        profile.m_dwChatFilter = c.mask;
        EXPECT_EQ(profile.IsChatFiltered(c.relation, c.kind), c.hidden) << c.mask << " " << c.kind;
    }

    Seed("", ChatXml(""));
    ASSERT_TRUE(profile.LoadUserProfile("font"));
    // The size is the height divided by 20 (180 gives 9, 240 gives 12). The colour's low byte is
    // written first, so 0x0000FF appears as #ff0000, with underline written before bold.
    EXPECT_EQ(profile.GetChatFontTag(), "<f=宋体,s=9,c=#000000>");
    profile.m_ChatFormat.yHeight = 240;
    profile.m_ChatFormat.crTextColor = 0x0000FF;
    profile.m_ChatFormat.dwEffects = kChatBold | kChatUnderline;
    EXPECT_EQ(profile.GetChatFontTag(), "<f=宋体,s=12,c=#ff0000,u,b>");

    // The loaded chat.xml has no prefixes, so every index gives empty text.
    for (int index : {-1, 0, 1}) {
        profile.m_nPrefixIndex = index;
        EXPECT_EQ(profile.GetCurrentPrefix(), "") << index;
    }
}

// A profile with no loader throws the command container's text. When the first loader made
// succeeds and the second fails, the prefix container's text is thrown, and the command container
// is kept.
TEST(UserProfile, ContainersThatCannotBeMadeRaiseTheirText)
{
    CUserProfile none;
    EXPECT_THROW(
        {
            try {
                none.CreateChatComponents();
            } catch (const char* text) {
                EXPECT_STREQ(text, "创建聊天命令组件失败!");
                throw;
            }
        },
        const char*);

    int made = 0;
    CUserProfile secondFails([&]() -> std::unique_ptr<IChatContainerLoader> {
        return std::make_unique<CChatLoaderDouble>(made++ == 0);
    });
    try {
        secondFails.CreateChatComponents();
        ADD_FAILURE() << "no text raised";
    } catch (const char* text) {
        EXPECT_STREQ(text, "创建聊天前缀组件失败!");
    }
    EXPECT_NE(secondFails.GetChatCommandContainer(), nullptr);
}

}  // namespace
