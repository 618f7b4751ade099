/*
 * Tests the global options object against an in-memory option store, a tint that records what it
 * is given, a temporary folder and a logon user record. Each test binds a fresh CGlobalOption to
 * these, calls LoadOption or SaveOption, and then checks the option fields, the store's entries or
 * the tint's recorded range and colour. Per-kind game options and per-room server options come
 * from the same object and are cached until a save. Several tests run a table of cases, giving
 * each case a fresh store so that no value carries over between cases.
 */
#include "ChatContainerDouble.h"
#include "GameOption.h"
#include "GlobalOption.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "MapOptionStore.h"
#include "ServerOption.h"
#include "ShellFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Keeps the last range and colour passed in, so a test can compare them with what LoadOption
// should have applied. The colour starts at -1s, so the {0,0,0} expected after a load shows that
// SetColorHSL was called.
class CRecordingTint : public ISkinTint {
public:
    std::array<int, 6> m_Range{};
    std::array<int, 3> m_Color{-1, -1, -1};
    int m_nColorCalls = 0;

    // Always reports success, so the options code sees every range as accepted.
    bool SetColorRange(int hueMin, int hueMax, int satMin, int satMax, int lightMin, int lightMax) override
    {
        m_Range = {hueMin, hueMax, satMin, satMax, lightMin, lightMax};
        return true;
    }
    void SetColorHSL(int hue, int saturation, int lightness) override
    {
        m_Color = {hue, saturation, lightness};
        ++m_nColorCalls;
    }
};

// Each test gets a new folder, store, tint and user record; the user record is zero-filled, so
// dwUserID is 0 (nobody logged on) until a test sets it.
struct OptionsFixture : ::testing::Test {
    TempFolder folder;
    CMapOptionStore store;
    CRecordingTint tint;
    tagLogonUserData user{};

    // The folder root is the base path; binding several CGlobalOption objects to the same store
    // lets a second object load what the first one saved.
    void Bind(CGlobalOption& options) { options.Bind(&store, &tint, folder.File(""), &user); }
    // CreateFolders comes first because the file lives under config/.
    void WriteSkinIni(const std::string& text)
    {
        CreateFolders(folder.File("config"));
        folder.Write("config/skin.ini", text);
    }
};

// With an empty store, every field keeps its built-in default and LoadOption still applies the
// default tint range and a colour of 0,0,0.
TEST_F(OptionsFixture, DefaultsWithoutStoredSettings)
{
    CGlobalOption options;
    Bind(options);
    options.LoadOption();
    EXPECT_EQ(options.m_wBossHotKey, 0x064C);
    EXPECT_EQ(options.m_nAcountsRule, 2);
    EXPECT_EQ(options.m_cbFrontSameIP, 255);
    EXPECT_EQ(options.m_crMsgName, 0xC80000u);
    EXPECT_EQ(tint.m_Range, (std::array<int, 6>{-180, 180, -100, 100, -20, 20}));
    EXPECT_EQ(tint.m_Color, (std::array<int, 3>{0, 0, 0}));

    // A kind that has not been seen yet gets a new game option holding defaults.
    CListKind kind(nullptr, KindRecord(10, 1, 0, 0, "Dezi.exe"));
    CGameOption* game = options.GetGameOption(&kind);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->m_cbFleeRate, 50);
    EXPECT_TRUE(game->m_TableDisplay.bInviteFocus && game->m_TableDisplay.bSitdownFocus && game->m_TableDisplay.bSitdownReady);
    EXPECT_EQ(store.GetCount(), 0u);  // loading writes nothing
}

// Every field is set to a non-default value and saved, and then a second object bound to the same
// store must load each of them back.
TEST_F(OptionsFixture, EverySettingSurvivesASaveAndALoad)
{
    CGlobalOption saved;
    Bind(saved);
    saved.m_bExpandedList = false;
    saved.m_nAcountsRule = 7;
    saved.m_bLimitDetest = false;
    saved.m_bCheckSameIP = true;
    saved.m_cbFrontSameIP = 3;
    saved.m_bSaveWisper = false;
    saved.m_bShowInOutMessage = false;
    saved.m_bOnlyFriendMessage = true;
    saved.m_bHideDetestMessage = false;
    saved.m_bAutoSit = false;
    saved.m_wBossHotKey = 0x0241;
    saved.m_nInviteMode = 4;
    saved.m_crChatTX = 0x123456;
    saved.m_crMsgName = 1;
    saved.m_crMsgNormal = 2;
    saved.m_crMsgSysHead = 3;
    saved.m_crMsgSysString = 4;
    saved.m_crServerListTX = 5;
    saved.m_crServerListBK = 6;
    saved.SetSkinColor(10, -5, 3);
    saved.m_nTexture = 6;
    saved.SaveOption();
    // The skin colour is stored as comma-separated text, while AcountsRule is stored as a DWORD.
    EXPECT_EQ(std::get<std::string>(*store.Find("SkinOption", "Color")), "10,-5,3");
    EXPECT_EQ(std::get<DWORD>(*store.Find("GlobalOption", "AcountsRule")), 7u);
    EXPECT_NE(store.Find("GlobalOption", "SaveWisper"), nullptr);

    CGlobalOption loaded;
    Bind(loaded);
    loaded.LoadOption();
    EXPECT_FALSE(loaded.m_bExpandedList);
    EXPECT_EQ(loaded.m_nAcountsRule, 7);
    EXPECT_FALSE(loaded.m_bLimitDetest);
    EXPECT_TRUE(loaded.m_bCheckSameIP);
    EXPECT_EQ(loaded.m_cbFrontSameIP, 3);
    EXPECT_FALSE(loaded.m_bSaveWisper);
    EXPECT_FALSE(loaded.m_bShowInOutMessage);
    EXPECT_TRUE(loaded.m_bOnlyFriendMessage);
    EXPECT_FALSE(loaded.m_bHideDetestMessage);
    EXPECT_FALSE(loaded.m_bAutoSit);
    EXPECT_EQ(loaded.m_wBossHotKey, 0x0241);
    EXPECT_EQ(loaded.m_nInviteMode, 4);
    EXPECT_EQ(loaded.m_crChatTX, 0x123456u);
    // The six colours were saved as 1 to 6, so their sum must be 1+2+3+4+5+6 = 21.
    EXPECT_EQ(loaded.m_crMsgName + loaded.m_crMsgNormal + loaded.m_crMsgSysHead + loaded.m_crMsgSysString +
                  loaded.m_crServerListTX + loaded.m_crServerListBK,
              21u);
    EXPECT_EQ(loaded.m_nTexture, 6);
    // Loading also applies the saved skin colour to the tint.
    EXPECT_EQ(tint.m_Color, (std::array<int, 3>{10, -5, 3}));
}

// Each case stores one value under GlobalOption and checks how it converts: nonzero becomes true
// (7 gives 1), a byte field keeps its low byte (0x1FF gives 0xFF), a word field keeps its low 16
// bits, and a value of any other variant type leaves the default in place (0x064C, or 1 for
// InviteMode).
TEST_F(OptionsFixture, StoredValuesAreReadByTheSettingsType)
{
    struct Case {
        const char* key;
        CMapOptionStore::Value stored;
        std::function<int(const CGlobalOption&)> read;
        int expected;
    } cases[] = {
        {"LimitDetest", DWORD(7), [](const CGlobalOption& o) { return int(o.m_bLimitDetest); }, 1},
        {"CheckSameIP", DWORD(0), [](const CGlobalOption& o) { return int(o.m_bCheckSameIP); }, 0},
        {"FrontSameIP", DWORD(0x1FF), [](const CGlobalOption& o) { return int(o.m_cbFrontSameIP); }, 0xFF},
        {"BossHotKey", DWORD(0x1064C), [](const CGlobalOption& o) { return int(o.m_wBossHotKey); }, 0x064C},
        // A value of another type reads as missing.
        {"BossHotKey", std::string("577"), [](const CGlobalOption& o) { return int(o.m_wBossHotKey); }, 0x064C},
        {"InviteMode", CMapOptionStore::Other{1, 2}, [](const CGlobalOption& o) { return o.m_nInviteMode; }, 1},
        {"ChatTX", DWORD(0xFFFFFFFF), [](const CGlobalOption& o) { return int(o.m_crChatTX); }, -1},
    };
    // A new store for each case, so one case's key cannot affect the next; the tint is shared, and
    // each load overwrites it.
    for (Case& c : cases) {
        CMapOptionStore one;
        one.Put("GlobalOption", c.key, c.stored);
        CGlobalOption options;
        options.Bind(&one, &tint, folder.File(""), &user);
        options.LoadOption();
        EXPECT_EQ(c.read(options), c.expected) << c.key;
    }
}

// The colour text is split at commas: "7" gives 7,0,0, while a non-numeric field, empty text or a
// DWORD gives 0,0,0. Because the tint is shared, the 0,0,0 expected after 7,0,0 shows that a
// rejected text still applies zeros.
TEST_F(OptionsFixture, TheSkinColourText)
{
    struct Case {
        CMapOptionStore::Value stored;
        std::array<int, 3> applied;
    } cases[] = {
        {std::string("10,-5,3"), {10, -5, 3}},
        {std::string("7"), {7, 0, 0}},
        {std::string("x,1,2"), {0, 0, 0}},
        {std::string(""), {0, 0, 0}},
        {DWORD(5), {0, 0, 0}},  // not a text: missing
    };
    for (Case& c : cases) {
        CMapOptionStore one;
        one.Put("SkinOption", "Color", c.stored);
        CGlobalOption options;
        options.Bind(&one, &tint, folder.File(""), &user);
        options.LoadOption();
        EXPECT_EQ(tint.m_Color, c.applied);
    }
}

// The tint range is read only from [ColorRange] in config/skin.ini, never from the store;
// SaveOption then writes the range in effect to the store. In the partial case, Hmin=-90 is taken,
// Lmax=0x10 is read as hex 16, and the empty Smin keeps its default of -100.
TEST_F(OptionsFixture, TheRangesComeFromSkinIniOnly)
{
    struct Case {
        const char* what;
        const char* text;  // null: no file
        std::array<int, 6> range;
    } cases[] = {
        {"missing", nullptr, {-180, 180, -100, 100, -20, 20}},
        {"empty", "", {-180, 180, -100, 100, -20, 20}},
        {"damaged", "\x81\x00[ColorRange\nHmin=", {-180, 180, -100, 100, -20, 20}},
        {"partial", "[ColorRange]\r\nHmin=-90\r\nLmax=0x10\r\nSmin=\r\n", {-90, 180, -100, 100, -20, 16}},
        {"whole", "[ColorRange]\nHmin=-1\nHmax=2\nSmin=-3\nSmax=4\nLmin=-5\nLmax=6\n", {-1, 2, -3, 4, -5, 6}},
    };
    for (const Case& c : cases) {
        // Removed before each case so that a file written by an earlier case does not remain.
        std::filesystem::remove(folder.File("config/skin.ini"));
        if (c.text != nullptr) WriteSkinIni(c.text);
        CMapOptionStore one;
        one.WriteProfileInt("SkinOption", "Hmin", 55);  // saved by an earlier exit: never read back
        CGlobalOption options;
        options.Bind(&one, &tint, folder.File(""), &user);
        options.LoadOption();
        EXPECT_EQ(tint.m_Range, c.range) << c.what;
        options.SaveOption();
        // The stored Hmin of 55 is overwritten with the loaded range's first value, for example
        // -90 in the partial case.
        EXPECT_EQ(int(one.GetProfileInt("SkinOption", "Hmin", 0)), c.range[0]) << c.what;
    }
}

// Two kinds given the same record numbers but different module names share one game option, whose
// section name is the first kind's module name without ".exe". Server options are cached per room:
// asking again for room1 returns the same object, and room2 gets another.
TEST_F(OptionsFixture, GameAndRoomOptions)
{
    CGlobalOption options;
    Bind(options);
    CListKind dezi(nullptr, KindRecord(10, 1, 0, 0, "Dezi.exe"));
    CListKind sameGame(nullptr, KindRecord(10, 1, 0, 0, "Other.exe"));
    CGameOption* game = options.GetGameOption(&dezi);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(options.GetGameOption(&sameGame), game);  // one per kind id
    EXPECT_EQ(game->GetSectionName(), "Dezi");

    CListServer room1(&dezi, RoomRecord(10, 1, 10, 1)), room2(&dezi, RoomRecord(10, 2, 10, 1));
    CServerOption* first = options.GetServerOption(&room1);
    EXPECT_EQ(options.GetServerOption(&room1), first);
    EXPECT_NE(options.GetServerOption(&room2), first);
    EXPECT_FALSE(first->m_bPassword);
    EXPECT_STREQ(first->m_szPassword, "");

    game->m_lLessScore = -250;
    game->m_cbFleeRate = 20;
    game->m_bWithMember = true;
    game->m_TableDisplay.nTableDisplay = 2;
    // SaveOption writes and then drops every cached game and server option; LessScore is stored as
    // the text "-250".
    options.SaveOption();
    EXPECT_EQ(options.GetGameOptionCount(), 0);
    EXPECT_EQ(options.GetServerOptionCount(), 0);
    EXPECT_EQ(std::get<std::string>(*store.Find("Dezi", "LessScore")), "-250");

    // A game option made after the save is loaded fresh from the store, so it shows the values
    // that were saved.
    CGameOption* again = options.GetGameOption(&dezi);
    EXPECT_EQ(again->m_lLessScore, -250);
    EXPECT_EQ(again->m_cbFleeRate, 20);
    EXPECT_TRUE(again->m_bWithMember);
    EXPECT_EQ(again->m_TableDisplay.nTableDisplay, 2);
}

// Every value the options write, as text.
class CWrittenStore : public CMapOptionStore {
public:
    // Records each write as "section/key=value" before passing it on to the map store, so a test
    // can search all the text that was written.
    std::vector<std::string> m_Written;
    bool WriteProfileInt(const char* section, const char* key, int value) override
    {
        m_Written.push_back(std::string(section) + "/" + key + "=" + std::to_string(value));
        return CMapOptionStore::WriteProfileInt(section, key, value);
    }
    bool WriteProfileString(const char* section, const char* key, const char* value) override
    {
        m_Written.push_back(std::string(section) + "/" + key + "=" + value);
        return CMapOptionStore::WriteProfileString(section, key, value);
    }
};

// Two rooms with identical records share one option, while a room with the same server id under
// another kind gets its own, so a password set on one leaves the other empty.
TEST_F(OptionsFixture, ARoomsTablePasswordIsItsOwnAndStaysInMemory)
{
    CWrittenStore written;
    CGlobalOption options;
    options.Bind(&written, &tint, folder.File(""), &user);
    CListKind cards(nullptr, KindRecord(10, 1, 0, 0, "Cards.exe")), chess(nullptr, KindRecord(20, 1, 0, 0, "Chess.exe"));
    CListServer cardsRoom(&cards, RoomRecord(10, 1, 10, 1)), cardsAgain(&cards, RoomRecord(10, 1, 10, 1));
    CListServer chessRoom(&chess, RoomRecord(20, 1, 20, 1));  // the same server id, another game
    CServerOption* locked = options.GetServerOption(&cardsRoom);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(options.GetServerOption(&cardsAgain), locked);
    CServerOption* other = options.GetServerOption(&chessRoom);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, locked);
    locked->m_bPassword = true;
    std::strcpy(locked->m_szPassword, "s3cret-word");
    EXPECT_STREQ(other->m_szPassword, "");
    EXPECT_FALSE(other->m_bPassword);

    options.SaveOption();
    EXPECT_EQ(options.GetServerOptionCount(), 0);
    ASSERT_FALSE(written.m_Written.empty());
    // No written entry may hold the password text, nor a key containing "assword", which matches
    // both "Password" and "password".
    for (const std::string& value : written.m_Written) {
        EXPECT_EQ(value.find("s3cret"), std::string::npos) << value;
        EXPECT_EQ(value.find("assword"), std::string::npos) << value;
    }
    // The option made after the save starts with an empty password, so the password existed only
    // in memory.
    EXPECT_STREQ(options.GetServerOption(&cardsRoom)->m_szPassword, "");
}

// The option is built with placement new into a local buffer, so the buffer's bytes can still be
// read after the destructor has run.
TEST_F(OptionsFixture, ARoomsTablePasswordIsZeroedWhenItsOptionGoes)
{
    CListKind cards(nullptr, KindRecord(10, 1, 0, 0, "Cards.exe"));
    CListServer room(&cards, RoomRecord(10, 1, 10, 1));
    alignas(CServerOption) unsigned char storage[sizeof(CServerOption)];
    auto* option = new (storage) CServerOption(&room);
    std::strcpy(option->m_szPassword, "s3cret-word");
    // The password array's offset inside the object is taken before destruction; every byte in
    // that array must then be 0.
    const std::size_t at = std::size_t(reinterpret_cast<unsigned char*>(option->m_szPassword) - storage);
    option->~CServerOption();
    for (std::size_t i = 0; i < sizeof(option->m_szPassword); ++i) EXPECT_EQ(storage[at + i], 0) << i;
}

// The section comes from the module name with ".exe" removed. Names with a space, a backslash or
// non-ASCII bytes, with an empty stem, or empty altogether give an empty section.
TEST_F(OptionsFixture, GameSectionsComeOnlyFromPlainAsciiModuleNames)
{
    struct Case {
        std::string module;
        std::string section;
    } cases[] = {
        {"Dezi.exe", "Dezi"},        {"ddz.v2.exe", "ddz.v2"},  {"NoDot", "NoDot"},     {".exe", ""},
        {"a b.exe", ""},             {"..\\GlobalOption", ""},  {"斗地主.exe", ""},       {"", ""},
        {std::string("ok.exe\0\x01", 8), ""},  // every byte of the field counts
    };
    for (const Case& c : cases) {
        tagGameKindItem record = KindRecord(10, 1);
        // The field is zeroed so that only the case's bytes are in it; the 8-byte case puts a 0x01
        // after the terminator, which must still cause rejection.
        std::memset(record.szModuleName, 0, sizeof(record.szModuleName));
        std::memcpy(record.szModuleName, c.module.data(), c.module.size());
        CListKind kind(nullptr, record);
        CGameOption game(&kind);
        EXPECT_EQ(game.GetSectionName(), c.section) << c.module;
        CMapOptionStore one;
        // "12abc" is read by its leading digits as 12; with an empty section, the load leaves
        // LessScore at 0.
        one.WriteProfileString(c.section.c_str(), "LessScore", "12abc");
        game.LoadOption(one);
        EXPECT_EQ(game.m_lLessScore, c.section.empty() ? 0 : 12) << c.module;
        game.SaveOption(one);
        // With a section, the seeded entry and the keys the save writes total 12; with an empty
        // section nothing is written, so the count stays at the 1 seeded entry.
        EXPECT_EQ(one.GetCount(), c.section.empty() ? 1u : 12u) << c.module;
    }
}

// Defaults are seeded and the profile is loaded, which creates the account's user.ini; that file
// is then removed, so only a later save can recreate it.
TEST_F(OptionsFixture, TheProfileIsSavedOnlyForALoggedOnUser)
{
    CreateFolders(folder.File("config/Default"));
    folder.Write("config/Default/user.ini", "");
    folder.Write("config/Default/chat.xml", "<?xml version=\"1.0\"?><Taloria/>");
    CGlobalOption options(ChatLoaderDoubles());
    Bind(options);
    options.m_UserProfile.CreateChatComponents();
    std::strcpy(user.szAccount, "player");
    ASSERT_TRUE(options.LoadUserProfile());
    std::filesystem::remove(folder.File("config/users/player/user.ini"));

    // With dwUserID 0 the save skips the profile; after the id is set to 9, the file is written.
    options.SaveOption();  // user id 0: nobody is logged on
    EXPECT_FALSE(IsFile(folder.File("config/users/player/user.ini")));
    user.dwUserID = 9;
    options.SaveOption();
    EXPECT_TRUE(IsFile(folder.File("config/users/player/user.ini")));
}

}  // namespace
