// The user menu's model without windows: entries and ids, the sign map, the
// show address, measuring and placing levels and the panel, and opening and
// closing levels, through a screen of our own that records what it is asked.
#include "UserMenu.h"
#include "UserMenuLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Compares two sizes field by field so that EXPECT_EQ can check them.
bool operator==(const MenuSize& a, const MenuSize& b)
{
    return a.cx == b.cx && a.cy == b.cy;
}

namespace {

// Shared by every fake level of one screen, so a test can count opens and closes across all
// levels, the panel included.
struct tagLevelLog {
    int opened = 0, closed = 0;
};

// A level that is open between Open and Close; it can refuse or raise.
class CFakeLevel : public IUserMenuLevel {
public:
    // refuse makes Open fail without opening, and raise makes Open throw before any state changes.
    CFakeLevel(tagLevelLog& log, bool refuse, bool raise) : m_log(log), m_refuse(refuse), m_raise(raise) {}

    bool IsOpen() const override { return m_open; }
    bool Open(const MenuRect& rect, CWnd* owner) override
    {
        if (m_raise) throw std::runtime_error("no window class");
        if (m_refuse) return false;
        m_open = true;
        m_rect = rect;
        m_owner = owner;
        // Only a successful Open is counted, while every Close counts, even on a level that is not
        // open.
        ++m_log.opened;
        return true;
    }
    void Close() override
    {
        m_open = false;
        ++m_log.closed;
    }
    void BringToFront() override {}
    MenuRect ScreenRect() const override { return m_rect; }
    // Client points become screen points by adding the top-left corner of the rect the level was
    // last opened with.
    MenuPoint ClientToScreen(MenuPoint point) const override { return {point.x + m_rect.left, point.y + m_rect.top}; }

    MenuRect m_rect{};
    CWnd* m_owner = nullptr;

private:
    tagLevelLog& m_log;
    bool m_open = false, m_refuse, m_raise;
};

// A 1024 x 738 work area and 6 pixels per byte of text.
class CFakeScreen : public IUserMenuScreen {
public:
    MenuRect WorkArea() override { return work; }
    // At 6 pixels a byte, a two-byte character is 12 pixels wide, so "抱抱" measures 24.
    int TextWidth(const char* text) override { return 6 * int(std::strlen(text)); }
    MenuPoint CursorPos() override { return cursor; }
    // Sub-levels may refuse but never throw; only the panel can be made to raise.
    IUserMenuLevel* NewLevel(CUserMenuItem*) override { return new CFakeLevel(log, refuse, false); }
    IUserMenuLevel* NewPanel(CUserMenu*, const char* showUrl) override
    {
        // Each panel built records the show address it was given, so the count tells how many
        // panel objects were made.
        panelUrls.push_back(showUrl);
        return new CFakeLevel(log, refuse, raise);
    }

    MenuRect work{0, 0, 1024, 738};
    MenuPoint cursor{0, 0};
    bool refuse = false, raise = false;
    tagLevelLog log;
    std::vector<std::string> panelUrls;
};

// Every level in these tests comes from CFakeScreen, so the cast holds.
CFakeLevel* LevelOf(CUserMenuItem* entry)
{
    return static_cast<CFakeLevel*>(entry->m_pLevelWnd);
}

MenuSize SizeOf(const MenuRect& rect)
{
    return {int(rect.right - rect.left), int(rect.bottom - rect.top)};
}

class UserMenuModel : public ::testing::Test {
protected:
    CUserMenuItem* Child(CUserMenuItem* parent, int index) { return parent->m_Children[size_t(index)]; }
    CUserMenuItem* Popup(const char* text) { return static_cast<CUserMenuItem*>(menu->AppendPopup(text)); }

    CFakeScreen screen;
    // Because it is declared after screen, the menu is destroyed before the screen it points to.
    std::unique_ptr<CUserMenu> menu = std::make_unique<CUserMenu>(&screen);
    // Read after the menu is built, so the baseline includes the root itself, and closing must
    // bring the count back to exactly this number.
    int m_liveBefore = CUserMenuItem::LiveCount();
};

TEST_F(UserMenuModel, IdsOfEntriesAndSubLevels)
{
    // Separators carry id 0 and may repeat. Any other id already used at the same level is
    // refused, whatever its flags, so the count is two separators and one entry.
    EXPECT_TRUE(menu->AppendItem(USERMENU_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(menu->AppendItem(USERMENU_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(menu->AppendItem(0, 1125, "拷贝用户名"));
    EXPECT_FALSE(menu->AppendItem(USERMENU_DISABLED, 1125, "again"));
    EXPECT_EQ(menu->GetItemCount(), 3);
    EXPECT_EQ(Child(menu.get(), 2)->m_ItemData.strText, "拷贝用户名");

    CUserMenuItem* first = Popup("做动作");
    CUserMenuItem* second = Popup("做动作");
    EXPECT_NE(first, second);
    // A sub-level's id is the hash of its text, and two heads with the same text are both added.
    EXPECT_EQ(first->m_ItemData.uID, HashKey("做动作"));
    EXPECT_EQ(second->m_ItemData.uID, first->m_ItemData.uID);
    EXPECT_EQ(first->m_ItemData.dwFlags, USERMENU_POPUP);
    EXPECT_EQ(first->m_pParent, menu.get());
    EXPECT_EQ(Child(menu.get(), 2)->m_pParent, nullptr);  // plain entries have no parent link
    // A sub-level's id is taken like any other: an entry may not reuse it.
    EXPECT_FALSE(menu->AppendItem(0, HashKey("做动作"), "x"));
    EXPECT_TRUE(first->AppendItem(0, 1125, "inside a sub-level the id is free"));

    // Removal takes the first match. Of sep, sep, 1125, first and second, first goes, leaving four
    // entries with second at index 3; id 0 then matches a separator.
    EXPECT_TRUE(menu->RemoveItem(HashKey("做动作")));  // the first of the two
    EXPECT_EQ(menu->GetItemCount(), 4);
    EXPECT_EQ(Child(menu.get(), 3), second);
    EXPECT_FALSE(menu->RemoveItem(4711));
    EXPECT_TRUE(menu->RemoveItem(0));  // a separator
    EXPECT_EQ(menu->GetItemCount(), 3);

    // Closing empties the root. The live count back at the baseline shows every entry made above
    // was freed, the removed ones and the nested one included.
    menu->CloseMenu();
    EXPECT_EQ(menu->GetItemCount(), 0);
    EXPECT_EQ(CUserMenuItem::LiveCount(), m_liveBefore);  // every entry, nested ones too
}

TEST(UserMenuHash, Vectors)
{
    // The hash starts at 0 and for each byte computes hash * 33 + byte, reading the byte as a
    // signed char and wrapping modulo 2^32. For example, "ab" gives 97 * 33 + 98 = 3299, and null
    // or empty text gives 0.
    struct Case {
        const char* text;
        DWORD hash;
    } cases[] = {
        {"", 0},
        {nullptr, 0},
        {"a", 97},
        {"ab", 97 * 33 + 98},
        {"\xB6\xAF", 0xFFFFF625},  // (-74) * 33 + (-81), modulo 2^32
        {"做动作", 0x9F7D9740},
        {"UserManagement", 0x086470FC},  // wraps past 2^32
    };
    for (const Case& c : cases) EXPECT_EQ(HashKey(c.text), c.hash) << (c.text ? c.text : "(null)");
}

TEST_F(UserMenuModel, SignMapKeepsTheLastRecordOfAKey)
{
    // Keys are id | kind << 16. first and second share 0x00010003, so the later record replaces
    // the earlier one, and a null record is ignored.
    tagSignInfo first{3, 1, "红旗", 0}, second{3, 1, "蓝旗", 0}, other{3, 2, "other kind", 0};
    menu->AddSignItem(&first);
    menu->AddSignItem(&second);
    menu->AddSignItem(&other);
    menu->AddSignItem(nullptr);
    ASSERT_EQ(menu->GetSignMap().size(), 2u);
    EXPECT_EQ(menu->GetSignMap().at(0x00010003), &second);
    EXPECT_EQ(menu->GetSignMap().at(0x00020003), &other);
}

TEST_F(UserMenuModel, ShowUrlIsKeptUpTo255BytesOnACharacterBoundary)
{
    menu->SetShowUrl("http://portal/PlazaStart/UserShow.aspx?userid=%d&size=%d");
    EXPECT_STREQ(menu->m_ItemData.szShowUrl, "http://portal/PlazaStart/UserShow.aspx?userid=%d&size=%d");
    menu->SetShowUrl(nullptr);  // ignored
    EXPECT_STREQ(menu->m_ItemData.szShowUrl, "http://portal/PlazaStart/UserShow.aspx?userid=%d&size=%d");

    std::string longUrl(300, 'u');
    // At most 255 bytes are kept, so 300 'u' become the first 255.
    menu->SetShowUrl(longUrl.c_str());
    EXPECT_EQ(std::string(menu->m_ItemData.szShowUrl), longUrl.substr(0, 255));
    // A double-byte character across the 255th byte is left out whole.
    std::string gbk = std::string(254, 'u') + "用户";
    menu->SetShowUrl(gbk.c_str());
    // The two-byte character would take bytes 255 and 256, one past the 255 kept, so only the 254
    // 'u' remain.
    EXPECT_EQ(std::string(menu->m_ItemData.szShowUrl), std::string(254, 'u'));
    menu->SetShowUrl("short");
    EXPECT_STREQ(menu->m_ItemData.szShowUrl, "short");
    EXPECT_EQ(menu->m_ItemData.szShowUrl[6], '\0');  // the rest is cleared
}

TEST_F(UserMenuModel, QueriesAnswerEachPart)
{
    IUserMenuItem* entry = menu.get();
    IUserMenu* data = menu.get();
    // A request by id with INTERFACE_VERSION returns the matching interface of the same object,
    // and IUnknownEx answers with the entry interface. The 1.2 request and an unsupported id both
    // give null.
    EXPECT_EQ(menu->QueryInterface(IUserMenu::kId, INTERFACE_VERSION), static_cast<void*>(data));
    EXPECT_EQ(menu->QueryInterface(IUserMenuItem::kId, INTERFACE_VERSION), static_cast<void*>(entry));
    EXPECT_EQ(menu->QueryInterface(IUnknownEx::kId, INTERFACE_VERSION), static_cast<void*>(entry));
    EXPECT_EQ(data->QueryInterface(IUserMenuItem::kId, INTERFACE_VERSION), static_cast<void*>(entry));
    EXPECT_EQ(menu->QueryInterface(IUserMenu::kId, PackVersion(1, 2, 0, 0)), nullptr);
    EXPECT_EQ(menu->QueryInterface(IChatElementContainer::kId, INTERFACE_VERSION), nullptr);
    EXPECT_EQ(data->GetRootItem(), entry);
}

TEST_F(UserMenuModel, SubLevelSizeFromItsEntries)
{
    CUserMenuItem* actions = Popup("做动作");
    actions->AppendItem(0, 1, "抱抱");  // 24 pixels wide here
    actions->AppendItem(USERMENU_SEPARATOR, 0, nullptr);
    actions->AppendItem(0, 2, "挥手");
    ASSERT_TRUE(actions->TrackPopupMenu(0, 10, 10, nullptr));
    // Height is 6 plus 23 per entry and 2 per separator. Width is the widest text, at least 50,
    // plus 35, so texts 24 pixels wide give 85.
    EXPECT_EQ(SizeOf(LevelOf(actions)->m_rect).cy, 6 + 23 + 2 + 23);
    EXPECT_EQ(SizeOf(LevelOf(actions)->m_rect).cx, 50 + 35);

    CUserMenuItem* wide = Popup("管理");
    wide->AppendItem(0, 3, std::string(20, 'w').c_str());  // 120 pixels here
    ASSERT_TRUE(wide->TrackPopupMenu(0, 10, 10, nullptr));
    // 120 pixels exceed the 50 minimum, giving 155, and an empty level is 85 by 6.
    EXPECT_EQ(SizeOf(LevelOf(wide)->m_rect), (MenuSize{120 + 35, 6 + 23}));

    CUserMenuItem* empty = Popup("空");
    ASSERT_TRUE(empty->TrackPopupMenu(0, 10, 10, nullptr));
    EXPECT_EQ(SizeOf(LevelOf(empty)->m_rect), (MenuSize{85, 6}));
}

TEST_F(UserMenuModel, PanelOpensWhereItFits)
{
    struct Case {
        int x, y;
        LONG left, top;
    } cases[] = {
        {100, 100, 100, 100},
        {1024 - 100, 100, 1024 - 100 - 460, 100},   // 100 left of the right edge
        {1024 - 460, 100, 1024 - 460, 100},         // just fits
        {1024 - 459, 100, 1024 - 459 - 460, 100},
        {100, 738 - 10, 100, 738 - 10 - 400},        // near the bottom: upwards
        {1024 - 5, 738 - 5, 1024 - 5 - 460, 738 - 5 - 400},
        {100, 350, 100, 0},                          // upwards would pass the top
    };
    // The 460 x 400 panel opens at the point unless it would pass the work area; then it moves
    // left or up by its own size, and a result below 0 is clamped to 0. At x = 564 its right edge
    // is exactly 1024, while at 565 it would reach 1025. At y = 350, moving up gives -50, so top
    // becomes 0.
    for (const Case& c : cases) {
        ASSERT_TRUE(menu->TrackPopupMenu(0, c.x, c.y, nullptr));
        MenuRect rect = LevelOf(menu.get())->m_rect;
        EXPECT_EQ(rect.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(rect.top, c.top) << c.x << "," << c.y;
        EXPECT_EQ(SizeOf(rect), (MenuSize{460, 400}));
    }
    // On a work area narrower than the panel: leftwards would pass its left edge.
    screen.work = {0, 0, 700, 738};
    // 400 + 460 = 860 passes 700, and 400 - 460 = -60 is clamped to 0.
    ASSERT_TRUE(menu->TrackPopupMenu(0, 400, 100, nullptr));
    EXPECT_EQ(LevelOf(menu.get())->m_rect.left, 0);
    // Each tracking replaces the open panel with a new window of the same object.
    EXPECT_EQ(screen.log.opened, 8);
    EXPECT_EQ(screen.log.closed, 7);
    EXPECT_EQ(screen.panelUrls.size(), 1u);
}

TEST_F(UserMenuModel, SubLevelPastTheRightEdgeFlipsByTheRootsWidth)
{
    // The root panel opens at (500, 100), the origin that entry rectangles are relative to.
    ASSERT_TRUE(menu->TrackPopupMenu(0, 500, 100, nullptr));
    CUserMenuItem* actions = Popup("做动作");
    actions->AppendItem(0, 1, "抱抱");
    actions->m_ItemData.rcItem = {200, 30, 457, 53};
    // Beside its entry: the top-right corner in screen coordinates, 4 further right.
    actions->OpenSubMenu(0, 0, nullptr);
    ASSERT_TRUE(LevelOf(actions)->IsOpen());
    EXPECT_EQ(LevelOf(actions)->m_rect.left, 500 + 457 + 4 - 460 - 85);
    EXPECT_EQ(LevelOf(actions)->m_rect.top, 100 + 30);

    actions->m_pLevelWnd->Close();
    // At (939, 709) the 85 x 29 level ends exactly at 1024 and 738. One pixel further in each
    // direction, it flips left by 460 + 85 and moves up by its own 29.
    ASSERT_TRUE(actions->TrackPopupMenu(0, 1024 - 85, 738 - 29, nullptr));  // just fits
    EXPECT_EQ(LevelOf(actions)->m_rect.left, 1024 - 85);
    EXPECT_EQ(LevelOf(actions)->m_rect.top, 738 - 29);
    actions->m_pLevelWnd->Close();
    ASSERT_TRUE(actions->TrackPopupMenu(0, 1024 - 84, 738 - 28, nullptr));
    EXPECT_EQ(LevelOf(actions)->m_rect.left, 1024 - 84 - 460 - 85);
    EXPECT_EQ(LevelOf(actions)->m_rect.top, 738 - 28 - 29);

    // A deeper level flips by the root's width too.
    CUserMenuItem* deeper = static_cast<CUserMenuItem*>(actions->AppendPopup("更多"));
    deeper->AppendItem(0, 7, "x");
    // 1000 + 85 passes 1024, so the level lands at 1000 - 545 = 455, the same rule as one level
    // up.
    ASSERT_TRUE(deeper->TrackPopupMenu(0, 1000, 10, nullptr));
    EXPECT_EQ(LevelOf(deeper)->m_rect.left, 1000 - 460 - 85);
}

TEST_F(UserMenuModel, AnOpenSubLevelIsNotTrackedAgainAndAFailureChangesNothing)
{
    CUserMenuItem* actions = Popup("做动作");
    actions->AppendItem(0, 1, "抱抱");
    // A successful tracking clears m_bClosing. A second tracking of the open level fails and
    // leaves it where it was, with one opening logged.
    actions->m_bClosing = true;
    ASSERT_TRUE(actions->TrackPopupMenu(0, 10, 10, nullptr));
    EXPECT_FALSE(actions->m_bClosing);
    EXPECT_FALSE(actions->TrackPopupMenu(0, 20, 20, nullptr));
    EXPECT_EQ(LevelOf(actions)->m_rect.left, 10);
    EXPECT_EQ(screen.log.opened, 1);

    // When the screen refuses, tracking fails and nothing changes: m_bClosing stays set and the
    // entries stay. The root panel fails in the same way.
    screen.refuse = true;
    CUserMenuItem* refused = Popup("管理");
    refused->AppendItem(0, 2, "踢");
    refused->m_bClosing = true;
    EXPECT_FALSE(refused->TrackPopupMenu(0, 10, 10, nullptr));
    EXPECT_TRUE(refused->m_bClosing);
    EXPECT_EQ(refused->GetItemCount(), 1);
    EXPECT_FALSE(menu->TrackPopupMenu(0, 10, 10, nullptr));
}

TEST_F(UserMenuModel, PanelThatRaisesWhileMadeIsNotReportedOpen)
{
    // The panel's Open throws, and the test expects TrackPopupMenu to report false rather than let
    // the exception through, with the entries kept.
    screen.raise = true;
    menu->AppendItem(0, 1125, "拷贝用户名");
    EXPECT_FALSE(menu->TrackPopupMenu(0, 10, 10, nullptr));
    EXPECT_EQ(menu->GetItemCount(), 1);
}

TEST_F(UserMenuModel, ClosingTheRootClosesEveryOpenLevelUnlessItIsClosingAlready)
{
    CUserMenuItem* actions = Popup("做动作");
    actions->AppendItem(0, 1, "抱抱");
    ASSERT_TRUE(menu->TrackPopupMenu(0, 10, 10, nullptr));
    ASSERT_TRUE(actions->TrackPopupMenu(0, 470, 10, nullptr));
    CFakeLevel* panel = LevelOf(menu.get());

    // The root's window is going already: only the entries are removed.
    menu->m_bClosing = true;
    menu->CloseMenu();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(screen.log.closed, 1);  // the sub-level, with its entry
    EXPECT_EQ(menu->GetItemCount(), 0);

    menu->m_bClosing = false;
    // With m_bClosing cleared, the same call closes the root's panel too, and the live count
    // returns to the baseline.
    menu->CloseMenu();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(CUserMenuItem::LiveCount(), m_liveBefore);
}

TEST_F(UserMenuModel, SubLevelClosesOnlyWhenThePointerIsOutsideIt)
{
    CUserMenuItem* actions = Popup("做动作");
    actions->AppendItem(0, 1, "抱抱");
    actions->CloseIfMouseOutside();  // no window: nothing
    ASSERT_TRUE(actions->TrackPopupMenu(0, 100, 100, nullptr));  // 85 x 29
    struct Case {
        MenuPoint pointer;
        bool stays;
    } cases[] = {{{100, 100}, true}, {{184, 128}, true}, {{185, 110}, false}, {{150, 129}, false}, {{99, 110}, false}};
    for (const Case& c : cases) {
        // A case that closed the level reopens it at the same place before the next pointer is
        // tried.
        if (!actions->m_pLevelWnd->IsOpen()) {
            ASSERT_TRUE(actions->TrackPopupMenu(0, 100, 100, nullptr));
        }
        screen.cursor = c.pointer;
        actions->CloseIfMouseOutside();
        EXPECT_EQ(actions->m_pLevelWnd->IsOpen(), c.stays) << c.pointer.x << "," << c.pointer.y;
        // Closing the level leaves its entries in place.
        EXPECT_EQ(actions->GetItemCount(), 1);
    }
}

TEST_F(UserMenuModel, OnlyAHeadWithEntriesOpensItsSubLevel)
{
    ASSERT_TRUE(menu->TrackPopupMenu(0, 10, 10, nullptr));
    CUserMenuItem* empty = Popup("空");
    // A head with no entries makes no level, so only the root's window was ever opened.
    empty->OpenSubMenu(0, 0, nullptr);
    EXPECT_EQ(empty->m_pLevelWnd, nullptr);
    menu->AppendItem(0, 5, "plain");
    Child(menu.get(), 1)->OpenSubMenu(0, 0, nullptr);  // no children, no parent
    EXPECT_EQ(Child(menu.get(), 1)->m_pLevelWnd, nullptr);
    EXPECT_EQ(screen.log.opened, 1);
}

TEST_F(UserMenuModel, EntriesStackInTheAreaAndSeparatorsAreNeverHit)
{
    menu->AppendItem(0, 1, "一");
    menu->AppendItem(USERMENU_SEPARATOR, 0, nullptr);
    menu->AppendItem(USERMENU_DISABLED, 2, "二");
    // The panel's entry area stacks entries from top 3, each 23 high, with a separator 2 high,
    // giving tops 3, 26 and 28; left is 200 and right is 457.
    LayoutEntries(menu->m_Children, EntryArea(true, 460, 400));
    EXPECT_EQ(Child(menu.get(), 0)->m_ItemData.rcItem.top, 3);
    EXPECT_EQ(Child(menu.get(), 1)->m_ItemData.rcItem.top, 26);
    EXPECT_EQ(Child(menu.get(), 2)->m_ItemData.rcItem.top, 28);
    EXPECT_EQ(Child(menu.get(), 2)->m_ItemData.rcItem.bottom, 51);
    EXPECT_EQ(Child(menu.get(), 2)->m_ItemData.rcItem.left, 200);
    EXPECT_EQ(Child(menu.get(), 2)->m_ItemData.rcItem.right, 457);
    struct Case {
        int x, y, hit;
    } cases[] = {{200, 3, 0}, {456, 25, 0}, {300, 26, -1}, {300, 27, -1}, {300, 28, 2}, {300, 51, -1},
                 {199, 10, -1}, {457, 10, -1}, {300, 2, -1}};
    // Rectangles include their left and top but not their right and bottom, so (456, 25) hits
    // while x 457 or y 51 does not. The separator's rows 26 and 27 never hit, while the disabled
    // entry does.
    for (const Case& c : cases) EXPECT_EQ(HitTestEntries(menu->m_Children, c.x, c.y), c.hit) << c.x << "," << c.y;
    // A sub-level's area keeps 3 pixels on each side: 3 to 82 of 85.
    EXPECT_EQ(EntryArea(false, 85, 54).left, 3);
    EXPECT_EQ(EntryArea(false, 85, 54).right, 82);
}

}  // namespace
