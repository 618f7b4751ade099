// The city popup under Wine: created once for an owner, placed over the
// main window with its panel and buttons where the plaza asks, shown without
// taking the activation, and answering the plaza through its two buttons.
#include "Bitmap.h"
#include "CityDrift.h"
#include "ShellFiles.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "TempFolder.h"
#include "TestPictures.h"
#include "WindowMessages.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Class name registered in SetUp for the owner window that the popup is created under.
constexpr const char* kOwnerClass = "CityDriftTestOwner";
// Four distinct colours, one per picture written in SetUp, so each pixel read back from the
// composed image shows which picture drew it.
const COLORREF kVeil = RGB(10, 20, 30), kPanel = RGB(240, 240, 250), kShow = RGB(0, 120, 220), kHide = RGB(200, 60, 40);

// Owner window that records each WM_CITY_DISPLAY_CHOSEN in arrival order, so the test can compare
// what the popup's buttons sent.
class CPlazaStandIn : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> answers;

protected:
    // Every other message goes to the base window procedure, so the owner still behaves as an
    // ordinary window.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_CITY_DISPLAY_CHOSEN) {
            answers.emplace_back(wParam, lParam);
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// Members are destroyed in reverse order, so drift goes before plaza, its owner, and the pictures
// go before the folder that holds them.
struct CityDriftTest : ::testing::Test {
    TempFolder folder;
    std::vector<std::unique_ptr<TestBmp>> pictures;
    CPlazaStandIn plaza;
    CCityDrift drift;

    // Writes the four pictures under res\MainWnd\city, points the skin at res, then creates a
    // visible 1024x720 popup as the owner.
    void SetUp() override
    {
        ASSERT_TRUE(InitSkinUi(SKINUI_LEVEL));
        std::string city = folder.File("res") + "\\MainWnd\\city";
        ASSERT_TRUE(CreateFolders(city));
        // The veil picture is only 8x8, yet the test expects it across the whole 1024x720 window,
        // so the popup must spread it over its full area.
        pictures.push_back(std::make_unique<TestBmp>(TestBmp::Plain(kVeil, 8, 8), city + "\\feeble.png"));
        pictures.push_back(std::make_unique<TestBmp>(TestBmp::Plain(kPanel, 336, 80), city + "\\ground.png"));
        // Each button strip is 256 wide, and the button is expected to be 64 wide: 256 / 4 = 64.
        pictures.push_back(std::make_unique<TestBmp>(TestBmp::Plain(kShow, 256, 24), city + "\\enable.png"));
        pictures.push_back(std::make_unique<TestBmp>(TestBmp::Plain(kHide, 256, 24), city + "\\convet.png"));
        // This must come before creation, because CreateCityDrift fails when the folder holds no
        // city pictures (see the first test).
        CSkinAttribute::SetResourceDirectory(folder.File("res").c_str());
        ASSERT_TRUE(CWnd::RegisterWndClass(kOwnerClass));
        ASSERT_TRUE(plaza.CreateEx(0, kOwnerClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 720, nullptr));
    }

    // Mouse move, press and release at one client point, all sent synchronously; the pump then
    // delivers anything the popup posted to the owner before the test checks.
    void Click(POINT at)
    {
        drift.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        drift.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        drift.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        CWinApp::PumpWaitingMessages();
    }
};

TEST_F(CityDriftTest, CreatedOnceForALiveOwner)
{
    // A null owner and a handle that is no window both fail, and neither leaves a window behind.
    EXPECT_FALSE(drift.CreateCityDrift(nullptr));
    EXPECT_FALSE(drift.CreateCityDrift(reinterpret_cast<HWND>(0x1234)));
    EXPECT_FALSE(drift.IsWindow());
    // Without the resource folder there is nothing to show.
    CSkinAttribute::SetResourceDirectory(folder.File("missing").c_str());
    EXPECT_FALSE(drift.CreateCityDrift(plaza.m_hWnd));
    CSkinAttribute::SetResourceDirectory(folder.File("res").c_str());

    ASSERT_TRUE(drift.CreateCityDrift(plaza.m_hWnd));
    HWND window = drift.m_hWnd;
    // A second call, with the window already made, returns true and keeps the same handle.
    EXPECT_TRUE(drift.CreateCityDrift(plaza.m_hWnd));
    EXPECT_EQ(drift.m_hWnd, window);
    EXPECT_EQ(GetWindow(window, GW_OWNER), plaza.m_hWnd);
    // The mask tests only the layered and tool-window bits, and both must be set.
    EXPECT_EQ(GetWindowLongPtrA(window, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TOOLWINDOW),
              WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(CityDriftTest, ShownOverTheMainWindowAndAnsweredByItsButtons)
{
    ASSERT_TRUE(drift.CreateCityDrift(plaza.m_hWnd));
    // The active window is taken before the show, so the show can be checked not to take
    // activation.
    HWND active = GetActiveWindow();
    const RECT panel{90, 186, 170, 200}, window{10, 20, 1034, 740};
    drift.ShowCityDrift(panel, window);
    EXPECT_TRUE(IsWindowVisible(drift.m_hWnd));
    EXPECT_EQ(GetActiveWindow(), active);
    // The popup covers the given window rectangle exactly: 1024x720 at (10,20).
    RECT at = drift.GetWindowRect();
    EXPECT_EQ(at.left, 10);
    EXPECT_EQ(at.top, 20);
    EXPECT_EQ(at.right, 1034);
    EXPECT_EQ(at.bottom, 740);
    RECT show = drift.GetButton(CCityDrift::kShowButton).GetControlRect();
    RECT hide = drift.GetButton(CCityDrift::kHideButton).GetControlRect();
    // Buttons are offset from the panel's top-left: show at (90+185, 186+44) = (275, 230), and
    // hide 72 px further right at 347, which leaves 8 px after the 64-wide show button.
    EXPECT_EQ(show.left, 90 + 185);
    EXPECT_EQ(show.top, 186 + 44);
    EXPECT_EQ(show.right - show.left, 64);  // one of four cells
    EXPECT_EQ(hide.left, 90 + 257);
    EXPECT_EQ(hide.top, 186 + 44);

    // Veil everywhere, the panel at its place, the buttons over it.
    CBitmap image;
    ASSERT_TRUE(drift.ComposeImage(image));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, image.GetSafeHandle());
    // (3,3) and (1000,700) lie outside the panel and buttons, (92,188) is inside the panel, and
    // (89,188) is one pixel left of it.
    EXPECT_EQ(GetPixel(dc, 3, 3), kVeil);
    EXPECT_EQ(GetPixel(dc, 1000, 700), kVeil);
    EXPECT_EQ(GetPixel(dc, 90 + 2, 186 + 2), kPanel);
    EXPECT_EQ(GetPixel(dc, 89, 186 + 2), kVeil);
    EXPECT_EQ(GetPixel(dc, show.left + 3, show.top + 3), kShow);
    EXPECT_EQ(GetPixel(dc, hide.left + 3, hide.top + 3), kHide);
    SelectObject(dc, old);
    DeleteDC(dc);

    // "显示": hidden, the plaza hears 1; shown again, "不显示": 0.
    Click({show.left + 5, show.top + 5});
    EXPECT_FALSE(IsWindowVisible(drift.m_hWnd));
    drift.ShowCityDrift(panel, window);
    Click({hide.left + 5, hide.top + 5});
    EXPECT_FALSE(IsWindowVisible(drift.m_hWnd));
    // A click on the veil answers nothing.
    drift.ShowCityDrift(panel, window);
    Click({500, 500});
    EXPECT_TRUE(IsWindowVisible(drift.m_hWnd));
    // Exactly two answers: wParam 1 from the show button and 0 from the hide button, with lParam 0
    // both times; the veil click added none.
    EXPECT_EQ(plaza.answers, (std::vector<std::pair<WPARAM, LPARAM>>{{1, 0}, {0, 0}}));
}

}  // namespace
