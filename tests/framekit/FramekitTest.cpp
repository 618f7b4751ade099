// framekit's HTML view, manual tool tips and tray icon under Wine, with the
// edge cases their users rely on.
#include "HtmlBrower.h"
#include "ManualToolTipCtrl.h"
#include "TrayUint.h"
#include "WaitFor.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kClass = "FramekitTestWnd";

class Framekit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(CWnd::RegisterWndClass(kClass)); }
};

// Counts what reaches the control instead of opening it.
class CCountingBrower : public CHtmlBrower {
public:
    std::vector<std::string> opened;
    bool Navigate2(const char* url, DWORD flags, const char*, const char*, const void*, DWORD) override
    {
        EXPECT_EQ(flags, 0u);
        opened.push_back(url);
        return true;
    }
};

TEST_F(Framekit, HtmlViewOpensAnAddressOnceAndOnlyWhileEnabled)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, kClass, "", WS_POPUP, 0, 0, 300, 200, nullptr));
    CCountingBrower view;
    view.Navigate("http://portal.example/a");  // before the window: kept
    EXPECT_STREQ(view.GetNavigateURL(), "http://portal.example/a");
    EXPECT_TRUE(view.EnableBrowser(true));  // no window yet: nothing opens
    EXPECT_TRUE(view.opened.empty());
    EXPECT_FALSE(view.EnableBrowser(false));
    EXPECT_STREQ(view.GetNavigateURL(), "");  // disabling forgets

    ASSERT_TRUE(view.Create(parent.m_hWnd, {0, 0, 200, 100}, 22));
    view.Navigate("http://portal.example/a");
    EXPECT_TRUE(view.opened.empty());  // disabled: remembered only
    EXPECT_TRUE(view.EnableBrowser(true));
    EXPECT_TRUE(view.EnableBrowser(true));  // no change, no second opening
    view.Navigate(nullptr);
    EXPECT_EQ(view.opened, std::vector<std::string>{"http://portal.example/a"});
    // Addresses are told apart by case: a page's path and query may be.
    view.Navigate("http://portal.example/A");
    view.Navigate("http://portal.example/A");
    EXPECT_STREQ(view.GetNavigateURL(), "http://portal.example/A");
    view.Navigate("http://portal.example/a");
    EXPECT_EQ(view.opened, (std::vector<std::string>{"http://portal.example/a", "http://portal.example/A",
                                                     "http://portal.example/a"}));

    EXPECT_FALSE(view.EnableBrowser(false));
    EXPECT_TRUE(view.EnableBrowser(true));
    EXPECT_EQ(view.opened.size(), 3u);  // nothing until a new address
    view.Navigate("http://portal.example/a");
    EXPECT_EQ(view.opened.size(), 4u);
}

// Records what the program tells the tip window.
class CRecordingTip : public CManualToolTipCtrl {
public:
    std::vector<POINT> positions;
    std::vector<bool> activations;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == TTM_TRACKPOSITION) positions.push_back({LOWORD(lParam), HIWORD(lParam)});
        if (msg == TTM_TRACKACTIVATE) activations.push_back(wParam != 0);
        return CManualToolTipCtrl::WindowProc(msg, wParam, lParam);
    }
};

TEST_F(Framekit, ManualToolTipPlacesShowsAndHidesOnTime)
{
    CWnd dialog, edit, other;
    ASSERT_TRUE(dialog.CreateEx(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr));
    ASSERT_TRUE(edit.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 100, 200, 50, 20, dialog.m_hWnd, 1001));
    ASSERT_TRUE(other.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, dialog.m_hWnd, 1002));
    RECT at = edit.GetWindowRect();
    ASSERT_EQ((std::vector<LONG>{at.left, at.top, at.right, at.bottom}), (std::vector<LONG>{100, 200, 150, 220}));

    CRecordingTip tip;
    ASSERT_TRUE(tip.Create(&dialog));
    EXPECT_TRUE(tip.AddManualTool(&edit, "桌号必须是数字", 0));
    EXPECT_TRUE(tip.AddManualTool(&other, "密码", 0));
    TOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = dialog.m_hWnd;
    info.uId = UINT_PTR(edit.m_hWnd);
    ASSERT_TRUE(tip.GetToolInfo(&info));
    EXPECT_EQ(info.uFlags & (TTF_IDISHWND | TTF_TRACK), UINT(TTF_IDISHWND | TTF_TRACK));

    tip.ShowToolTip(&edit, 3000, nullptr);
    ASSERT_EQ(tip.positions.size(), 1u);
    EXPECT_EQ(tip.positions[0].x, 110);
    EXPECT_EQ(tip.positions[0].y, 212);
    EXPECT_EQ(tip.activations, std::vector<bool>{true});
    EXPECT_EQ(tip.GetCurrentTool(), &edit);

    // Again for the same control: only the 3 s start over.
    tip.ShowToolTip(&edit, 3000, nullptr);
    EXPECT_EQ(tip.positions.size(), 1u);
    EXPECT_EQ(tip.activations.size(), 1u);
    EXPECT_TRUE(KillTimer(tip.m_hWnd, CManualToolTipCtrl::kTimerId));  // running
    tip.SendMessage(WM_TIMER, CManualToolTipCtrl::kTimerId);  // as when the 3 s are up
    EXPECT_EQ(tip.activations, (std::vector<bool>{true, false}));
    EXPECT_EQ(tip.GetCurrentTool(), nullptr);

    // Another control at a given point takes over from a shown tip, and the
    // real timer hides it.
    tip.ShowToolTip(&edit, 3000, nullptr);
    POINT point{33, 44};
    tip.ShowToolTip(&other, 150, &point);
    EXPECT_EQ(tip.positions.back().x, 33);
    EXPECT_EQ(tip.positions.back().y, 44);
    EXPECT_EQ(tip.activations, (std::vector<bool>{true, false, true, false, true}));
    ASSERT_TRUE(PumpUntil([&] { return tip.GetCurrentTool() == nullptr; }, 3000));
    EXPECT_EQ(tip.activations.back(), false);

    // Losing the focus hides the tip; asking again for the same control
    // shows it again rather than timing an invisible tip.
    tip.ShowToolTip(&edit, 3000, nullptr);
    tip.SendMessage(WM_KILLFOCUS);
    EXPECT_EQ(tip.activations.back(), false);
    tip.ShowToolTip(&edit, 3000, nullptr);
    EXPECT_EQ(tip.activations.back(), true);

    // 0 ms hides at once; with nothing shown it changes nothing.
    tip.ShowToolTip(&edit, 3000, nullptr);
    tip.ShowToolTip(&edit, 0, nullptr);
    EXPECT_EQ(tip.GetCurrentTool(), nullptr);
    size_t count = tip.activations.size();
    tip.ShowToolTip(nullptr, 0, nullptr);
    EXPECT_EQ(tip.activations.size(), count);
}

TEST_F(Framekit, TrayIconTakesOnlyUserMessagesAndKeepsABalloonForTheAdd)
{
    static_assert(sizeof(CTrayUint) == 489);
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr));
    CTrayUint tray;
    EXPECT_EQ(tray.m_notifyData.cbSize, 488u);
    EXPECT_FALSE(tray.Create(&frame, WM_USER - 1));
    EXPECT_FALSE(tray.Create(nullptr, WM_USER));
    CWnd unborn;
    EXPECT_FALSE(tray.Create(&unborn, WM_USER));
    EXPECT_EQ(tray.m_notifyData.uFlags, 0u);
    ASSERT_TRUE(tray.Create(&frame, WM_USER));
    EXPECT_EQ(tray.m_notifyData.hWnd, frame.m_hWnd);
    EXPECT_EQ(tray.m_notifyData.uCallbackMessage, UINT(WM_USER));
    EXPECT_EQ(tray.m_notifyData.uFlags, UINT(NIF_MESSAGE));
    EXPECT_EQ(tray.m_notifyData.uID, 0u);
    EXPECT_EQ(tray.m_notifyData.szTip[0], '\0');

    EXPECT_FALSE(tray.LoadIconA(HICON(nullptr)));
    EXPECT_TRUE(tray.LoadIconA(LoadIcon(nullptr, IDI_APPLICATION)));
    EXPECT_FALSE(tray.Bubble(nullptr, "x", 1000));
    EXPECT_FALSE(tray.Bubble("x", nullptr, 1000));
    // Before the icon is shown: kept for the add.
    std::string longText(300, 'a'), longTitle(100, 'b');
    EXPECT_TRUE(tray.Bubble(longTitle.c_str(), longText.c_str(), 5000));
    EXPECT_EQ(strlen(tray.m_notifyData.szInfo), 255u);
    EXPECT_EQ(strlen(tray.m_notifyData.szInfoTitle), 63u);
    EXPECT_EQ(tray.m_notifyData.uTimeout, 5000u);
    EXPECT_EQ(tray.m_notifyData.uFlags, UINT(NIF_MESSAGE | NIF_ICON | NIF_INFO));
    EXPECT_TRUE(tray.Evince(true));
    EXPECT_TRUE(tray.m_shown);
    EXPECT_TRUE(tray.Bubble("澄岚", "您有新消息", 3000));
    EXPECT_STREQ(tray.m_notifyData.szInfo, "您有新消息");
    EXPECT_TRUE(tray.Liquid());
    EXPECT_EQ(tray.m_notifyData.uFlags & NIF_INFO, 0u);

    // Copying copies the whole record.
    CTrayUint copy;
    copy = tray;
    EXPECT_EQ(memcmp(&copy, &tray, sizeof(tray)), 0);
    copy.m_shown = false;  // one icon, removed once
    EXPECT_TRUE(tray.Evince(false));
    EXPECT_FALSE(tray.m_shown);
}

}  // namespace
