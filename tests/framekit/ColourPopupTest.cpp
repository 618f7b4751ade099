// The colour picker from framekit.dll with a hidden parent that records what
// it is told, the colour dialog behind the framework's stand-in.
#include "ColorDialog.h"
#include "ColourPopup.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

namespace {

struct tagReport {
    UINT code;
    COLORREF colour;
    HWND from;
};

class CRecordingParent : public CWnd {
public:
    std::vector<tagReport> reports;
    // What the parent does on hearing a report, after recording it.
    std::function<void(const tagReport&)> onReport;

protected:
    bool OnNotify(NMHDR* header, LRESULT*) override
    {
        auto* notify = reinterpret_cast<tagColourPopupNotify*>(header);
        EXPECT_EQ(header->idFrom, 0u);
        EXPECT_EQ(notify->dwReserved, 0u);
        reports.push_back({header->code, notify->crColour, header->hwndFrom});
        if (onReport) onReport(reports.back());
        return true;
    }
};

// A picker whose memory comes from the system in whole pages, which are
// decommitted (and stay reserved, so that nothing else lands there) when the
// picker deletes itself: any touch of the object after its own deletion
// faults at once instead of reading what the heap left.
class CGuardedPopup : public CColourPopup {
public:
    using CColourPopup::CColourPopup;
    static void* operator new(std::size_t size)
    {
        void* memory = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (memory == nullptr) throw std::bad_alloc();
        return memory;
    }
    static void operator delete(void* memory)
    {
        ++deletions;
        VirtualFree(memory, 0, MEM_DECOMMIT);
    }
    static inline int deletions = 0;
};

constexpr const char* kSection = "ChatColours";
constexpr const char* kRegistryKey = "TaloriaColourPopupTest";
const COLORREF kInitial = RGB(1, 2, 3);

// The stand-in for the system's colour dialog: what it was offered, what it
// does while it is "open", and its answer.
struct tagColourDialogScript {
    std::vector<COLORREF> offeredCustom;
    COLORREF offeredColour = 0;
    DWORD flags = 0;
    std::function<void()> whileOpen;
    BOOL answer = FALSE;
    COLORREF chosen = 0;
    COLORREF newCustomZero = 0;
} g_dialog;

BOOL ScriptedColourDialog(CHOOSECOLORA* request)
{
    g_dialog.offeredCustom.assign(request->lpCustColors, request->lpCustColors + 16);
    g_dialog.offeredColour = request->rgbResult;
    g_dialog.flags = request->Flags;
    request->lpCustColors[0] = g_dialog.newCustomZero;
    if (g_dialog.whileOpen) g_dialog.whileOpen();
    if (g_dialog.answer) request->rgbResult = g_dialog.chosen;
    return g_dialog.answer;
}

class ColourPopup : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(CWnd::RegisterWndClass("ColourPopupTestParent")); }
    void SetUp() override
    {
        app.SetRegistryKey(kRegistryKey);
        RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
        // A hidden parent away from the screen's corner, so that a child
        // window would land elsewhere than the screen point.
        ASSERT_TRUE(parent.CreateEx(0, "ColourPopupTestParent", "", WS_POPUP, 50, 60, 120, 30, nullptr));
        HubSetChooseColorProc(ScriptedColourDialog);
        g_dialog = {};
        alive = CColourPopup::LiveCount();
    }
    void TearDown() override
    {
        HubSetChooseColorProc(nullptr);
        RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
    }
    // The reports that end a choice (confirmed or cancelled): one per picker.
    int Endings() const
    {
        int endings = 0;
        for (const tagReport& report : parent.reports) endings += report.code != COLOUR_POPUP_HOT;
        return endings;
    }
    HWND Open(POINT at, const char* defaultText, const char* customText)
    {
        auto* popup = new CColourPopup(at, kInitial, &parent, 7, defaultText, customText, kSection);
        picker = popup->m_hWnd;
        EXPECT_EQ(CColourPopup::LiveCount(), alive + 1);
        return picker;
    }
    static void Key(HWND popup, UINT key) { SendMessageA(popup, WM_KEYDOWN, key, 0); }

    CWinApp app{"ColourPopupTest"};
    CRecordingParent parent;
    HWND picker = nullptr;
    int alive = 0;
};

TEST_F(ColourPopup, PopUpAtTheScreenPointReportingEveryBoxThenEscape)
{
    const int margin = GetSystemMetrics(SM_CXEDGE);
    HWND popup = Open({200, 150}, nullptr, nullptr);
    ASSERT_TRUE(IsWindow(popup));
    RECT rect{};
    GetWindowRect(popup, &rect);
    EXPECT_EQ(rect.left, 200);
    EXPECT_EQ(rect.top, 150);
    EXPECT_EQ(rect.right - rect.left, 8 * 18 + 2 * margin);
    EXPECT_EQ(rect.bottom - rect.top, 5 * 18 + 2 * margin);
    LONG_PTR style = GetWindowLongPtrA(popup, GWL_STYLE);
    EXPECT_NE(style & WS_POPUP, 0);
    EXPECT_EQ(style & WS_CHILD, 0);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), parent.m_hWnd);
    EXPECT_EQ(GetCapture(), popup);

    for (int box = 0; box < 40; ++box)
        SendMessageA(popup, WM_MOUSEMOVE, 0,
                     MAKELPARAM(margin + (box % 8) * 18 + 9, margin + (box / 8) * 18 + 9));
    ASSERT_EQ(parent.reports.size(), 40u);
    for (int box = 0; box < 40; ++box) {
        EXPECT_EQ(parent.reports[size_t(box)].code, COLOUR_POPUP_HOT);
        EXPECT_EQ(parent.reports[size_t(box)].colour, CColourPopup::GetColour(box)) << box;
        EXPECT_EQ(parent.reports[size_t(box)].from, popup);
    }
    EXPECT_STREQ(CColourPopup::GetColourName(35), "Pale green ");
    Key(popup, VK_ESCAPE);
    EXPECT_EQ(Endings(), 1);
    ASSERT_EQ(parent.reports.size(), 41u);
    EXPECT_EQ(parent.reports.back().code, COLOUR_POPUP_CANCELLED);
    EXPECT_EQ(parent.reports.back().colour, kInitial);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(CColourPopup::LiveCount(), alive);
}

TEST_F(ColourPopup, KeysReachTheTextCellsAndAClickInsideConfirms)
{
    HWND popup = Open({300, 200}, "默认颜色", "更多颜色");
    Key(popup, VK_UP);    // from none: the more-colours cell, reporting the initial colour
    Key(popup, VK_UP);    // the last box
    Key(popup, VK_RIGHT); // past it: the more-colours cell
    Key(popup, VK_DOWN);  // the default cell
    Key(popup, VK_RIGHT); // box 0
    std::vector<COLORREF> colours;
    for (const tagReport& report : parent.reports) colours.push_back(report.colour);
    EXPECT_EQ(colours, (std::vector<COLORREF>{kInitial, RGB(255, 255, 255), kInitial, CLR_DEFAULT, RGB(0, 0, 0)}));
    SendMessageA(popup, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Endings(), 1);
    EXPECT_EQ(parent.reports.back().code, COLOUR_POPUP_CHOSEN);
    EXPECT_EQ(parent.reports.back().colour, RGB(0, 0, 0));
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(CColourPopup::LiveCount(), alive);
}

TEST_F(ColourPopup, TakesTheMouseBackWhenAMessagePassesThroughIt)
{
    HWND popup = Open({300, 200}, nullptr, nullptr);
    SetCapture(parent.m_hWnd);
    MSG message{popup, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1), 0, {}};
    EXPECT_FALSE(CWinApp::PreTranslate(&message));
    EXPECT_EQ(GetCapture(), popup);
    // Losing the focus lets the mouse go, until the next message.
    SendMessageA(popup, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    CWinApp::PreTranslate(&message);
    EXPECT_EQ(GetCapture(), popup);
    Key(popup, VK_ESCAPE);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ColourPopup, NearTheBottomItOpensAboveItsParent)
{
    HMONITOR monitor = MonitorFromWindow(parent.m_hWnd, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfoA(monitor, &info));
    int height = info.rcWork.bottom - info.rcWork.top;
    SetWindowPos(parent.m_hWnd, nullptr, 50, height - 40, 120, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    HWND popup = Open({50, height - 10}, "默认颜色", "更多颜色");
    RECT rect{};
    GetWindowRect(popup, &rect);
    EXPECT_EQ(rect.bottom, height - 40);
    Key(popup, VK_ESCAPE);
}

TEST_F(ColourPopup, CustomColoursComeFromTheProfileAndGoBackAfterCancel)
{
    app.WriteProfileInt(kSection, "CUSTOM_COLOR_3", 0x123456);
    app.WriteProfileString(kSection, "CUSTOM_COLOR_5", "not a number");
    HWND popup = Open({300, 200}, "默认颜色", "更多颜色");
    Key(popup, VK_UP);  // the more-colours cell
    g_dialog.newCustomZero = RGB(171, 205, 239);
    g_dialog.answer = FALSE;
    Key(popup, VK_RETURN);
    EXPECT_EQ(g_dialog.offeredColour, kInitial);
    EXPECT_EQ(g_dialog.flags & (CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT), DWORD(CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT));
    ASSERT_EQ(g_dialog.offeredCustom.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(g_dialog.offeredCustom[size_t(i)], i == 3 ? 0x123456u : 0xFFFFFFu) << i;
    EXPECT_EQ(parent.reports.back().code, COLOUR_POPUP_CANCELLED);
    EXPECT_EQ(parent.reports.back().colour, kInitial);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(CColourPopup::LiveCount(), alive);
    EXPECT_EQ(app.GetProfileInt(kSection, "CUSTOM_COLOR_0", 0), RGB(171, 205, 239));
    EXPECT_EQ(app.GetProfileInt(kSection, "CUSTOM_COLOR_5", 0), 0xFFFFFFu);

    // The next picker offers what the dialog left.
    popup = Open({300, 200}, nullptr, "更多颜色");
    Key(popup, VK_LEFT);  // from none: the more-colours cell
    g_dialog.answer = TRUE;
    g_dialog.chosen = RGB(7, 7, 7);
    Key(popup, VK_SPACE);
    EXPECT_EQ(Endings(), 2);
    EXPECT_EQ(g_dialog.offeredCustom[0], RGB(171, 205, 239));
    EXPECT_EQ(g_dialog.offeredCustom[3], 0x123456u);
    EXPECT_EQ(parent.reports.back().code, COLOUR_POPUP_CHOSEN);
    EXPECT_EQ(parent.reports.back().colour, RGB(7, 7, 7));
}

TEST_F(ColourPopup, AnEndingWhileTheDialogIsOpenLeavesThePickerToTheFirst)
{
    HWND popup = Open({300, 200}, "默认颜色", "更多颜色");
    Key(popup, VK_UP);
    size_t before = parent.reports.size();
    g_dialog.whileOpen = [&] {
        // The application is deactivated while the dialog is shown.
        SendMessageA(popup, WM_ACTIVATEAPP, FALSE, 0);
        EXPECT_TRUE(IsWindow(popup));
        EXPECT_EQ(CColourPopup::LiveCount(), alive + 1);
    };
    g_dialog.answer = TRUE;
    g_dialog.chosen = RGB(9, 9, 9);
    Key(popup, VK_RETURN);
    ASSERT_EQ(parent.reports.size(), before + 2);
    EXPECT_EQ(parent.reports[before].code, COLOUR_POPUP_CANCELLED);
    EXPECT_EQ(parent.reports[before].colour, kInitial);
    EXPECT_EQ(parent.reports[before + 1].code, COLOUR_POPUP_CHOSEN);
    EXPECT_EQ(parent.reports[before + 1].colour, RGB(9, 9, 9));
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(CColourPopup::LiveCount(), alive);
}

TEST_F(ColourPopup, ClickOutsideCancelsAndDeactivationCancels)
{
    HWND popup = Open({300, 200}, nullptr, nullptr);
    SendMessageA(popup, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    SendMessageA(popup, WM_LBUTTONUP, 0, MAKELPARAM(-30, 5));
    EXPECT_EQ(parent.reports.back().code, COLOUR_POPUP_CANCELLED);
    EXPECT_EQ(parent.reports.back().colour, kInitial);
    EXPECT_FALSE(IsWindow(popup));

    popup = Open({300, 200}, nullptr, nullptr);
    SendMessageA(popup, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(parent.reports.back().code, COLOUR_POPUP_CANCELLED);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(CColourPopup::LiveCount(), alive);
}

// The parent ends the picker, or itself with the picker it owns, inside one
// of its reports: the picker goes once, touches nothing of itself after
// that, and reports nothing more (its destruction is no second ending).
struct tagEndingCase {
    const char* name;
    std::vector<UINT> keys;  // what the user does
    UINT endsOn;             // the report the parent acts on
    bool parentGoes;         // destroys itself rather than the picker
    std::vector<UINT> reported;
};

TEST_F(ColourPopup, AParentThatEndsThePickerInsideAReportLeavesNothingRunning)
{
    const tagEndingCase cases[] = {
        {"picker on a hover", {VK_RIGHT, VK_RIGHT}, COLOUR_POPUP_HOT, false, {COLOUR_POPUP_HOT}},
        {"picker on the choice", {VK_RIGHT, VK_RETURN}, COLOUR_POPUP_CHOSEN, false, {COLOUR_POPUP_HOT, COLOUR_POPUP_CHOSEN}},
        {"parent on the choice", {VK_RIGHT, VK_SPACE}, COLOUR_POPUP_CHOSEN, true, {COLOUR_POPUP_HOT, COLOUR_POPUP_CHOSEN}},
        {"parent on the cancel", {VK_ESCAPE}, COLOUR_POPUP_CANCELLED, true, {COLOUR_POPUP_CANCELLED}},
        // The more-colours cell's dialog is open when the application is
        // deactivated; the dialog then returns with a colour.
        {"picker while the dialog is open", {VK_UP, VK_RETURN}, COLOUR_POPUP_CANCELLED, false,
         {COLOUR_POPUP_HOT, COLOUR_POPUP_CANCELLED}},
    };
    for (const tagEndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!parent.IsWindow())
            ASSERT_TRUE(parent.CreateEx(0, "ColourPopupTestParent", "", WS_POPUP, 50, 60, 120, 30, nullptr));
        parent.reports.clear();
        CGuardedPopup::deletions = 0;
        auto* popup = new CGuardedPopup({300, 200}, kInitial, &parent, 0, "默认颜色", "更多颜色", kSection);
        HWND window = popup->m_hWnd;
        ASSERT_TRUE(IsWindow(window));
        parent.onReport = [&](const tagReport& report) {
            if (report.code != c.endsOn) return;
            parent.onReport = nullptr;
            DestroyWindow(c.parentGoes ? parent.m_hWnd : report.from);
        };
        g_dialog = {};
        g_dialog.whileOpen = [&] { SendMessageA(window, WM_ACTIVATEAPP, FALSE, 0); };
        g_dialog.answer = TRUE;
        g_dialog.chosen = RGB(9, 9, 9);
        for (UINT key : c.keys) Key(window, key);

        std::vector<UINT> codes;
        for (const tagReport& report : parent.reports) codes.push_back(report.code);
        EXPECT_EQ(codes, c.reported);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(CGuardedPopup::deletions, 1);
        EXPECT_EQ(CColourPopup::LiveCount(), alive);
        EXPECT_EQ(parent.IsWindow(), !c.parentGoes);
    }
    parent.onReport = nullptr;
    g_dialog = {};
}

}  // namespace
