// The shell's Windows glue: the options in the registry profile, INI files
// shared with the system's profile functions, the boss key, the clipboard,
// the list model on a real tree control, the word filter and the staged
// data files read through the global units.
#include "ChatContainerDouble.h"
#include "ChatElementContainerHelper.h"
#include "GlobalAttemper.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "IniFile.h"
#include "ListInside.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "RegistryOptionStore.h"
#include "ShellFiles.h"
#include "TempFolder.h"
#include "TreeWindow.h"
#include "WinApp.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <array>
#include <fstream>

namespace {

// This is where CWinApp's profile lands for app "gamehub" under registry key "Taloria". The
// fixture deletes the whole tree before and after each test, so nothing from an earlier run is
// read and nothing is left behind.
constexpr const char* kOptionsKey = "Software\\Taloria\\gamehub";

// A skin tint that accepts every call and changes nothing, so the skin colour can be saved and
// loaded without a skin.
class CNoTint : public ISkinTint {
public:
    bool SetColorRange(int, int, int, int, int, int) override { return true; }
    void SetColorHSL(int, int, int) override {}
};

struct RegistryOptions : ::testing::Test {
    CWinApp app{"gamehub"};
    CNoTint tint;
    tagLogonUserData user{};

    void SetUp() override
    {
        // Set before any store is built, so profile reads and writes go under kOptionsKey.
        app.SetRegistryKey("Taloria");
        RegDeleteTreeA(HKEY_CURRENT_USER, kOptionsKey);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kOptionsKey); }

    // Writes a value of any registry type straight into a section, past the option store, to plant
    // values the store never wrote; the ASSERT ends only this helper, not the test.
    void PutRaw(const char* section, const char* name, DWORD type, const void* data, DWORD size)
    {
        HKEY key;
        std::string path = std::string(kOptionsKey) + "\\" + section;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
    // Reports the type a value was stored with; type starts at 0 for when nothing is found.
    DWORD TypeOf(const char* section, const char* name)
    {
        DWORD type = 0;
        std::string path = std::string(kOptionsKey) + "\\" + section;
        RegGetValueA(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_ANY, &type, nullptr, nullptr);
        return type;
    }
};

// Numbers and flags must be stored as REG_DWORD, and the skin colour as one REG_SZ of three
// comma-joined numbers. A second CGlobalOption on the same store must load back what the first
// saved.
TEST_F(RegistryOptions, SettingsRoundTripThroughTheProfile)
{
    CRegistryOptionStore store(app);
    CGlobalOption saved;
    saved.Bind(&store, &tint, "C:\\nowhere", &user);
    saved.m_wBossHotKey = 0x0241;
    saved.m_bSaveWisper = false;
    saved.m_crMsgSysString = 0x123456;
    saved.SetSkinColor(-30, 12, -4);
    saved.SaveOption();
    EXPECT_EQ(TypeOf("GlobalOption", "BossHotKey"), DWORD(REG_DWORD));
    EXPECT_EQ(TypeOf("GlobalOption", "SaveWisper"), DWORD(REG_DWORD));
    EXPECT_EQ(TypeOf("SkinOption", "Color"), DWORD(REG_SZ));
    EXPECT_EQ(app.GetProfileString("SkinOption", "Color"), "-30,12,-4");

    CGlobalOption loaded;
    loaded.Bind(&store, &tint, "C:\\nowhere", &user);
    loaded.LoadOption();
    EXPECT_EQ(loaded.m_wBossHotKey, 0x0241);
    EXPECT_FALSE(loaded.m_bSaveWisper);
    EXPECT_EQ(loaded.m_crMsgSysString, 0x123456u);
    EXPECT_EQ(loaded.m_nSkinHue, -30);
    EXPECT_EQ(loaded.m_nSkinLightness, -4);
}

// Every planted value except AutoSit has a type the loader does not take, so those options get
// their missing-value results: 0x064C, which is 1612 or Ctrl+Alt+L, InviteMode 1, and zero skin
// values.
TEST_F(RegistryOptions, ValuesOfAnotherTypeReadAsMissing)
{
    const char text[] = "577";
    DWORD number = 5;
    BYTE binary[] = {1, 2, 3, 4};
    PutRaw("GlobalOption", "BossHotKey", REG_SZ, text, sizeof(text));
    PutRaw("GlobalOption", "InviteMode", REG_BINARY, binary, sizeof(binary));
    PutRaw("GlobalOption", "AutoSit", REG_DWORD, &number, sizeof(number));
    PutRaw("SkinOption", "Color", REG_DWORD, &number, sizeof(number));
    PutRaw("SkinOption", "Texture", REG_EXPAND_SZ, text, sizeof(text));
    CRegistryOptionStore store(app);
    CGlobalOption options;
    options.Bind(&store, &tint, "C:\\nowhere", &user);
    options.LoadOption();
    EXPECT_EQ(options.m_wBossHotKey, 0x064C);
    EXPECT_EQ(options.m_nInviteMode, 1);
    EXPECT_TRUE(options.m_bAutoSit);  // 5 is a flag that is set
    EXPECT_EQ(options.m_nSkinHue, 0);
    EXPECT_EQ(options.m_nTexture, 0);
}

// INI files that the system's profile functions wrote are read by ours, and
// ours by them.
TEST(SystemProfileFunctions, NumbersAreReadAlike)
{
    // Nineteen spellings written by WritePrivateProfileStringA, among them prefixes, signs,
    // overflow past 32 bits, quotes and blanks. For each one, CIniFile::GetInt with default 99
    // must return exactly what GetPrivateProfileIntA returns.
    TempFolder folder;
    std::string path = folder.File("numbers.ini");
    const char* values[] = {"42", "  -7", "+5", "0x1F", "0X1F", "0o17", "0b101", "12abc", "abc", "-0x10",
                            "4294967295", "4294967296", "1 2", "08", "-", "\"12\"", "'7'", "", " "};
    for (size_t i = 0; i < std::size(values); ++i)
        WritePrivateProfileStringA("Numbers", std::string("k").append(std::to_string(i)).c_str(), values[i],
                                   path.c_str());
    CIniFile ini;
    ASSERT_TRUE(ini.Load(path.c_str()));
    for (size_t i = 0; i < std::size(values); ++i) {
        std::string key = std::string("k").append(std::to_string(i));
        EXPECT_EQ(ini.GetInt("Numbers", key, 99), int(GetPrivateProfileIntA("Numbers", key.c_str(), 99, path.c_str())))
            << "[" << values[i] << "]";
    }
}

TEST(SystemProfileFunctions, OurFilesAndTheirsReadEachOther)
{
    TempFolder folder;
    std::string theirs = folder.File("theirs.ini");
    WritePrivateProfileStringA("ChatFormat", "FaceName", "黑体", theirs.c_str());
    WritePrivateProfileStringA("ChatFormat", "Height", "240", theirs.c_str());
    WritePrivateProfileStringA("Mine", "Keep", "me", theirs.c_str());
    WritePrivateProfileStringA("ChatFilter", "NormalChat", "1", theirs.c_str());
    CIniFile ini;
    ASSERT_TRUE(ini.Load(theirs.c_str()));
    // Section and key names match regardless of case.
    EXPECT_EQ(ini.GetString("chatformat", "facename", ""), "黑体");
    EXPECT_EQ(ini.GetInt("ChatFormat", "Height", 0), 240);

    ini.WriteString("ChatFormat", "FaceName", "宋体");
    ini.WriteInt("EnterLeave", "ShowMsg", 0);
    // Stored as a signed number; GetPrivateProfileIntA returns a UINT, so the same 32 bits read
    // back as 0xA0000000.
    ini.WriteInt("ChatFormat", "Mask", -1610612736);
    // After saving, the system's functions must see the changed value, the new EnterLeave section,
    // and the sections this test never touched, such as Mine and ChatFilter.
    ASSERT_TRUE(ini.Save(theirs.c_str()));
    char text[64];
    GetPrivateProfileStringA("ChatFormat", "FaceName", "", text, sizeof(text), theirs.c_str());
    EXPECT_STREQ(text, "宋体");
    GetPrivateProfileStringA("Mine", "Keep", "", text, sizeof(text), theirs.c_str());
    EXPECT_STREQ(text, "me");
    EXPECT_EQ(GetPrivateProfileIntA("EnterLeave", "ShowMsg", 9, theirs.c_str()), 0u);
    EXPECT_EQ(GetPrivateProfileIntA("ChatFormat", "Height", 9, theirs.c_str()), 240u);
    EXPECT_EQ(GetPrivateProfileIntA("ChatFormat", "Mask", 9, theirs.c_str()), 0xA0000000u);
    EXPECT_EQ(GetPrivateProfileIntA("ChatFilter", "NormalChat", 9, theirs.c_str()), 1u);
}

// A window of the test's own as the lobby's main window.
struct MainWindow : ::testing::Test {
    CWinApp app{"gamehub"};
    CWnd main;
    HWND other = nullptr;

    void SetUp() override
    {
        // A popup STATIC window subclassed by main becomes the application's main window, which
        // the tests below expect CGlobalUnits to use for hot keys and clipboard ownership; other
        // stands for another program's window.
        main.SubclassWindow(CreateWindowA("STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
        CWinApp::SetMainWnd(&main);
        other = CreateWindowA("STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        // Cleared first, so CWinApp never points at the destroyed window.
        CWinApp::SetMainWnd(nullptr);
        DestroyWindow(other);
        main.DestroyWindow();
    }
};

TEST_F(MainWindow, TheBossKeyIsRefusedWhileAnotherWindowHoldsTheChord)
{
    CGlobalUnits units;
    // Hot keys are system-wide: while other holds Ctrl+Alt+L, the same chord is refused for the
    // main window, yet a different chord is accepted.
    ASSERT_TRUE(RegisterHotKey(other, 7, MOD_CONTROL | MOD_ALT, 'L'));
    EXPECT_FALSE(units.RegisterHotKey(1325, 1612));  // Ctrl+Alt+L
    EXPECT_TRUE(units.RegisterHotKey(1326, 0x0641));  // Ctrl+Alt+A is free
    UnregisterHotKey(other, 7);
    EXPECT_TRUE(units.RegisterHotKey(1325, 1612));
    // The chord is the main window's now.
    EXPECT_FALSE(RegisterHotKey(other, 7, MOD_CONTROL | MOD_ALT, 'L'));
    // Released under the ids the units used on the main window, so the chords are free again.
    UnregisterHotKey(main.m_hWnd, 1325);
    UnregisterHotKey(main.m_hWnd, 1326);
}

TEST_F(MainWindow, TextGoesToTheClipboard)
{
    CGlobalUnits units;
    ASSERT_TRUE(units.CopyToClipboard("房间：斗地主一区"));
    ASSERT_TRUE(OpenClipboard(other));
    HANDLE data = GetClipboardData(CF_TEXT);
    std::string held = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : "";
    if (data != nullptr) GlobalUnlock(data);
    EXPECT_EQ(GetClipboardOwner(), main.m_hWnd);
    CloseClipboard();
    EXPECT_EQ(held, "房间：斗地主一区");

    // Not while another window holds the clipboard open.
    ASSERT_TRUE(OpenClipboard(other));
    // OpenClipboard fails while another window has the clipboard open, so the copy reports
    // failure; once it is closed, even an empty string copies.
    EXPECT_FALSE(units.CopyToClipboard("x"));
    CloseClipboard();
    EXPECT_TRUE(units.CopyToClipboard(""));
}

// A view of the list on a real tree control: nodes carry their item.
class CTreeSink : public IServerListSink {
public:
    explicit CTreeSink(HWND tree) : m_Tree(tree) {}
    ITreeWindow* GetTreeWindow() override { return &m_Tree; }
    // Resetting an item just removes its node, and an item with no node reports failure.
    bool ResetListItem(CListItem* item) override { return DeleteListItem(item); }
    bool DeleteListItem(CListItem* item) override
    {
        return item->GetTreeItem() != nullptr && m_Tree.DeleteNode(item->GetTreeItem());
    }
    bool ExpandListItem(CListItem* item, bool expand) override
    {
        return SendMessageA(m_Tree.GetSafeHwnd(), TVM_EXPAND, expand ? TVE_EXPAND : TVE_COLLAPSE,
                            LPARAM(item->GetTreeItem())) != 0;
    }
    bool UpdateListItem(CListItem*) override { return true; }
    bool InsertListItem(CListItem* item, bool) override
    {
        CListItem* parent = item->GetParentItem();
        // Kinds hang under the first inside item inserted, not under their type. Until one exists
        // m_pHall is null, and they go to the root.
        if (item->GetItemGenre() == ItemGenre_Kind) parent = m_pHall;  // kinds sit under the hall
        TVINSERTSTRUCTA insert{};
        insert.hParent = parent != nullptr ? parent->GetTreeItem() : TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        // The string only has to outlive the message, because the control copies the text on
        // insert.
        std::string text = GenreName(item);
        insert.item.pszText = text.data();
        // The node's lParam is the list item itself, so InfoOf can map a node back to its
        // CListItem.
        insert.item.lParam = LPARAM(item);
        item->SetTreeItem(reinterpret_cast<HTREEITEM>(SendMessageA(m_Tree.GetSafeHwnd(), TVM_INSERTITEMA, 0,
                                                                   LPARAM(&insert))));
        if (item->GetItemGenre() == ItemGenre_Inside && m_pHall == nullptr) m_pHall = item;
        return item->GetTreeItem() != nullptr;
    }

    CTreeWindow m_Tree;
    CListItem* m_pHall = nullptr;
};

struct NodeInfo {
    std::string text;
    int image;
    LPARAM item;
};

// Reads a node's text, image index and lParam in one TVM_GETITEMA; the text is cut to 127 bytes.
NodeInfo InfoOf(HWND tree, HTREEITEM node)
{
    char text[128] = "";
    TVITEMA item{};
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM;
    item.hItem = node;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(tree, TVM_GETITEMA, 0, LPARAM(&item));
    return {text, item.iImage, item.lParam};
}

HTREEITEM FirstChild(HWND tree, HTREEITEM node)
{
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(node)));
}

TEST(TreeControl, EmptyGamesGetTheirPlaceholderAndRoomsLeave)
{
    InitCommonControls();
    HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    HWND tree = CreateWindowA(WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, 0, 0, 200, 200, parent,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(tree, nullptr);
    {
        CTreeSink sink(tree);
        CServerListManager list;
        list.SetListSink(&sink);
        // One type, two kinds and two rooms of kind 10. With no inside item both kinds sit at the
        // root, so the tree holds five nodes.
        tagGameTypeItem type = TypeRecord(1);
        tagGameKindItem kinds[] = {KindRecord(10, 1), KindRecord(11, 1)};
        list.InsertTypeItems(&type, 1);
        list.InsertKindItems(kinds, 2);
        tagGameServerItem rooms[] = {RoomRecord(10, 1, 10, 1), RoomRecord(10, 2, 10, 1)};
        list.InsertServerItems(rooms, 2);
        EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 5);

        HTREEITEM empty = list.SearchKindItem(11, 1)->GetTreeItem();
        // Kind 11 has no rooms, so it gets one placeholder with image 13 and no list item; the
        // second call adds nothing.
        EXPECT_TRUE(list.EnsureKindChild(empty));
        EXPECT_TRUE(list.EnsureKindChild(empty));
        HTREEITEM placeholder = FirstChild(tree, empty);
        ASSERT_NE(placeholder, nullptr);
        NodeInfo info = InfoOf(tree, placeholder);
        EXPECT_EQ(info.text, "此游戏暂时未开放");
        EXPECT_EQ(info.image, 13);
        EXPECT_EQ(info.item, 0);
        EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(placeholder))),
                  nullptr);
        HTREEITEM full = list.SearchKindItem(10, 1)->GetTreeItem();
        // Kind 10 already has rooms, so the count stays six: five plus the placeholder.
        EXPECT_TRUE(list.EnsureKindChild(full));  // has its rooms: nothing added
        EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 6);

        CListServer* open = list.SearchServerItem(10, 1);
        // Deleting room 1 removes only its node, and room 2 stays kind 10's only child. The
        // CListServer fetched before the delete must still read its record.
        EXPECT_TRUE(list.DeleteServerItem(10, 1));
        EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 5);
        HTREEITEM left = FirstChild(tree, full);
        EXPECT_EQ(InfoOf(tree, left).item, LPARAM(list.SearchServerItem(10, 2)));
        EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(left))), nullptr);
        EXPECT_EQ(open->GetItemRecord()->wServerID, 1);  // still readable by its room

        // ResetList empties the control, placeholder included.
        list.ResetList();
        EXPECT_EQ(SendMessageA(tree, TVM_GETCOUNT, 0, 0), 0);
    }
    // The sink and the list leave their scope while the tree still exists.
    DestroyWindow(parent);
}

std::string StagedFolder()
{
    return std::string(GAMEHUB_TEST_DIST);
}

TEST(WordFilter, TheWordListMissingEmptyOrDamaged)
{
    TempFolder folder;
    std::string res = folder.File("res");
    struct Case {
        const char* what;
        const char* list;  // null: no file
        const char* text;
        const char* filtered;
    } cases[] = {
        {"missing", nullptr, "你这个笨蛋", "你这个笨蛋"},
        {"empty", "", "你这个笨蛋", "你这个笨蛋"},
        {"listed", "笨蛋\r\n外挂\r\n", "你这个笨蛋开外挂", "你这个****开****"},
        {"a damaged line", "\xFF\x81\r\n笨蛋", "你这个笨蛋", "你这个****"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty res folder and a new CGlobalAttemper, so no list carries
        // over from an earlier case.
        std::filesystem::remove_all(res);
        if (c.list != nullptr) {
            CreateFolders(res + "\\acute");
            std::ofstream(res + "\\acute\\acute.word", std::ios::binary) << c.list;
        }
        CGlobalAttemper attemper;
        // Loading succeeds even with the list missing or empty, and text then passes unchanged. An
        // unreadable line is skipped without losing the lines after it.
        EXPECT_TRUE(attemper.LoadWordFilter(res)) << c.what;
        char output[64];
        EXPECT_TRUE(attemper.ParseWord(c.text, output, sizeof(output))) << c.what;
        EXPECT_STREQ(output, c.filtered) << c.what;
    }
}

// The data files as the build stages them (GBK), read by the lobby's readers.
TEST(StagedData, TheShippedFilesAreReadable)
{
    CGlobalAttemper attemper;
    attemper.LoadWordFilter(StagedFolder() + "\\res");
    char output[64];
    attemper.ParseWord("别开外挂", output, sizeof(output));
    EXPECT_STREQ(output, "别开****");

    CIPLocator locator;
    ASSERT_TRUE(locator.OpenLocationFile((StagedFolder() + "\\citywry.dat").c_str()));
    char location[kLocationSize];
    struct Case {
        BYTE address[4];
        const char* place;
    } cases[] = {{{127, 0, 0, 1}, "本机地址"}, {{192, 168, 1, 20}, "局域网"}, {{58, 193, 1, 2}, "江苏省无锡市"},
                 {{113, 65, 0, 9}, "江苏省无锡市"}, {{60, 12, 3, 4}, "浙江省杭州市"}, {{8, 8, 8, 8}, ""}};
    for (const Case& c : cases) {
        DWORD address;
        std::memcpy(&address, c.address, 4);
        locator.GetLocation(address, location);
        EXPECT_STREQ(location, c.place) << int(c.address[0]);
    }

    TempFolder folder;
    CreateFolders(folder.File("config\\Default"));
    // The profile works on copies in a temporary config\Default, never on the staged files.
    for (const char* file : {"user.ini", "chat.xml"})
        CopyFileA((StagedFolder() + "\\config\\Default\\" + file).c_str(),
                  folder.File(std::string("config\\Default\\") + file).c_str(), FALSE);
    // The containers come from element.dll, as in the lobby.
    tagLogonUserData user{};
    CUserProfile profile(&CChatElementContainerHelper::Make);
    profile.Bind(folder.File(""), &user);
    ASSERT_NO_THROW(profile.CreateChatComponents());
    // Loading for 新玩家 must give the staged defaults: 宋体, no city display chosen, three chat
    // commands, two prefixes and prefix index -1.
    ASSERT_TRUE(profile.LoadUserProfile("新玩家"));
    EXPECT_STREQ(profile.m_ChatFormat.szFaceName, "宋体");
    EXPECT_EQ(user.cbCityDisplay, CITY_DISPLAY_NOT_CHOSEN);
    ASSERT_EQ(profile.GetChatCommandContainer()->GetElementCount(), 3);
    EXPECT_EQ(profile.GetChatCommandContainer()->GetElementAt(0)->strName, "问好");
    EXPECT_EQ(profile.GetChatCommandContainer()->GetElementAt(0)->strToOther, "%1向%2挥手问好。");
    ASSERT_EQ(profile.GetChatPrefixContainer()->GetElementCount(), 2);
    EXPECT_EQ(profile.GetChatPrefixContainer()->GetElementAt(1)->strToOther, "大家加油！");
    EXPECT_EQ(profile.m_nPrefixIndex, -1);
    tagChatElement again;
    again.strName = "问好";
    // AddElement refuses a command whose name is already present.
    EXPECT_FALSE(profile.GetChatCommandContainer()->AddElement(&again));
}

TEST(GlobalUnits, FoldersPlacesAndTheirCut)
{
    CGlobalUnits units;
    CGlobalAttemper attemper;
    // The work directory must be the executable's folder, made current, with res below it. The
    // attemper passed in must then filter with the staged word list, as checked at the end.
    ASSERT_TRUE(units.InitDirectories(attemper));
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, sizeof(module));
    std::string folder(module, std::strrchr(module, '\\'));
    EXPECT_EQ(units.GetWorkDirectory(), folder);
    EXPECT_EQ(units.GetResDirectory(), folder + "\\res");
    char current[MAX_PATH];
    GetCurrentDirectoryA(sizeof(current), current);
    EXPECT_STREQ(current, folder.c_str());

    // The test's folder holds the staged citywry.dat and word list.
    DWORD wuxi;
    BYTE bytes[] = {58, 193, 1, 2};
    std::memcpy(&wuxi, bytes, 4);
    struct Case {
        size_t size;
        const char* shown;
    } cases[] = {{64, "江苏无锡"}, {8, "江苏无"}, {6, "江苏"}, {4, "江"}, {1, ""}};
    for (const Case& c : cases) {
        char buffer[64];
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_TRUE(units.GetIPLocation(wuxi, buffer, c.size));
        EXPECT_STREQ(buffer, c.shown) << c.size;
    }
    char output[32];
    attemper.ParseWord("外挂", output, sizeof(output));
    EXPECT_STREQ(output, "****");
}

TEST(GlobalUnits, TheHomeEntriesAndTheFlaggedKindsAreExpanded)
{
    CGlobalUnits units;
    CRecordingSink sink;
    CServerListManager& list = units.GetServerListManager();
    list.SetListSink(&sink);
    // One inside item, a type and three kinds with different flags; events from these inserts are
    // dropped so only the expansion shows.
    tagGameInsideItem second{};
    list.InsertInsideItems(&second, 1);
    tagGameTypeItem type = TypeRecord(1);
    tagGameKindItem kinds[] = {KindRecord(10, 1, 0, KIND_FLAG_EXPAND), KindRecord(11, 1, 0, 0x0007),
                               KindRecord(12, 1, 0, 0x000C)};
    list.InsertTypeItems(&type, 1);
    list.InsertKindItems(kinds, 3);
    sink.m_Events.clear();
    EXPECT_TRUE(units.ExpandServerList());
    // Two inside expansions and two kind expansions are expected, so one of the three kinds stays
    // closed given its flags. No room exists, so none is found.
    EXPECT_EQ(sink.m_Events, (std::vector<std::string>{"expand inside", "expand inside", "expand kind", "expand kind"}));
    EXPECT_EQ(units.SearchServerItem(10, 1), nullptr);
    // Cleared while the sink, declared after units and so destroyed before it, still exists.
    list.ClearAllItems(false);
}

}  // namespace
