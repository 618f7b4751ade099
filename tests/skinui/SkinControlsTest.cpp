// The skinned controls under Wine: what the splitter and the drop button tell
// their parent, as message sequences; the menu tracked and answered by keys;
// the buttons, texts, group frame, list and tree as their callers use them.
#include "DropButton.h"
#include "ListItems.h"
#include "PushButton.h"
#include "SkinAttribute.h"
#include "SkinGroupBox.h"
#include "SkinListCtrl.h"
#include "SkinMenu.h"
#include "SkinSplitter.h"
#include "SkinStatic.h"
#include "SkinTreeCtrl.h"
#include "SkinUi.h"
#include "TestPictures.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Notice = std::pair<UINT, UINT>;  // control id, notification code
using Notices = std::vector<Notice>;

// A parent that notes every WM_COMMAND its children send.
class CNoticeLog : public CWnd {
public:
    // Commands in arrival order; each case clears it before sending its steps.
    Notices notices;

protected:
    bool OnCommand(UINT id, UINT code, HWND) override
    {
        // Records every command from any child and reports it handled.
        notices.push_back({id, code});
        return true;
    }
};

class SkinControls : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The skin library is started once for the whole suite and must report 1; the window class
        // for the parent is registered once as well.
        ASSERT_EQ(InitSkinUi(SKINUI_LEVEL), 1);
        ASSERT_TRUE(CWnd::RegisterWndClass("SkinControlsTestWnd"));
    }
    static void TearDownTestSuite() { UninitSkinUi(); }

    void SetUp() override
    {
        // A fresh 400 by 200 popup parent for each test; its 400 px width bounds the splitter when
        // no range is set.
        ASSERT_TRUE(m_parent.CreateEx(0, "SkinControlsTestWnd", "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 400, 200, nullptr));
    }

    CNoticeLog m_parent;
};

// A mouse message at a screen point, in the window's client coordinates at
// the time it is sent (a dragged bar moves under the pointer).
void Mouse(HWND hwnd, UINT msg, POINT screen, WPARAM keys = 0)
{
    // Converted at send time, because a dragged bar moves and the same screen point then lands at
    // a different client point.
    POINT client = screen;
    ScreenToClient(hwnd, &client);
    SendMessageA(hwnd, msg, keys, MAKELPARAM(client.x, client.y));
}

POINT ScreenOf(HWND hwnd, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(hwnd, &point);
    return point;
}

TEST_F(SkinControls, SplitterTellsClicksAndDragsToItsParent)
{
    // The system's drag threshold; the tremor case moves one pixel less than this and must still
    // count as a click.
    int drag = GetSystemMetrics(SM_CXDRAG);
    struct Step {
        UINT msg;
        int along;  // the pointer from the press point, the way the bar moves
        int at;     // the pointer along the bar, in the parent
    };
    struct Case {
        const char* name;
        UINT style;
        bool track;
        std::pair<int, int> range;  // {0, 0}: none set
        std::vector<Step> steps;
        Notices expected;
        int edge;  // the bar's left (top) edge afterwards
    };
    const UINT button = SPLIT_BUTTON | SPLIT_EXPANDED;
    const Case cases[] = {
        {"click on the button", button, true, {}, {{WM_LBUTTONDOWN, 0, 100}, {WM_LBUTTONUP, 0, 100}}, {{1034, 1}}, 100},
        {"click beside the button", button, true, {}, {{WM_LBUTTONDOWN, 0, 5}, {WM_LBUTTONUP, 0, 5}}, {}, 100},
        {"click on a bar without a button", SPLIT_EXPANDED, true, {}, {{WM_LBUTTONDOWN, 0, 5}, {WM_LBUTTONUP, 0, 5}},
         {{1034, 1}}, 100},
        {"a tremor is still a click", button, true, {},
         {{WM_LBUTTONDOWN, 0, 100}, {WM_MOUSEMOVE, drag - 1, 100}, {WM_LBUTTONUP, drag - 1, 100}}, {{1034, 1}}, 100},
        {"drag to the right", button, true, {50, 250},
         {{WM_LBUTTONDOWN, 0, 5}, {WM_MOUSEMOVE, 20, 5}, {WM_MOUSEMOVE, 40, 5}, {WM_LBUTTONUP, 40, 5}}, {{1034, 2}}, 140},
        {"drag from the button", button, true, {50, 250},
         {{WM_LBUTTONDOWN, 0, 100}, {WM_MOUSEMOVE, -30, 100}, {WM_LBUTTONUP, -30, 100}}, {{1034, 2}}, 70},
        {"drag past the range's end", button, true, {50, 250},
         {{WM_LBUTTONDOWN, 0, 5}, {WM_MOUSEMOVE, 500, 5}, {WM_LBUTTONUP, 500, 5}}, {{1034, 2}}, 250},
        {"drag past the range's start", button, true, {50, 250},
         {{WM_LBUTTONDOWN, 0, 5}, {WM_MOUSEMOVE, -500, 5}, {WM_LBUTTONUP, -500, 5}}, {{1034, 2}}, 50},
        {"no range: the parent's client area", button, true, {},
         {{WM_LBUTTONDOWN, 0, 5}, {WM_MOUSEMOVE, 500, 5}, {WM_LBUTTONUP, 500, 5}}, {{1034, 2}}, 400 - 9},
        {"a minimum above the maximum wins", button, true, {300, 200},
         {{WM_LBUTTONDOWN, 0, 5}, {WM_MOUSEMOVE, 40, 5}, {WM_LBUTTONUP, 40, 5}}, {{1034, 2}}, 300},
        {"tracking off: no drag", button, false, {50, 250},
         {{WM_LBUTTONDOWN, 0, 100}, {WM_MOUSEMOVE, 40, 100}, {WM_LBUTTONUP, 40, 100}}, {}, 100},
        {"tracking off: the button still clicks", button, false, {50, 250},
         {{WM_LBUTTONDOWN, 0, 100}, {WM_LBUTTONUP, 0, 100}}, {{1034, 1}}, 100},
        {"capture lost in a drag", button, true, {50, 250},
         {{WM_LBUTTONDOWN, 0, 5}, {WM_MOUSEMOVE, 40, 5}, {WM_CAPTURECHANGED, 0, 0}, {WM_LBUTTONUP, 40, 5}}, {}, 100},
        {"across: drag down", SPLIT_HORIZONTAL | SPLIT_BUTTON | SPLIT_COLLAPSED, true, {},
         {{WM_LBUTTONDOWN, 0, 20}, {WM_MOUSEMOVE, 30, 20}, {WM_LBUTTONUP, 30, 20}}, {{1034, 2}}, 130},
        {"across: click on the button", SPLIT_HORIZONTAL | SPLIT_BUTTON | SPLIT_COLLAPSED, true, {},
         {{WM_LBUTTONDOWN, 0, 200}, {WM_LBUTTONUP, 0, 200}}, {{1034, 1}}, 100},
    };
    // Each case gets a new splitter 9 px thick at x 100 (or y 100 across), so an edge of 100
    // afterwards means the bar did not move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool across = (c.style & SPLIT_HORIZONTAL) != 0;
        RECT place = across ? RECT{0, 100, 400, 109} : RECT{100, 0, 109, 200};
        CSkinSplitter splitter;
        ASSERT_TRUE(splitter.Create(c.style, place, m_parent.m_hWnd, 1034));
        EXPECT_EQ(splitter.GetSplitStyle(), c.style);
        splitter.EnableTrack(c.track);
        // An empty pair leaves the splitter with no range at all.
        if (c.range != std::pair<int, int>{}) splitter.SetSplitterRange(c.range.first, c.range.second);
        m_parent.notices.clear();
        for (const Step& step : c.steps) {
            if (step.msg == WM_CAPTURECHANGED) {
                splitter.SendMessage(WM_CAPTURECHANGED);
                continue;
            }
            // Points start at 104, the bar's middle; for "drag to the right" the last move is at x
            // 144, 40 px on, and the bar's left edge goes from 100 to 140, while a move of 500 is
            // clamped to 250 by the range, or to 391 (400 − 9) by the parent's width.
            POINT at = across ? ScreenOf(m_parent.m_hWnd, step.at, 104 + step.along)
                              : ScreenOf(m_parent.m_hWnd, 104 + step.along, step.at);
            // The button flag is held on the press and the moves and cleared on the release.
            Mouse(splitter.m_hWnd, step.msg, at, step.msg == WM_LBUTTONUP ? 0 : MK_LBUTTON);
        }
        // Code 1 is a click and 2 the end of a drag; a drag whose capture was lost sends nothing
        // and leaves the bar where it was.
        EXPECT_EQ(m_parent.notices, c.expected);
        RECT rect = splitter.GetWindowRect();
        MapWindowPoints(nullptr, m_parent.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(across ? rect.top : rect.left, c.edge);
        EXPECT_EQ(across ? rect.bottom - rect.top : rect.right - rect.left, 9);  // it moves, never resizes
    }
}

TEST_F(SkinControls, DropButtonTellsWhichPartWasClicked)
{
    CDropButton button;
    ASSERT_TRUE(button.Create("更多", 0, {10, 10, 130, 34}, m_parent.m_hWnd, 1300));
    RECT drop = button.DropRect();
    // The drop part is the last kBuiltInDropWidth pixels of the 120 px wide button.
    EXPECT_EQ((std::vector<LONG>{drop.left, drop.right}), (std::vector<LONG>{120 - CDropButton::kBuiltInDropWidth, 120}));
    struct Step {
        UINT msg;
        int x;  // in the button
        WPARAM key = 0;
        LPARAM keyFlags = 0;
    };
    struct Case {
        const char* name;
        bool enabled;
        std::vector<Step> steps;
        Notices expected;
    };
    // Bit 29 of a key message's lParam is the context code that Windows sets while Alt is held.
    const LPARAM alt = 1 << 29;
    // Code 8 is the main part and 9 the drop part; a release on the other part or outside sends
    // nothing, while leaving and coming back before the release still counts.
    const Case cases[] = {
        {"main part", true, {{WM_LBUTTONDOWN, 30}, {WM_LBUTTONUP, 30}}, {{1300, 8}}},
        {"drop part", true, {{WM_LBUTTONDOWN, 110}, {WM_LBUTTONUP, 110}}, {{1300, 9}}},
        {"pressed on main, released on drop", true, {{WM_LBUTTONDOWN, 30}, {WM_LBUTTONUP, 110}}, {}},
        {"pressed on drop, released outside", true, {{WM_LBUTTONDOWN, 110}, {WM_LBUTTONUP, 200}}, {}},
        {"out and back before the release", true,
         {{WM_LBUTTONDOWN, 30}, {WM_MOUSEMOVE, -20}, {WM_MOUSEMOVE, 40}, {WM_LBUTTONUP, 40}}, {{1300, 8}}},
        {"capture lost", true, {{WM_LBUTTONDOWN, 30}, {WM_CAPTURECHANGED, 0}, {WM_LBUTTONUP, 30}}, {}},
        {"BM_CLICK", true, {{BM_CLICK, 0}}, {{1300, 8}}},
        {"space", true, {{WM_KEYDOWN, 0, VK_SPACE}, {WM_KEYUP, 0, VK_SPACE}}, {{1300, 8}}},
        {"F4", true, {{WM_KEYDOWN, 0, VK_F4}}, {{1300, 9}}},
        {"Alt+Down", true, {{WM_SYSKEYDOWN, 0, VK_DOWN, alt}}, {{1300, 9}}},
        {"Down alone", true, {{WM_KEYDOWN, 0, VK_DOWN}}, {}},
        {"disabled", false,
         {{WM_LBUTTONDOWN, 30}, {WM_LBUTTONUP, 30}, {WM_LBUTTONDOWN, 110}, {WM_LBUTTONUP, 110}, {BM_CLICK, 0},
          {WM_KEYUP, 0, VK_SPACE}, {WM_KEYDOWN, 0, VK_F4}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The one button is reused by every case, so its enabled state is set each time.
        EnableWindow(button.m_hWnd, c.enabled);
        m_parent.notices.clear();
        for (const Step& step : c.steps) {
            // Key steps carry their virtual key and flags; mouse steps are sent at y 12, the
            // middle of the 24 px high button.
            if (step.msg == WM_KEYDOWN || step.msg == WM_KEYUP || step.msg == WM_SYSKEYDOWN)
                SendMessageA(button.m_hWnd, step.msg, step.key, step.keyFlags);
            else if (step.msg == BM_CLICK || step.msg == WM_CAPTURECHANGED)
                SendMessageA(button.m_hWnd, step.msg, 0, 0);
            else
                SendMessageA(button.m_hWnd, step.msg, step.msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(step.x, 12));
        }
        EXPECT_EQ(m_parent.notices, c.expected);
    }
    // Enabled again so the picture checks below are not drawn disabled.
    EnableWindow(button.m_hWnd, TRUE);

    // With pictures the parts take their cells' sizes, and a held part shows
    // its pressed cell.
    TestBmp main(TestBmp::Strip({RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(90, 90, 90)}, 40, 20));
    // Four 12 by 20 cells; the third is the one the check below expects while the drop part is
    // held.
    TestBmp arrow(TestBmp::Strip({RGB(200, 200, 0), RGB(0, 200, 200), RGB(200, 0, 200 - 1), RGB(60, 60, 60)}, 12, 20));
    // Loading fails when the arrow file does not exist.
    EXPECT_FALSE(button.SetButtonImage(main.Path(), "Z:\\no\\such.bmp", true));
    ASSERT_TRUE(button.SetButtonImage(main.Path(), arrow.Path(), true));
    RECT client = button.GetClientRect();
    // The button is resized to the two pictures: 40 + 12 wide and 20 high.
    EXPECT_EQ((std::vector<LONG>{client.right, client.bottom}), (std::vector<LONG>{52, 20}));
    button.SendMessage(WM_MOUSELEAVE);
    // Prints the client area onto a white 52 by 20 canvas and reads row 10 at x; x 20 lies in the
    // main part and x 46 in the arrow, which spans x 40 to 52.
    auto drawn = [&](int x) {
        Canvas canvas(52, 20, RGB(255, 255, 255));
        button.SendMessage(WM_PRINTCLIENT, WPARAM(canvas.Hdc()), PRF_CLIENT);
        return canvas.At(x, 10);
    };
    EXPECT_EQ(drawn(20), RGB(200, 0, 0));
    EXPECT_EQ(drawn(46), RGB(200, 200, 0));
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(46, 10));
    // Only the held part changes cell; the main part keeps its first cell.
    EXPECT_EQ(drawn(46), RGB(200, 0, 199));  // the drop part held
    EXPECT_EQ(drawn(20), RGB(200, 0, 0));
    // Releasing on the drop part ends the press.
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(46, 10));
}

// A menu that notes which of its entries it drew hot.
class CRecordingMenu : public CSkinMenu {
public:
    std::vector<UINT> hot;

    void DrawItem(DRAWITEMSTRUCT* item) override
    {
        // An entry is recorded when drawn selected and different from the last one recorded, so
        // repeated redraws of the same hot entry count once.
        if ((item->itemState & ODS_SELECTED) != 0 && (hot.empty() || hot.back() != item->itemID))
            hot.push_back(item->itemID);
        CSkinMenu::DrawItem(item);
    }
};

// Posts keys to the tracked menu of this thread once it is up.
void AnswerMenuWith(const std::vector<std::pair<UINT, WPARAM>>& keys)
{
    HWND menu = nullptr;
    // Pumps messages for up to 3000 ms until this thread owns a window of the menu class.
    ASSERT_TRUE(PumpUntil([&] { return (menu = FindThreadWindow("#32768", "")) != nullptr; }, 3000));
    // Posted rather than sent, so the keys are handled by the menu's own loop inside
    // TrackPopupMenu.
    for (auto [msg, key] : keys) PostMessageA(menu, msg, key, 0);
}

TEST_F(SkinControls, MenuTrackingAnsweredByKeysReturnsTheChosenId)
{
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, WPARAM>> keys;
        UINT chosen;
        std::vector<UINT> hot;  // entries of the first level drawn hot, in order
    };
    const UINT down = WM_KEYDOWN;
    // The menu is 101, 102 (ticked), a separator, 103, then the sub-menu entry holding 201 and
    // 202; 0 means nothing was chosen, and 104 in a hot list means the sub-menu entry, so a first
    // Up lands on it and a second on 103.
    const Case cases[] = {
        {"escape", {{down, VK_ESCAPE}}, 0, {}},
        {"down, enter", {{down, VK_DOWN}, {down, VK_RETURN}}, 101, {101}},
        {"down twice passes the separator", {{down, VK_DOWN}, {down, VK_DOWN}, {down, VK_DOWN}, {down, VK_RETURN}}, 103,
         {101, 102, 103}},
        {"up wraps to the last entry", {{down, VK_UP}, {down, VK_UP}, {down, VK_RETURN}}, 103, {104, 103}},
        {"underlined letter", {{WM_CHAR, 's'}}, 102, {102}},
        {"into the sub-menu", {{down, VK_UP}, {down, VK_RIGHT}, {down, VK_DOWN}, {down, VK_RETURN}}, 202, {104}},
        {"letters down the levels", {{WM_CHAR, 'm'}, {WM_CHAR, 'b'}}, 202, {104}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingMenu menu;
        ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 101, "进入房间(&E)\tEnter"));
        ASSERT_TRUE(menu.AppendMenuA(MF_STRING | MF_CHECKED, 102, "设置(&S)"));
        ASSERT_TRUE(menu.AppendMenuA(MF_SEPARATOR, 0, nullptr));
        ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 103, "游戏规则"));
        CSkinMenu* more = menu.AppendODPopupMenu("更多(&M)");
        ASSERT_NE(more, nullptr);
        ASSERT_TRUE(more->AppendMenuA(MF_STRING, 201, "下载(&D)"));
        ASSERT_TRUE(more->AppendMenuA(MF_STRING, 202, "帮助(&B)"));
        // The sub-menu's entry is known by its handle in the first level.
        UINT popupId = UINT(UINT_PTR(more->GetSafeHmenu()));
        // Fires after 50 ms while TrackPopupMenu is blocked in its menu loop; Fired then confirms
        // the keys were posted.
        DeferredAction answer(50, [&] { AnswerMenuWith(c.keys); });
        UINT chosen = menu.TrackPopupMenu(TPM_LEFTALIGN, 40, 40, m_parent.m_hWnd);
        EXPECT_TRUE(answer.Fired());
        EXPECT_EQ(chosen, c.chosen);
        std::vector<UINT> expected = c.hot;
        // Each 104 becomes the sub-menu's handle, which is the id that entry is drawn with.
        for (UINT& id : expected)
            if (id == 104) id = popupId;
        EXPECT_EQ(menu.hot, expected);
        // No menu window is left once tracking returns.
        EXPECT_EQ(FindThreadWindow("#32768", ""), nullptr);
    }
}

TEST_F(SkinControls, MenuMeasuresAndDrawsItsEntriesInTheSkin)
{
    CSkinMenu menu;
    // Only strings and separators are accepted; refused entries add nothing, so the count stays 0.
    EXPECT_FALSE(menu.AppendMenuA(MF_POPUP, 1, "子菜单"));  // sub-menus come from AppendODPopupMenu
    EXPECT_FALSE(menu.AppendMenuA(MF_BITMAP, 2, nullptr));
    EXPECT_EQ(menu.GetMenuItemCount(), 0);
    ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 32780, "关于澄岚世界"));
    ASSERT_TRUE(menu.AppendMenuA(MF_STRING, 32782, "显示/隐藏"));
    ASSERT_TRUE(menu.AppendMenuA(MF_SEPARATOR, 0, nullptr));
    CSkinMenu* more = menu.AppendODPopupMenu("更多");
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->AppendMenuA(MF_STRING, 32784, "退出"));
    // Two strings, the separator and the sub-menu entry make 4 at the first level.
    EXPECT_EQ(menu.GetMenuItemCount(), 4);
    // Returns the menu level holding the id, searching sub-menus, or null when no level holds it.
    EXPECT_EQ(menu.FindPopupMenuFromID(32782), &menu);
    EXPECT_EQ(menu.FindPopupMenuFromID(32784), more);
    EXPECT_EQ(menu.FindPopupMenuFromID(999), nullptr);

    // Every appended entry becomes owner-drawn; its item data is what MeasureItem and DrawItem
    // receive, so the structures below are built with it.
    auto entryData = [&](int index) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA | MIIM_FTYPE;
        GetMenuItemInfoA(menu.GetSafeHmenu(), UINT(index), TRUE, &info);
        EXPECT_NE(info.fType & MFT_OWNERDRAW, 0u);
        return info.dwItemData;
    };
    // Fields in order: control type, control id, item id, width, height, item data.
    MEASUREITEMSTRUCT entry{ODT_MENU, 0, 32780, 0, 0, entryData(0)};
    MEASUREITEMSTRUCT separator{ODT_MENU, 0, 0, 0, 0, entryData(2)};
    menu.MeasureItem(&entry);
    menu.MeasureItem(&separator);
    EXPECT_EQ(entry.itemHeight, UINT(CSkinMenu::kItemHeight));
    EXPECT_EQ(separator.itemHeight, UINT(CSkinMenu::kSeparatorHeight));
    EXPECT_GT(entry.itemWidth, 60u);

    auto draw = [&](UINT state) {
        Canvas canvas(120, 23, RGB(1, 2, 3));
        // Paints the entry onto a 120 by 23 canvas filled with RGB(1, 2, 3) and reads the left
        // end, the top middle and the right end.
        DRAWITEMSTRUCT item{ODT_MENU, 0, 32780, ODA_DRAWENTIRE, state, nullptr, canvas.Hdc(), {0, 0, 120, 23}, entryData(0)};
        menu.DrawItem(&item);
        return std::vector<COLORREF>{canvas.At(0, 12), canvas.At(60, 2), canvas.At(119, 12)};
    };
    // The built-in skin fills a hot entry with the selection colour.
    COLORREF selection = GetSkinColor(5, 0);
    EXPECT_EQ(draw(ODS_SELECTED)[1], selection);
    // An entry that is not hot is filled white.
    EXPECT_EQ(draw(0)[1], RGB(255, 255, 255));
    EXPECT_EQ(draw(ODS_SELECTED | ODS_GRAYED)[1], RGB(255, 255, 255));  // a grayed entry is never hot

    // With the skin's pictures: left end, stretched middle, right end.
    tagSkinMenuAttribute* art = CSkinMenu::GetSkinAttribute();
    TestBmp left(TestBmp::Plain(RGB(200, 0, 0), 4, 22)), middle(TestBmp::Plain(RGB(0, 200, 0), 4, 22)),
        right(TestBmp::Plain(RGB(0, 0, 200), 4, 22));
    ASSERT_TRUE(art->m_ImageItemLeft.LoadFromFile(left.Path()));
    ASSERT_TRUE(art->m_ImageItemMiddle.LoadFromFile(middle.Path()));
    ASSERT_TRUE(art->m_ImageItemRight.LoadFromFile(right.Path()));
    // The left picture shows at x 0, the middle one stretched at x 60, the right one at x 119.
    EXPECT_EQ(draw(ODS_SELECTED), (std::vector<COLORREF>{RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)}));
    art->m_ImageItemLeft.Destroy(), art->m_ImageItemMiddle.Destroy(), art->m_ImageItemRight.Destroy();
}

TEST_F(SkinControls, AdoptedMenuIsTrackedSkinnedAndGivenBackPlain)
{
    HMENU raw = CreatePopupMenu();
    AppendMenuA(raw, MF_STRING, 32793, "展开列表");
    AppendMenuA(raw, MF_STRING, 32794, "游戏规则");
    UINT chosen = 0;
    {
        // Wraps an existing menu handle; the block ends before the checks so the wrapper's
        // destructor has run.
        CSkinMenu menu(raw);
        EXPECT_EQ(menu.GetSafeHmenu(), raw);
        EXPECT_EQ(menu.FindPopupMenuFromID(32794), &menu);
        // The first Down selects 32793 and the second 32794.
        DeferredAction answer(50, [&] { AnswerMenuWith({{WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, VK_RETURN}}); });
        chosen = menu.TrackPopupMenu(0, 40, 40, nullptr);
    }
    EXPECT_EQ(chosen, 32794u);
    ASSERT_TRUE(IsMenu(raw));
    char text[64] = "";
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_DATA;
    info.dwTypeData = text;
    info.cch = sizeof(text);
    ASSERT_TRUE(GetMenuItemInfoA(raw, 1, TRUE, &info));
    // After the wrapper is gone the entry is no longer owner-drawn and keeps its own text.
    EXPECT_EQ(info.fType & MFT_OWNERDRAW, 0u);
    EXPECT_STREQ(text, "游戏规则");
    DestroyMenu(raw);
}

TEST_F(SkinControls, PushButtonsAndCheckBoxesKeepTheStandardMessages)
{
    struct Case {
        const char* name;
        DWORD kind;
        bool created;
        bool checkBox;
        std::vector<LRESULT> checksAfterClicks;  // BM_GETCHECK after each of two clicks
    };
    // Attach succeeds only for push buttons and check boxes; a plain check box stays unchecked
    // after clicks while an automatic one toggles.
    const Case cases[] = {
        {"push button", BS_PUSHBUTTON, true, false, {BST_UNCHECKED, BST_UNCHECKED}},
        {"default push button", BS_DEFPUSHBUTTON, true, false, {BST_UNCHECKED, BST_UNCHECKED}},
        {"automatic check box", BS_AUTOCHECKBOX, true, true, {BST_CHECKED, BST_UNCHECKED}},
        {"check box", BS_CHECKBOX, true, true, {BST_UNCHECKED, BST_UNCHECKED}},
        {"radio button", BS_AUTORADIOBUTTON, false, false, {}},
        {"group box", BS_GROUPBOX, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken over from a button as a dialog template makes it.
        HWND raw = CreateWindowExA(0, "BUTTON", "对别人说", WS_CHILD | c.kind, 10, 10, 90, 20, m_parent.m_hWnd,
                                   reinterpret_cast<HMENU>(1185), nullptr, nullptr);
        CPushButton button;
        EXPECT_EQ(button.Attach(raw), c.created);
        if (!c.created) {
            // A refused attach registers no wrapper for the handle.
            EXPECT_EQ(CWnd::FromHandle(raw), nullptr);  // left as it was
            DestroyWindow(raw);
            continue;
        }
        EXPECT_EQ(button.IsCheckBox(), c.checkBox);
        m_parent.notices.clear();
        std::vector<LRESULT> checks;
        for (int i = 0; i < 2; ++i) {
            button.SendMessage(BM_CLICK);
            checks.push_back(button.SendMessage(BM_GETCHECK));
        }
        EXPECT_EQ(checks, c.checksAfterClicks);
        // Every kind sends BN_CLICKED with id 1185 to the parent on each BM_CLICK.
        EXPECT_EQ(m_parent.notices, (Notices{{1185, BN_CLICKED}, {1185, BN_CLICKED}}));
        if (c.checkBox) {
            // The check is set through the parent's dialog calls and read back both there and
            // through the wrapper.
            CheckDlgButton(m_parent.m_hWnd, 1185, BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(m_parent.m_hWnd, 1185), UINT(BST_CHECKED));
            EXPECT_TRUE(button._GetCheck());
        }
        // Destroyed so the next case can create another control with the same id.
        button.DestroyWindow();
    }
    // A check box taken over ticked stays ticked.
    HWND ticked = CreateWindowExA(0, "BUTTON", "显示进出消息", WS_CHILD | BS_AUTOCHECKBOX, 10, 40, 90, 20,
                                  m_parent.m_hWnd, reinterpret_cast<HMENU>(1186), nullptr, nullptr);
    SendMessageA(ticked, BM_SETCHECK, BST_CHECKED, 0);
    CPushButton box;
    ASSERT_TRUE(box.Attach(ticked));
    // Attaching keeps the check state the control already had.
    EXPECT_EQ(box.SendMessage(BM_GETCHECK), BST_CHECKED);
}

TEST_F(SkinControls, StaticDrawsItsTextOnItsOwnColours)
{
    CSkinStatic sample;
    ASSERT_TRUE(sample.Create("演示", SS_CENTER | SS_CENTERIMAGE, {10, 10, 60, 30}, m_parent.m_hWnd, 1210));
    // Until set, both colours come from the skin.
    EXPECT_EQ(sample.GetTextColor(), GetSkinColor(7, 0));  // the skin's until set
    EXPECT_EQ(sample.GetBackColor(), GetSkinColor(0, 2));
    sample.SetTextColor(RGB(0, 40, 80));
    sample.SetBackColor(RGB(147, 169, 255));
    EXPECT_EQ(sample.GetTextColor(), RGB(0, 40, 80));
    EXPECT_EQ(sample.GetBackColor(), RGB(147, 169, 255));

    // Prints onto a 50 by 20 canvas and counts pixels exactly in the text colour and in the back
    // colour; of the 1000 pixels, more than 800 must be background.
    auto inked = [&] {
        Canvas canvas(50, 20, RGB(1, 2, 3));
        sample.SendMessage(WM_PRINTCLIENT, WPARAM(canvas.Hdc()), PRF_CLIENT);
        int text = 0, back = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 50; ++x) {
                text += canvas.At(x, y) == RGB(0, 40, 80);
                back += canvas.At(x, y) == RGB(147, 169, 255);
            }
        return std::pair{text, back};
    };
    auto [text, back] = inked();
    EXPECT_GT(text, 0);
    EXPECT_GT(back, 800);
    sample.SetWindowText("");
    // With no text, no pixel carries the text colour.
    EXPECT_EQ(inked().first, 0);  // the new (empty) text is what it draws
}

TEST_F(SkinControls, GroupBoxFramesItsAreaAndLeavesTheInside)
{
    CSkinGroupBox group;
    ASSERT_TRUE(group.Create("聊天设置", {0, 0, 120, 80}, m_parent.m_hWnd, 1400));
    Canvas canvas(120, 80, RGB(1, 2, 3));
    group.SendMessage(WM_PRINTCLIENT, WPARAM(canvas.Hdc()), PRF_CLIENT);
    // The canvas matches the control's size, so the left, right and bottom edges lie at x 0, x 119
    // and y 79.
    COLORREF border = GetSkinColor(1, 2);
    EXPECT_EQ(canvas.At(0, 40), border);    // left edge
    EXPECT_EQ(canvas.At(119, 40), border);  // right edge
    EXPECT_EQ(canvas.At(60, 79), border);   // bottom edge
    EXPECT_EQ(canvas.At(60, 40), RGB(1, 2, 3));  // the inside untouched
    // Scans column 116 from the top, within 20 rows, for the first border pixel, which is the top
    // edge's row.
    int top = -1;
    for (int y = 0; y < 20 && top < 0; ++y)
        if (canvas.At(116, y) == border) top = y;
    ASSERT_GT(top, 0);  // the top edge runs through the title's middle
    EXPECT_NE(canvas.At(8, top), border);  // where the title stands, no edge
}

TEST_F(SkinControls, ListAndTreeKeepTheirMessagesAndShowSelectionsInTheSkin)
{
    CSkinListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT | LVS_SHOWSELALWAYS, {0, 0, 300, 150}, m_parent.m_hWnd, 1174));
    list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // The header wrapper returned by GetHeader is the one registered for the list's real header
    // handle.
    EXPECT_EQ(CWnd::FromHandle(reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER))), &list.GetHeader());
    for (auto [index, title] : {std::pair{0, "命令参数"}, {1, "对别人说"}}) {
        LVCOLUMNA column = TextColumn(title, 120);
        list.SendMessage(LVM_INSERTCOLUMNA, WPARAM(index), LPARAM(&column));
    }
    for (int row = 0; row < 3; ++row) {
        std::string text = "命令" + std::to_string(row);
        LVITEMA item = TextItem(row, 0, text.data());
        // The list view copies the text, so the temporary string need only live through the call.
        list.SendMessage(LVM_INSERTITEMA, 0, LPARAM(&item));
    }
    EXPECT_EQ(list.SendMessage(LVM_GETITEMCOUNT), 3);
    EXPECT_EQ(list.GetHeader().SendMessage(HDM_GETITEMCOUNT), 2);
    LVITEMA select{};
    select.stateMask = select.state = LVIS_SELECTED;
    list.SendMessage(LVM_SETITEMSTATE, 1, LPARAM(&select));
    RECT row{};
    // LVM_GETITEMRECT reads which part to measure from the rectangle's left field.
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(list.SendMessage(LVM_GETITEMRECT, 1, LPARAM(&row)));
    RECT client = list.GetClientRect();
    Canvas listCanvas(client.right, client.bottom, RGB(1, 2, 3));
    list.SendMessage(WM_PRINTCLIENT, WPARAM(listCanvas.Hdc()), PRF_CLIENT | PRF_ERASEBKGND);
    // x 100 lies inside the full-row selection, on the middle of row 1.
    EXPECT_EQ(listCanvas.At(100, (row.top + row.bottom) / 2), GetSkinColor(5, 2));

    CSkinTreeCtrl tree;
    ASSERT_TRUE(tree.Create(TVS_HASBUTTONS | TVS_SHOWSELALWAYS, {0, 0, 200, 150}, m_parent.m_hWnd, 1032));
    TVINSERTSTRUCTA insert{};
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>("游戏大厅");
    auto hall = reinterpret_cast<HTREEITEM>(tree.SendMessage(TVM_INSERTITEMA, 0, LPARAM(&insert)));
    insert.hParent = hall;
    insert.item.pszText = const_cast<char*>("斗地主");
    auto game = reinterpret_cast<HTREEITEM>(tree.SendMessage(TVM_INSERTITEMA, 0, LPARAM(&insert)));
    tree.SendMessage(TVM_EXPAND, TVE_EXPAND, LPARAM(hall));
    tree.SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(game));
    EXPECT_EQ(tree.SendMessage(TVM_GETCOUNT), 2);
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(tree.SendMessage(TVM_GETNEXTITEM, TVGN_CARET, 0)), game);
    RECT label{};
    std::memcpy(&label, &game, sizeof(game));  // the item goes in, its rectangle comes back
    // TRUE asks for the label's rectangle only.
    ASSERT_TRUE(tree.SendMessage(TVM_GETITEMRECT, TRUE, LPARAM(&label)));
    client = tree.GetClientRect();
    Canvas treeCanvas(client.right, client.bottom, RGB(1, 2, 3));
    tree.SendMessage(WM_PRINTCLIENT, WPARAM(treeCanvas.Hdc()), PRF_CLIENT | PRF_ERASEBKGND);
    // One pixel inside the label, on its middle row.
    EXPECT_EQ(treeCanvas.At(label.left + 1, (label.top + label.bottom) / 2), GetSkinColor(5, 2));
}

// A view that draws its rows itself.
class CDrawnList : public CSkinListCtrl {
public:
    std::vector<UINT> rows;

protected:
    // Records the row and draws nothing, without calling the base.
    void DrawItem(DRAWITEMSTRUCT* item) override { rows.push_back(item->itemID); }
};

TEST_F(SkinControls, OwnerDrawnListDrawsItsRowsThroughItsOwnDrawItem)
{
    CDrawnList list;
    // With LVS_OWNERDRAWFIXED the list view asks for each row to be drawn, and the skinned list
    // must route that to this class's DrawItem.
    ASSERT_TRUE(list.Create(LVS_REPORT | LVS_OWNERDRAWFIXED, {0, 0, 300, 150}, m_parent.m_hWnd, 1201));
    LVCOLUMNA column = TextColumn("用户", 120);
    list.SendMessage(LVM_INSERTCOLUMNA, 0, LPARAM(&column));
    for (int row = 0; row < 3; ++row) {
        LVITEMA item = TextItem(row, 0, "玩家");
        list.SendMessage(LVM_INSERTITEMA, 0, LPARAM(&item));
    }
    RECT client = list.GetClientRect();
    Canvas canvas(client.right, client.bottom, RGB(1, 2, 3));
    list.SendMessage(WM_PRINTCLIENT, WPARAM(canvas.Hdc()), PRF_CLIENT);
    // Each of the three rows is drawn once, in order.
    EXPECT_EQ(list.rows, (std::vector<UINT>{0, 1, 2}));
}

}  // namespace
