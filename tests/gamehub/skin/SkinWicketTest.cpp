// The skin colour window under Wine: its pop-up, its presets from skin.ini,
// the tint its clicks and sliders set through the global options, the
// shading it announces to its owner, its tool tips per tab, and the ways it
// closes without ever taking the focus.
#include "ShellFiles.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "SkinUiTint.h"
#include "SkinWicket.h"
#include "TempFolder.h"
#include "TestPictures.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr const char* kOwnerClass = "SkinWicketTestOwner";

class COwner : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> shadings;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_SHADING_CHANGED) {
            shadings.emplace_back(wParam, lParam);
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

std::array<int, 3> Tint()
{
    std::array<int, 3> hsl{};
    GetSkinColorHSL(&hsl[0], &hsl[1], &hsl[2]);
    return hsl;
}

struct SkinWicketTest : ::testing::Test {
    TempFolder folder;
    std::vector<std::unique_ptr<TestBmp>> pictures;
    CSkinUiTint tint;
    COwner owner;
    CSkinWicket wicket;
    char previous[MAX_PATH] = {};

    void SetUp() override
    {
        ASSERT_TRUE(InitSkinUi(SKINUI_LEVEL));
        std::string res = folder.File("res");
        ASSERT_TRUE(CreateFolders(res + "\\color"));
        ASSERT_TRUE(CreateFolders(folder.File("config")));
        auto cells = [](int count, int size) {
            std::vector<COLORREF> colours;
            for (int i = 0; i < count; ++i) colours.push_back(RGB(10 * i, 100, 200));
            return TestBmp::Strip(colours, size, size);
        };
        pictures.push_back(std::make_unique<TestBmp>(cells(12, 24), res + "\\color\\colors.bmp"));
        pictures.push_back(std::make_unique<TestBmp>(cells(9, 35), res + "\\color\\textures.bmp"));
        pictures.push_back(std::make_unique<TestBmp>(TestBmp::Plain(RGB(200, 220, 240), 136, 23), res + "\\color\\tab.bmp"));
        CSkinAttribute::SetResourceDirectory(res.c_str());
        // Presets 3 and 6 are the same colour; texture 5 holds preset 2's values.
        folder.Write("config\\skin.ini",
                     "[Colors]\r\ncolorname1=one\r\ncolorvalue1=0,0,0\r\ncolorname2=two\r\ncolorvalue2=40,-20,5\r\n"
                     "colorname3=three\r\ncolorvalue3=-60,10,-10\r\ncolorname6=six\r\ncolorvalue6=-60,10,-10\r\n"
                     "[Textures]\r\ntexturename5=five\r\ntexturevalue5=40,-20,5\r\ntexturename8=eight\r\n"
                     "texturevalue8=100,30,15\r\n[Skin]\r\nTexture=2\r\n");
        GetCurrentDirectoryA(MAX_PATH, previous);
        ASSERT_TRUE(SetCurrentDirectoryA(folder.File("").c_str()));
        g_GlobalOption.Bind(nullptr, &tint, "", nullptr);
        SetSkinColorRange(-180, 180, -100, 100, -20, 20);
        SetSkinColorHSL(-60, 10, -10);

        ASSERT_TRUE(CWnd::RegisterWndClass(kOwnerClass));
        ASSERT_TRUE(owner.CreateEx(0, kOwnerClass, "", WS_POPUP, 100, 100, 1024, 720, nullptr));
        ASSERT_TRUE(wicket.CreateWicket(owner.m_hWnd, 600, 120));
    }
    void TearDown() override
    {
        if (wicket.IsWindow()) wicket.DestroyWindow();
        g_GlobalOption.Bind(nullptr, nullptr, "", nullptr);
        SetSkinColorHSL(0, 0, 0);
        SetCurrentDirectoryA(previous);
    }

    void Click(POINT press, POINT release)
    {
        wicket.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        wicket.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
    }
    void Click(POINT at) { Click(at, at); }
    static POINT Colour(int i) { return {WicketLayout().rcColours[i].left + 5, WicketLayout().rcColours[i].top + 5}; }
    static POINT Texture(int i) { return {WicketLayout().rcTextures[i].left + 5, WicketLayout().rcTextures[i].top + 5}; }
    static constexpr POINT kColourTab{30, 10}, kTextureTab{100, 10};
};

TEST_F(SkinWicketTest, OpensBesideItsOwnerWithTheCurrentTint)
{
    RECT rect = wicket.GetWindowRect();
    EXPECT_EQ(rect.left, 600);
    EXPECT_EQ(rect.top, 120);
    EXPECT_EQ(rect.right - rect.left, 140);
    EXPECT_EQ(rect.bottom - rect.top, 160);
    LONG_PTR exStyle = GetWindowLongPtrA(wicket.m_hWnd, GWL_EXSTYLE);
    EXPECT_EQ(exStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE),
              WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE);
    EXPECT_EQ(GetClassLongA(wicket.m_hWnd, GCL_STYLE) & (CS_DROPSHADOW | CS_SAVEBITS | CS_CLASSDC),
              UINT(CS_DROPSHADOW | CS_SAVEBITS | CS_CLASSDC));
    EXPECT_EQ(GetWindow(wicket.m_hWnd, GW_OWNER), owner.m_hWnd);
    EXPECT_NE(GetFocus(), wicket.m_hWnd);
    // One window at a time.
    EXPECT_FALSE(wicket.CreateWicket(owner.m_hWnd, 0, 0));

    EXPECT_TRUE(wicket.IsColourTab());
    EXPECT_EQ(wicket.GetSelectedColour(), 5);  // the last preset of the current colour
    EXPECT_EQ(wicket.GetSelectedTexture(), 2);
    EXPECT_EQ(wicket.GetPresets().colours[1].strName, "two");
    EXPECT_EQ(wicket.GetSlider(0).GetPos(), -60);
    EXPECT_EQ(wicket.GetSlider(1).GetPos(), 10);
    EXPECT_EQ(wicket.GetSlider(2).GetPos(), -10);
    EXPECT_EQ(wicket.GetToolIds(), (std::vector<UINT>{100, 101, 102, 103, 104, 105, 106, 107, 200, 201, 202}));
}

TEST_F(SkinWicketTest, ColourClicksApplyAtOnce)
{
    Click(Colour(2), Colour(3));  // released over another swatch
    EXPECT_EQ(Tint(), (std::array<int, 3>{-60, 10, -10}));
    EXPECT_EQ(wicket.GetSelectedColour(), 5);

    Click(Colour(1));
    EXPECT_EQ(Tint(), (std::array<int, 3>{40, -20, 5}));
    EXPECT_EQ(wicket.GetSelectedColour(), 1);
    EXPECT_EQ(wicket.GetSlider(0).GetPos(), 40);
    EXPECT_EQ(g_GlobalOption.m_nSkinHue, 40);

    // The selected colour changes nothing, even after the tint moved.
    SetSkinColorHSL(0, 0, 0);
    Click(Colour(1));
    EXPECT_EQ(Tint(), (std::array<int, 3>{0, 0, 0}));

    // A thumb dragged past the right end: the maximum, applied.
    RECT hue = WicketLayout().rcSliders[0];
    int thumb = wicket.GetSlider(0).GetThumbX() + 4;
    wicket.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumb, hue.top + 5));
    wicket.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, hue.top + 5));
    wicket.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(400, hue.top + 5));
    EXPECT_EQ(Tint(), (std::array<int, 3>{180, -20, 5}));
    EXPECT_TRUE(wicket.IsWindow());
    EXPECT_TRUE(owner.shadings.empty());
}

TEST_F(SkinWicketTest, TexturesAnnounceTheShading)
{
    Click(kTextureTab);
    EXPECT_FALSE(wicket.IsColourTab());
    // Its own tool tips only: the sliders' are gone with them, and so are
    // the sliders (a press and drag where the hue slider was moves nothing).
    EXPECT_EQ(wicket.GetToolIds(), (std::vector<UINT>{100, 101, 102, 103, 104, 105, 106, 107, 108}));
    wicket.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(9, 100));
    wicket.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(131, 100));
    wicket.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(131, 100));
    EXPECT_EQ(Tint(), (std::array<int, 3>{-60, 10, -10}));

    // A texture with a colour of its own: applied, then announced with 0.
    Click(Texture(7));
    EXPECT_EQ(Tint(), (std::array<int, 3>{100, 30, 15}));
    EXPECT_EQ(wicket.GetSelectedTexture(), 7);
    // The selected texture sends nothing.
    Click(Texture(7));
    // One whose values the sliders hold already: the colour stays, repaint 1.
    SetSkinColorHSL(40, -20, 5);
    Click(kColourTab);
    Click(Colour(1));
    Click(kTextureTab);
    Click(Texture(4));
    EXPECT_EQ(Tint(), (std::array<int, 3>{40, -20, 5}));
    EXPECT_EQ(owner.shadings, (std::vector<std::pair<WPARAM, LPARAM>>{{7, 0}, {4, 1}}));
}

TEST_F(SkinWicketTest, ClosesWithoutTheFocus)
{
    const struct {
        const char* what;
        std::function<void(CSkinWicket&, COwner&)> act;
    } closers[] = {
        {"a click outside",
         [](CSkinWicket& w, COwner&) { w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, 30)); }},
        {"a right click outside",
         [](CSkinWicket& w, COwner&) { w.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 30)); }},
        {"the lobby losing activation", [](CSkinWicket& w, COwner&) { w.SendMessage(WM_ACTIVATEAPP, FALSE, 0); }},
        {"the mouse taken by another window", [](CSkinWicket&, COwner& o) { SetCapture(o.m_hWnd); }},
        {"the focus lost", [](CSkinWicket& w, COwner&) { w.SendMessage(WM_KILLFOCUS, 0, 0); }},
    };
    for (const auto& c : closers) {
        if (!wicket.IsWindow()) {
            ASSERT_TRUE(wicket.CreateWicket(owner.m_hWnd, 600, 120));
        }
        // It holds the mouse while open, so that a click anywhere reaches it.
        EXPECT_EQ(GetCapture(), wicket.m_hWnd) << c.what;
        // Its own clicks and drags keep it open and keep the mouse.
        Click(Colour(0));
        Click(kTextureTab);
        Click(kColourTab);
        ASSERT_TRUE(wicket.IsWindow()) << c.what;
        EXPECT_EQ(GetCapture(), wicket.m_hWnd) << c.what;
        c.act(wicket, owner);
        EXPECT_FALSE(wicket.IsWindow()) << c.what;
        if (GetCapture() == owner.m_hWnd) ReleaseCapture();
    }
    // Activation coming back closes nothing.
    ASSERT_TRUE(wicket.CreateWicket(owner.m_hWnd, 600, 120));
    wicket.SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(wicket.IsWindow());
}

}  // namespace
