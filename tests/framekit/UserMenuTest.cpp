// The user menu under Wine, headless, from framekit.dll and element.dll
// through the component loader, with a hidden owner: the panel's place,
// commands in the owner's queue, what chooses nothing, sub-levels on hover,
// every way of closing with the objects it leaves, the panel's buttons and
// sign strip, and its two pages through browsers of our own.
#include "FramekitInterface.h"
#include "ImageList.h"
#include "ModuleFolders.h"
#include "RoomUserRecord.h"
#include "ShowBrowser.h"
#include "SkinAttribute.h"
#include "SkinImage.h"
#include "SkinUi.h"
#include "TempldateHelper.h"
#include "WaitFor.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Test programs run side by side under one Wine server, and a window that
// another one shows takes the focus, which closes an open menu. This
// program's windows, focus and pointer live on a desktop of their own.
class CPrivateDesktop : public ::testing::Environment {
public:
    void SetUp() override
    {
        HDESK desktop = CreateDesktopA("framekit_usermenu_test", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        ASSERT_NE(desktop, nullptr);
        ASSERT_TRUE(SetThreadDesktop(desktop));
    }
};
::testing::Environment* const g_desktop = ::testing::AddGlobalTestEnvironment(new CPrivateDesktop);

constexpr const char* kLevelClass = "UserMenu_Class";
constexpr const char* kShowUrl = "http://portal.test/PlazaStart/UserShow.aspx?userid=%d&size=%d";
// HashKey("用户管理") in GBK: the sub-level's id and its hover timer's.
constexpr UINT kManageId = 0x796711DA;

// ---------------------------------------------------------------------------
// Browsers of our own: a child window with a page window inside, pages
// recorded, events played by the test.

struct tagFakeBrowsers {
    bool refuse = false;
    std::vector<class CFakeBrowser*> live;
    std::vector<std::string> disconnected;
};
tagFakeBrowsers g_fakes;

class CFakeBrowser : public IShowBrowser {
public:
    CFakeBrowser() { g_fakes.live.push_back(this); }
    ~CFakeBrowser() override
    {
        std::erase(g_fakes.live, this);
        if (m_window != nullptr) DestroyWindow(m_window);
    }
    bool CreateBrowser(HWND parent, const RECT& rect, UINT id, bool visible) override
    {
        if (g_fakes.refuse) return false;
        m_window = CreateWindowExA(0, "STATIC", "", WS_CHILD | (visible ? WS_VISIBLE : 0), rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, parent, HMENU(UINT_PTR(id)), nullptr, nullptr);
        m_page = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_window, nullptr, nullptr, nullptr);
        return m_window != nullptr;
    }
    HWND BrowserWindow() const override { return m_window; }
    bool OpenPage(const char* url) override
    {
        pages.push_back(url);
        return true;
    }
    DWORD Connect(IHtmlViewEvents* events) override
    {
        listener = events;
        return 7;
    }
    void Disconnect(DWORD cookie) override
    {
        g_fakes.disconnected.push_back(std::to_string(GetDlgCtrlID(m_window)) + ":" + std::to_string(cookie));
        listener = nullptr;
    }

    UINT Id() const { return UINT(GetDlgCtrlID(m_window)); }
    HWND m_window = nullptr, m_page = nullptr;
    IHtmlViewEvents* listener = nullptr;
    std::vector<std::string> pages;
};

IShowBrowser* MakeFakeBrowser()
{
    return new CFakeBrowser;
}

CFakeBrowser* FakeBrowser(UINT id)
{
    for (CFakeBrowser* browser : g_fakes.live)
        if (browser->Id() == id) return browser;
    return nullptr;
}

// ---------------------------------------------------------------------------

BOOL CALLBACK CollectLevel(HWND hwnd, LPARAM found)
{
    char name[32] = "";
    GetClassNameA(hwnd, name, sizeof(name));
    if (lstrcmpA(name, kLevelClass) == 0) reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> MenuWindows()
{
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), CollectLevel, LPARAM(&found));
    return found;
}

RECT WindowRect(HWND hwnd)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

HWND FindChildOfClass(HWND parent, const char* className)
{
    return FindWindowExA(parent, nullptr, className, nullptr);
}

using LiveObjectsProc = void (*)(int*, int*);
using MakerSetter = ShowBrowserMaker (*)(ShowBrowserMaker);

class UserMenu : public ::testing::TestWithParam<const char*> {
protected:
    struct Menu : CTempldateHelper<IUserMenu> {
        explicit Menu(const char* library) : CTempldateHelper<IUserMenu>(IUserMenu::kId, INTERFACE_VERSION, library, "CreateUserMenu") {}
    };

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(InitSkinUi(SKINUI_LEVEL));
        s_res = ProgramFolder() + "\\..\\dist\\res";
        CSkinAttribute::SetResourceDirectory(s_res.c_str());
        ASSERT_TRUE(CWnd::RegisterWndClass("UserMenuTestOwner"));
        // Signs and member levels as the room's image lists hold them.
        ASSERT_TRUE(s_signs.Create(16, 16));
        for (int number = 1; number <= 6; ++number) {
            CSkinImage picture;
            ASSERT_TRUE(picture.LoadFromFile((s_res + "\\sign\\" + std::to_string(number) + ".png").c_str()));
            ASSERT_EQ(s_signs.Add(picture.GetBitmap(), CLR_NONE), number - 1);
        }
        CSkinImage levels;
        ASSERT_TRUE(levels.LoadFromFile((s_res + "\\room\\icon\\MemberLevel.png").c_str()));
        ASSERT_TRUE(s_levels.Create(17, 18));
        ASSERT_GE(s_levels.Add(levels.GetBitmap(), CLR_NONE), 0);
    }
    static void TearDownTestSuite()
    {
        s_signs.DeleteImageList();
        s_levels.DeleteImageList();
        UninitSkinUi();
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_menu.CreateInstance()) << m_menu.GetErrorDescribe();
        m_root = m_menu->GetRootItem();
        auto setter = reinterpret_cast<MakerSetter>(reinterpret_cast<void*>(GetProcAddress(m_menu.GetModule(), "SetShowBrowserMaker")));
        ASSERT_NE(setter, nullptr);
        setter(MakeFakeBrowser);
        g_fakes = {};
        ASSERT_TRUE(m_owner.CreateEx(0, "UserMenuTestOwner", "", WS_POPUP, 0, 0, 100, 100, nullptr));

        std::memset(&m_user, 0, sizeof(m_user));
        m_user.dwUserID = 10086;
        m_user.cbMemberLevel = 3;
        const DWORD props[] = {0x00010002, 0x00020005, 0x00010001, 0x00010004};  // signs 2, 1, 4
        std::memcpy(m_user.cbDataBlock, props, sizeof(props));
        for (tagSignInfo& sign : m_signItems) m_menu->AddSignItem(&sign);
        m_menu->SetShowUrl(kShowUrl);
        m_menu->SetUserData(&m_user);
        m_menu->SetSignImageList(&s_signs);
        m_menu->SetLevelImageList(&s_levels);
    }
    void TearDown() override
    {
        m_root->CloseMenu();
        auto setter = reinterpret_cast<MakerSetter>(reinterpret_cast<void*>(GetProcAddress(m_menu.GetModule(), "SetShowBrowserMaker")));
        if (setter != nullptr) setter(nullptr);
        m_menu.CloseInstance();
        m_owner.DestroyWindow();
    }

    // The room's entries: title, separator, a disabled, a ticked entry, the
    // manager sub-level (two entries and a separator), one more.
    void AppendEntries()
    {
        m_root->AppendItem(0, 1125, "拷贝用户名");
        m_root->AppendItem(USERMENU_SEPARATOR, 0, nullptr);
        m_root->AppendItem(USERMENU_DISABLED, 1136, "悄悄话");
        m_root->AppendItem(USERMENU_CHECKED, 1132, "朋友");
        IUserMenuItem* manage = m_root->AppendPopup("用户管理");
        manage->AppendItem(0, 1177, "发送警告信息...");
        manage->AppendItem(USERMENU_SEPARATOR, 0, nullptr);
        manage->AppendItem(0, 1179, "踢此用户下线...");
        m_root->AppendItem(0, 1175, "发布系统消息...");
    }
    // Client points of the panel's entries (x 200 to 457) and the sub-level's.
    static POINT PanelEntry(int index)
    {
        static const int middles[] = {3 + 11, 26 + 1, 28 + 11, 51 + 11, 74 + 11, 97 + 11};
        return {300, middles[index]};
    }
    static POINT SubEntry(int index)
    {
        static const int middles[] = {3 + 11, 26 + 1, 28 + 11};
        return {20, middles[index]};
    }

    HWND Open(int x = 100, int y = 120)
    {
        AppendEntries();
        EXPECT_TRUE(m_root->TrackPopupMenu(0, x, y, &m_owner));
        return Panel();
    }
    // The panel is the owner's; sub-levels belong to the level they open from.
    HWND Panel()
    {
        for (HWND hwnd : MenuWindows())
            if (GetWindow(hwnd, GW_OWNER) == m_owner.m_hWnd) return hwnd;
        return nullptr;
    }
    HWND SubLevel()
    {
        for (HWND hwnd : MenuWindows())
            if (GetWindow(hwnd, GW_OWNER) != m_owner.m_hWnd) return hwnd;
        return nullptr;
    }
    static void Send(HWND window, UINT msg, POINT at, WPARAM keys = 0) { SendMessageA(window, msg, keys, MAKELPARAM(at.x, at.y)); }
    static void Click(HWND window, POINT at, bool right = false)
    {
        Send(window, WM_MOUSEMOVE, at);
        Send(window, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, at);
        Send(window, right ? WM_RBUTTONUP : WM_LBUTTONUP, at);
    }
    // Opens the manager sub-level as a hover does: the pointer over its
    // head, then the head's timer.
    HWND OpenSubLevel(HWND panel)
    {
        POINT head = PanelEntry(4), screen = head;
        ClientToScreen(panel, &screen);
        SetCursorPos(screen.x, screen.y);
        Send(panel, WM_MOUSEMOVE, head);
        SendMessageA(panel, WM_TIMER, kManageId, 0);
        return SubLevel();
    }

    // Dispatches what is queued for the menu's windows, never the owner's,
    // until `done` holds or nothing is left for them.
    static void PumpMenu(const std::function<bool()>& done = [] { return false; })
    {
        for (int round = 0; round < 50 && !done(); ++round) {
            bool any = false;
            for (HWND hwnd : MenuWindows()) {
                MSG msg;
                while (PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE)) {
                    any = true;
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
            }
            if (!any && MenuWindows().empty()) break;
            if (!any) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
    // The owner's queued messages of one number, taken out.
    std::vector<MSG> OwnerQueue(UINT msg)
    {
        std::vector<MSG> found;
        MSG queued;
        while (PeekMessageA(&queued, m_owner.m_hWnd, msg, msg, PM_REMOVE)) found.push_back(queued);
        return found;
    }
    void LiveObjects(int& entries, int& levels)
    {
        auto probe = reinterpret_cast<LiveObjectsProc>(reinterpret_cast<void*>(GetProcAddress(m_menu.GetModule(), "UserMenuLiveObjects")));
        ASSERT_NE(probe, nullptr);
        probe(&entries, &levels);
    }
    // After the whole menu has closed: no window, no entry but the menu, no
    // level object but the panel's.
    void ExpectClosed(const char* path)
    {
        EXPECT_TRUE(MenuWindows().empty()) << path;
        EXPECT_EQ(m_root->GetItemCount(), 0) << path;
        int entries = -1, levels = -1;
        LiveObjects(entries, levels);
        EXPECT_EQ(entries, 1) << path;
        EXPECT_EQ(levels, 1) << path;
    }

    static inline std::string s_res;
    static inline CImageList s_signs, s_levels;

    Menu m_menu{GetParam()};
    IUserMenuItem* m_root = nullptr;
    CWnd m_owner;
    tagRoomUserRecord m_user;
    tagSignInfo m_signItems[4] = {{1, 1, "红旗", 0}, {2, 1, "星星", 0}, {3, 1, "爱心", 0}, {4, 1, "皇冠", 0}};
};

TEST_P(UserMenu, PanelStandsAtItsRectangleOwnedByTheOwner)
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        int x, y;
        RECT expected;
    } cases[] = {
        {100, 120, {100, 120, 560, 520}},
        {work.right - 100, 120, {work.right - 560, 120, work.right - 100, 520}},
        {100, work.bottom - 10, {100, work.bottom - 410, 560, work.bottom - 10}},
    };
    for (const Case& c : cases) {
        m_root->CloseMenu();
        HWND panel = Open(c.x, c.y);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(SameRect(WindowRect(panel), c.expected)) << c.x << "," << c.y;
        EXPECT_EQ(MenuWindows().size(), 1u);
        EXPECT_EQ(GetWindow(panel, GW_OWNER), m_owner.m_hWnd);
        EXPECT_EQ(GetWindowLongA(panel, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
        EXPECT_TRUE(IsWindowVisible(panel));
    }
    // Tracking again replaces the panel: one window. The old window's end
    // closed the root as every end of the panel does, so the room appends
    // its entries again before each showing.
    ASSERT_TRUE(m_root->TrackPopupMenu(0, 50, 60, &m_owner));
    ASSERT_EQ(MenuWindows().size(), 1u);
    EXPECT_EQ(WindowRect(Panel()).left, 50);
    EXPECT_EQ(m_root->GetItemCount(), 0);
}

TEST_P(UserMenu, ChoosingAnEnabledEntryPostsItsCommandAndEndsTheMenu)
{
    for (bool right : {false, true}) {
        m_root->CloseMenu();
        HWND panel = Open();
        Click(panel, PanelEntry(0), right);
        PumpMenu([&] { return !IsWindow(panel); });
        std::vector<MSG> commands = OwnerQueue(WM_COMMAND);
        ASSERT_EQ(commands.size(), 1u) << right;
        EXPECT_EQ(LOWORD(commands[0].wParam), 1125) << right;
        EXPECT_EQ(commands[0].lParam, 0) << right;
        ExpectClosed(right ? "right button" : "left button");
    }
    // From a sub-level: its command, through the panel.
    HWND panel = Open();
    HWND sub = OpenSubLevel(panel);
    ASSERT_NE(sub, nullptr);
    Click(sub, SubEntry(2));
    PumpMenu([&] { return !IsWindow(panel); });
    std::vector<MSG> commands = OwnerQueue(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(LOWORD(commands[0].wParam), 1179);
    ExpectClosed("sub-level entry");
}

TEST_P(UserMenu, EntriesThatChooseNothingKeepTheMenu)
{
    HWND panel = Open();
    // Disabled, separator, sub-level head; a press on one entry and the
    // release on another.
    for (int index : {2, 1, 4}) Click(panel, PanelEntry(index));
    Send(panel, WM_MOUSEMOVE, PanelEntry(0));
    Send(panel, WM_LBUTTONDOWN, PanelEntry(0));
    Send(panel, WM_LBUTTONUP, PanelEntry(3));
    PumpMenu();
    EXPECT_TRUE(OwnerQueue(WM_COMMAND).empty());
    EXPECT_TRUE(IsWindow(panel));
    EXPECT_EQ(m_root->GetItemCount(), 6);
    // Pressing the head opened its sub-level at once; its separator chooses nothing either.
    HWND sub = SubLevel();
    ASSERT_NE(sub, nullptr);
    Click(sub, SubEntry(1));
    PumpMenu();
    EXPECT_TRUE(OwnerQueue(WM_COMMAND).empty());
    EXPECT_EQ(MenuWindows().size(), 2u);
}

TEST_P(UserMenu, HoverOpensTheSubLevelBesideItsHeadAndClosesItWhenThePointerIsAway)
{
    HWND panel = Open();
    RECT panelRect = WindowRect(panel);
    // Over the head for less than the delay, then away: nothing opens.
    Send(panel, WM_MOUSEMOVE, PanelEntry(4));
    POINT away = PanelEntry(5);
    ClientToScreen(panel, &away);
    SetCursorPos(away.x, away.y);
    Send(panel, WM_MOUSEMOVE, PanelEntry(5));
    SendMessageA(panel, WM_TIMER, kManageId, 0);
    EXPECT_EQ(SubLevel(), nullptr);

    HWND sub = OpenSubLevel(panel);
    ASSERT_NE(sub, nullptr);
    // Beside the head: its top-right corner and 4 pixels; 3 entries with a
    // separator are 54 high, 35 wider than the widest text.
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, CSkinAttribute::m_DefaultFont.GetSafeHandle());
    int widest = 50;
    for (const char* text : {"发送警告信息...", "踢此用户下线..."}) {
        SIZE size{};
        GetTextExtentPoint32A(screen, text, int(strlen(text)), &size);
        widest = std::max(widest, int(size.cx));
    }
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    RECT expected{panelRect.left + 457 + 4, panelRect.top + 74, panelRect.left + 461 + widest + 35, panelRect.top + 74 + 54};
    EXPECT_TRUE(SameRect(WindowRect(sub), expected));
    EXPECT_EQ(GetWindow(sub, GW_OWNER), panel);

    // Away to another entry with the pointer inside the sub-level: it stays.
    Send(panel, WM_MOUSEMOVE, PanelEntry(5));
    POINT inside{expected.left + 10, expected.top + 10};
    SetCursorPos(inside.x, inside.y);
    SendMessageA(panel, WM_TIMER, kManageId, 0);
    EXPECT_TRUE(IsWindow(sub));
    // Back over the head and away again, the pointer outside: it goes.
    Send(panel, WM_MOUSEMOVE, PanelEntry(4));
    Send(panel, WM_MOUSEMOVE, PanelEntry(3));
    SetCursorPos(away.x, away.y);
    SendMessageA(panel, WM_TIMER, kManageId, 0);
    EXPECT_FALSE(IsWindow(sub));
    PumpMenu();  // nothing queued closes the rest
    EXPECT_TRUE(IsWindow(panel));
    EXPECT_EQ(m_root->GetItemCount(), 6);
}

// Every way the whole menu closes, from the panel and from a sub-level:
// the closing level is done with its handler before anything goes.
TEST_P(UserMenu, EveryWayOfClosingLeavesOnlyTheMenuAndThePanelObject)
{
    struct Case {
        const char* path;
        bool fromSubLevel;
        std::function<void(HWND level, CWnd& owner)> close;
        UINT command;
    } cases[] = {
        {"panel loses the focus", false, [](HWND level, CWnd& owner) { SendMessageA(level, WM_KILLFOCUS, WPARAM(owner.m_hWnd), 0); }, 0},
        {"sub-level loses the focus", true, [](HWND level, CWnd& owner) { SendMessageA(level, WM_KILLFOCUS, WPARAM(owner.m_hWnd), 0); }, 0},
        {"focus to no window", true, [](HWND level, CWnd&) { SendMessageA(level, WM_KILLFOCUS, 0, 0); }, 0},
        {"press outside the panel", false, [](HWND level, CWnd&) { Send(level, WM_LBUTTONDOWN, {470, 10}); }, 0},
        {"press outside a sub-level", true, [](HWND level, CWnd&) { Send(level, WM_RBUTTONDOWN, {-3, 5}); }, 0},
        {"entry of the panel", false, [](HWND level, CWnd&) { Click(level, PanelEntry(5)); }, 1175},
        {"entry of a sub-level", true, [](HWND level, CWnd&) { Click(level, SubEntry(0)); }, 1177},
    };
    for (const Case& c : cases) {
        m_root->CloseMenu();
        HWND panel = Open();
        HWND level = c.fromSubLevel ? OpenSubLevel(panel) : panel;
        ASSERT_NE(level, nullptr) << c.path;
        int entries = -1, levels = -1, entriesAfter = -1, levelsAfter = -1;
        LiveObjects(entries, levels);
        c.close(level, m_owner);
        // The handler has returned and nothing has gone yet: the close waits
        // in the queue.
        LiveObjects(entriesAfter, levelsAfter);
        EXPECT_TRUE(IsWindow(level)) << c.path;
        EXPECT_EQ(entriesAfter, entries) << c.path;
        EXPECT_EQ(levelsAfter, levels) << c.path;
        PumpMenu([&] { return !IsWindow(panel); });
        ExpectClosed(c.path);
        std::vector<MSG> commands = OwnerQueue(WM_COMMAND);
        EXPECT_EQ(commands.size(), c.command != 0 ? 1u : 0u) << c.path;
        if (!commands.empty()) {
            EXPECT_EQ(LOWORD(commands[0].wParam), c.command) << c.path;
        }
    }
}

// The pointer went from the head into the sub-level (which took the focus)
// and on out of the menu before the head's close timer: the sub-level goes,
// the focus returns to the panel and the menu stays.
TEST_P(UserMenu, ASubLevelClosedWithTheFocusGivesItBackToThePanel)
{
    HWND panel = Open();
    HWND sub = OpenSubLevel(panel);
    ASSERT_NE(sub, nullptr);
    Send(panel, WM_MOUSEMOVE, PanelEntry(5));
    Send(sub, WM_MOUSEMOVE, SubEntry(0));
    ASSERT_EQ(GetFocus(), sub);
    SetCursorPos(5, 5);
    SendMessageA(panel, WM_TIMER, kManageId, 0);
    EXPECT_FALSE(IsWindow(sub));
    EXPECT_EQ(GetFocus(), panel);
    PumpMenu();
    EXPECT_TRUE(IsWindow(panel));
    EXPECT_EQ(m_root->GetItemCount(), 6);
}

TEST_P(UserMenu, FocusWithinTheMenuKeepsIt)
{
    HWND panel = Open();
    HWND sub = OpenSubLevel(panel);
    ASSERT_NE(sub, nullptr);
    HWND button = GetDlgItem(panel, 1001);
    ASSERT_NE(button, nullptr);
    CFakeBrowser* loading = FakeBrowser(103);
    ASSERT_NE(loading, nullptr);
    SendMessageA(panel, WM_KILLFOCUS, WPARAM(sub), 0);
    SendMessageA(sub, WM_KILLFOCUS, WPARAM(panel), 0);
    SendMessageA(panel, WM_KILLFOCUS, WPARAM(panel), 0);
    SendMessageA(panel, WM_KILLFOCUS, WPARAM(button), 0);
    SendMessageA(panel, WM_KILLFOCUS, WPARAM(loading->m_page), 0);  // the page: the panel takes the focus back
    PumpMenu();
    EXPECT_EQ(MenuWindows().size(), 2u);
    EXPECT_EQ(m_root->GetItemCount(), 6);
}

TEST_P(UserMenu, ButtonsTellTheOwnerWhichAndEndTheMenu)
{
    for (UINT id : {1001u, 1002u, 1003u}) {
        m_root->CloseMenu();
        HWND panel = Open();
        HWND button = GetDlgItem(panel, int(id));
        ASSERT_NE(button, nullptr);
        SendMessageA(button, BM_CLICK, 0, 0);
        PumpMenu([&] { return !IsWindow(panel); });
        std::vector<MSG> pressed = OwnerQueue(WM_USERMENU_BUTTON);
        ASSERT_EQ(pressed.size(), 1u) << id;
        EXPECT_EQ(pressed[0].wParam, WPARAM(id - 1000)) << id;
        EXPECT_EQ(pressed[0].lParam, 0) << id;
        EXPECT_TRUE(OwnerQueue(WM_COMMAND).empty()) << id;
        ExpectClosed("button");
    }
}

TEST_P(UserMenu, SignStripShowsThePlayersKnownSignsAndTellsTheOwnerOfAClick)
{
    HWND panel = Open();
    HWND strip = FindChildOfClass(panel, "UserMenuSignView");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(SameRect(WindowRect(strip), {100 + 2, 120 + 274, 100 + 193, 120 + 354}));
    // Cells of 20: the second sign of the props (number 1) in the second cell.
    Send(strip, WM_MOUSEMOVE, {25, 5});
    Send(strip, WM_LBUTTONDOWN, {25, 5}, MK_LBUTTON);
    Send(strip, WM_LBUTTONUP, {25, 5});
    PumpMenu([&] { return !IsWindow(panel); });
    std::vector<MSG> clicked = OwnerQueue(WM_USERMENU_SIGN);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].wParam, 1u);
    EXPECT_EQ(clicked[0].lParam, LPARAM(&m_signItems[0]));
    ExpectClosed("sign");

    // Past the three signs, and a press and release on different cells: nothing.
    panel = Open();
    strip = FindChildOfClass(panel, "UserMenuSignView");
    Send(strip, WM_LBUTTONDOWN, {65, 5}, MK_LBUTTON);
    Send(strip, WM_LBUTTONUP, {65, 5});
    Send(strip, WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
    Send(strip, WM_LBUTTONUP, {45, 5});
    PumpMenu();
    EXPECT_TRUE(OwnerQueue(WM_USERMENU_SIGN).empty());
    EXPECT_TRUE(IsWindow(panel));
}

TEST_P(UserMenu, SignTipsNameTheSignWithinItsField)
{
    // A name that fills its 32 bytes, with more text right after the record.
    struct {
        tagSignInfo sign;
        char after[16];
    } unterminated;
    unterminated.sign = {5, 1, "", 0};
    std::memset(unterminated.sign.szName, 'N', sizeof(unterminated.sign.szName));
    unterminated.sign.cbReserved = 'R';
    std::memset(unterminated.after, 'X', sizeof(unterminated.after));
    unterminated.after[15] = '\0';
    m_menu->AddSignItem(&unterminated.sign);
    const DWORD props[] = {0x00010002, 0x00010005, 0};
    std::memcpy(m_user.cbDataBlock, props, sizeof(props));
    HWND panel = Open();
    HWND strip = FindChildOfClass(panel, "UserMenuSignView");
    ASSERT_NE(strip, nullptr);

    struct Case {
        UINT_PTR tool;
        std::string name;
    } cases[] = {{1, "星星"}, {2, std::string(32, 'N')}, {3, ""}};
    for (const Case& c : cases) {
        NMTTDISPINFOA ansi{};
        ansi.hdr = {nullptr, c.tool, TTN_NEEDTEXTA};
        SendMessageA(strip, WM_NOTIFY, 0, LPARAM(&ansi));
        ASSERT_NE(ansi.lpszText, nullptr);
        EXPECT_EQ(std::string(ansi.lpszText), c.name) << c.tool;

        NMTTDISPINFOW wide{};
        wide.hdr = {nullptr, c.tool, TTN_NEEDTEXTW};
        SendMessageA(strip, WM_NOTIFY, 0, LPARAM(&wide));
        wchar_t expected[80] = L"";
        MultiByteToWideChar(CP_ACP, 0, c.name.c_str(), -1, expected, 80);
        ASSERT_NE(wide.lpszText, nullptr);
        EXPECT_EQ(std::wstring(wide.lpszText), std::wstring(expected)) << c.tool;
    }
}

TEST_P(UserMenu, APlayerWithoutPropsHasAnEmptyStripAndTheNextPlayerOnlyHisSigns)
{
    std::memset(m_user.cbDataBlock, 0, sizeof(m_user.cbDataBlock));
    HWND panel = Open();
    HWND strip = FindChildOfClass(panel, "UserMenuSignView");
    ASSERT_NE(strip, nullptr);
    NMTTDISPINFOA tip{};
    tip.hdr = {nullptr, 1, TTN_NEEDTEXTA};
    SendMessageA(strip, WM_NOTIFY, 0, LPARAM(&tip));
    EXPECT_STREQ(tip.lpszText, "");
    Send(strip, WM_LBUTTONDOWN, {5, 5}, MK_LBUTTON);
    Send(strip, WM_LBUTTONUP, {5, 5});
    PumpMenu();
    EXPECT_TRUE(OwnerQueue(WM_USERMENU_SIGN).empty());

    // The room shows the menu on another player: his one sign in the first cell.
    m_root->CloseMenu();
    const DWORD props[] = {0x00010003};
    std::memcpy(m_user.cbDataBlock, props, sizeof(props));
    panel = Open();
    strip = FindChildOfClass(panel, "UserMenuSignView");
    tip = {};
    tip.hdr = {nullptr, 1, TTN_NEEDTEXTA};
    SendMessageA(strip, WM_NOTIFY, 0, LPARAM(&tip));
    EXPECT_STREQ(tip.lpszText, "爱心");
    tip = {};
    tip.hdr = {nullptr, 2, TTN_NEEDTEXTA};
    SendMessageA(strip, WM_NOTIFY, 0, LPARAM(&tip));
    EXPECT_STREQ(tip.lpszText, "");
}

TEST_P(UserMenu, PagesLoadThroughTheBrowsers)
{
    HWND panel = Open();
    PumpMenu([] { return FakeBrowser(102) != nullptr && !FakeBrowser(102)->pages.empty(); });
    CFakeBrowser* show = FakeBrowser(102);
    CFakeBrowser* loading = FakeBrowser(103);
    ASSERT_NE(show, nullptr);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(show->pages, (std::vector<std::string>{"http://portal.test/PlazaStart/UserShow.aspx?userid=10086&size=4"}));
    EXPECT_EQ(loading->pages,
              (std::vector<std::string>{"file:///" + s_res + "\\show\\LoadShow.htm?size=4&gender=0&type=0&error="}));
    EXPECT_FALSE(IsWindowVisible(show->m_window));
    EXPECT_TRUE(IsWindowVisible(loading->m_window));
    ASSERT_NE(show->listener, nullptr);
    EXPECT_EQ(loading->listener, nullptr);  // only the picture page is watched

    // The picture page has arrived: it takes the loading page's place.
    RECT place = WindowRect(loading->m_window);
    show->listener->OnNavigateComplete2(nullptr, "http://portal.test/x");
    EXPECT_TRUE(IsWindowVisible(show->m_window));
    EXPECT_FALSE(IsWindowVisible(loading->m_window));
    EXPECT_TRUE(SameRect(WindowRect(show->m_window), place));

    // The panel's end ends the connection.
    SendMessageA(panel, WM_KILLFOCUS, WPARAM(m_owner.m_hWnd), 0);
    PumpMenu([&] { return !IsWindow(panel); });
    EXPECT_EQ(g_fakes.disconnected, (std::vector<std::string>{"102:7"}));
    EXPECT_TRUE(g_fakes.live.empty());
}

TEST_P(UserMenu, AFailedPictureShowsTheErrorPageWithItsStatus)
{
    struct Case {
        bool hasStatus;
        long status;
        const char* errorPage;
    } cases[] = {{true, 404, "type=1&error=194"}, {true, long(0x800C0005), "type=1&error=800c0005"}, {false, 0, nullptr}};
    for (const Case& c : cases) {
        m_root->CloseMenu();
        HWND panel = Open();
        PumpMenu([] { return FakeBrowser(103) != nullptr && !FakeBrowser(103)->pages.empty(); });
        CFakeBrowser* show = FakeBrowser(102);
        CFakeBrowser* loading = FakeBrowser(103);
        ASSERT_NE(show, nullptr);
        ASSERT_NE(loading, nullptr);
        ASSERT_NE(show->listener, nullptr);
        show->listener->OnNavigateError(nullptr, "http://portal.test/x", c.hasStatus, c.status);
        if (c.errorPage != nullptr) {
            ASSERT_EQ(loading->pages.size(), 2u);
            EXPECT_EQ(loading->pages[1], "file:///" + s_res + "\\show\\LoadShow.htm?size=4&gender=0&" + c.errorPage);
        } else {
            EXPECT_EQ(loading->pages.size(), 1u);
        }
        // Whatever arrives afterwards (the control's own error page): the
        // loading browser stays in front.
        show->listener->OnNavigateComplete2(nullptr, "res://error");
        EXPECT_FALSE(IsWindowVisible(show->m_window));
        EXPECT_TRUE(IsWindowVisible(loading->m_window));
        EXPECT_TRUE(IsWindow(panel));
    }
    // A new panel starts without the failure.
    m_root->CloseMenu();
    Open();
    PumpMenu([] { return FakeBrowser(102) != nullptr && !FakeBrowser(102)->pages.empty(); });
    CFakeBrowser* show = FakeBrowser(102);
    ASSERT_NE(show, nullptr);
    ASSERT_NE(show->listener, nullptr);
    show->listener->OnNavigateComplete2(nullptr, "http://portal.test/x");
    EXPECT_TRUE(IsWindowVisible(show->m_window));
}

TEST_P(UserMenu, BrowsersThatCannotBeMadeLeaveAWorkingPanel)
{
    g_fakes.refuse = true;
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    PumpMenu();
    EXPECT_EQ(GetDlgItem(panel, 102), nullptr);
    EXPECT_NE(FindChildOfClass(panel, "UserMenuSignView"), nullptr);
    EXPECT_NE(GetDlgItem(panel, 1003), nullptr);
    Click(panel, PanelEntry(3));
    PumpMenu([&] { return !IsWindow(panel); });
    ASSERT_EQ(OwnerQueue(WM_COMMAND).size(), 1u);
    ExpectClosed("no browsers");
}

TEST_P(UserMenu, RealBrowsersWithoutAnEngineOpenAndCloseWithoutWaiting)
{
    auto setter = reinterpret_cast<MakerSetter>(reinterpret_cast<void*>(GetProcAddress(m_menu.GetModule(), "SetShowBrowserMaker")));
    setter(nullptr);
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    {
        HWND panel = Open();
        ASSERT_NE(panel, nullptr);
        HWND show = GetDlgItem(panel, 102), loading = GetDlgItem(panel, 103);
        ASSERT_NE(show, nullptr);
        ASSERT_NE(loading, nullptr);
        EXPECT_FALSE(IsWindowVisible(show));
        EXPECT_TRUE(IsWindowVisible(loading));
        // Whatever the control does with the pages, the thread runs on.
        PumpUntil([] { return false; }, 300);
        ASSERT_TRUE(IsWindow(panel));
        Click(panel, PanelEntry(0));
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(panel); }, 5000));
        ExpectClosed("real browsers");
    }
    OleUninitialize();
}

INSTANTIATE_TEST_SUITE_P(BothLibraries, UserMenu, ::testing::Values("framekit.dll", "element.dll"));

}  // namespace
