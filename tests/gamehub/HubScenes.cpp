// Scenes of the lobby's small windows for scripts/screenshot.sh
// (scripts/screenshot.sh gamehub_scenes [scene ...]):
//   gamehub_scenes <scene> <ready file> <done file>
// toolbar: the web tool bar in each of its states, the frame's tabs and its
// maximise button both ways, the skin colour window's sliders; status: the
// status window over a window standing in for the main frame; about: the
// about box; exit: the exit window; colours and textures: the skin colour
// window on each tab, a swatch under the mouse, after a preset was chosen;
// city: the city popup over the plaza's place check box; frame and tinted:
// the main frame's background, buttons and tabs as the frame lays them out,
// as drawn and after a colour and a texture.
#include "CTLButton.h"
#include "CTLCheck.h"
#include "CTLTabButton.h"
#include "CityDrift.h"
#include "CityPlace.h"
#include "DropWindow.h"
#include "FrameBackground.h"
#include "FrameLayout.h"
#include "ShellObjects.h"
#include "SkinUiTint.h"
#include "SkinWicket.h"
#include "DC.h"
#include "Font.h"
#include "GUIControl.h"
#include "SceneWatch.h"
#include "SkinAttribute.h"
#include "SkinSlider.h"
#include "SkinToolBar.h"
#include "SkinUi.h"
#include "TransitDlg.h"
#include "TrayWicket.h"
#include "WinApp.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Registered once in main before any scene runs; MakeScene and FrameScene create their popups with
// it.
constexpr const char* kSceneClass = "GamehubScene";
// The band is a vertical gradient from kBandTop to kBandBottom, and kBandBottom also outlines the
// whole client area.
const COLORREF kBandTop = RGB(38, 132, 214), kBandBottom = RGB(18, 92, 170), kBody = RGB(246, 248, 251);

// Resolves against the folder main passes to SetResourceDirectory, so every Res call must come
// after that call.
std::string Res(const char* relative)
{
    return CSkinAttribute::ResourcePath(relative);
}

// A tool bar that keeps the state a scene put it in: the pointer of the
// virtual display never comes by to end a hover or a press.
class CShowToolBar : public CSkinToolBar {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Dropping these two messages keeps whatever hover or press a sent WM_MOUSEMOVE or
        // WM_LBUTTONDOWN produced; every other message reaches the base tool bar.
        if (msg == WM_MOUSELEAVE || msg == WM_CAPTURECHANGED) return 0;
        return CSkinToolBar::WindowProc(msg, wParam, lParam);
    }
};

class CShowTab : public CCTLTabButton {
public:
    // Sets the protected hover flag directly, so the control draws as hovered with no pointer over
    // it.
    void Force(bool hover) { m_hover = hover; }
};

class CShowButton : public CCTLButton {
public:
    // Same as CShowTab::Force, for the frame's buttons.
    void Force(bool hover) { m_hover = hover; }
};

// A window standing in for the main frame: a blue band over a light body,
// labels, windowless controls and sliders.
class CSceneWnd : public CWnd {
public:
    // Carries the windowless controls: it gets the window's messages first and draws them last in
    // OnPaint, above labels and sliders.
    CGUIControl host;
    std::vector<std::pair<RECT, std::string>> labels;
    std::vector<CSkinSlider*> sliders;
    CSkinImage tracks, thumb;
    // Height of the blue band in pixels; a label whose top lies above it is drawn white, any other
    // dark grey.
    int band = 102;
    CFont font;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        // WM_MOUSELEAVE never reaches the hosted controls, so they do not see the pointer leave; a
        // message the host handles returns its result, any other goes to CWnd.
        if (msg != WM_MOUSELEAVE && host.OnWndMsg(msg, wParam, lParam, &result)) return result;
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    // Reporting the background as erased skips the erase, since OnPaint fills the whole client
    // area itself.
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnPaint() override
    {
        PAINTSTRUCT ps;
        HDC target = BeginPaint(m_hWnd, &ps);
        RECT client = GetClientRect();
        {
            // The inner scope ends the buffer DC, and whatever its destructor does with the
            // target, before EndPaint is called.
            CBufferDC dc(target, client);
            dc.FillSolidRect(client, kBody);
            RECT top{0, 0, client.right, band};
            DrawGradient(dc.m_hDC, &top, kBandTop, kBandBottom, 0);
            dc.FrameRect(client, kBandBottom);
            HGDIOBJ old = dc.SelectObject(font.GetSafeHandle());
            dc.SetBkMode(TRANSPARENT);
            for (auto& [rect, text] : labels) {
                // For example, with band 102 a label at top 77 is white and one at top 130 is
                // dark.
                dc.SetTextColor(rect.top < band ? RGB(255, 255, 255) : RGB(51, 56, 64));
                dc.DrawText(text.c_str(), rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            }
            dc.SelectObject(old);
            // All sliders share the window's one pair of track and thumb images.
            for (CSkinSlider* slider : sliders) slider->DrawSlider(dc.m_hDC, tracks, thumb);
            host.OnDraw(dc.m_hDC, nullptr);
        }
        EndPaint(m_hWnd, &ps);
    }
};

// Band and font are set before CreateEx so a paint during creation already has them, and the host
// is bound only once the handle exists; the window is returned hidden, and each caller shows it.
std::unique_ptr<CSceneWnd> MakeScene(const char* title, int cx, int cy, int band)
{
    auto scene = std::make_unique<CSceneWnd>();
    scene->band = band;
    scene->font.CreateFont(12, "宋体");
    // WS_CLIPCHILDREN keeps the frame's painting off child windows such as the tool bars.
    scene->CreateEx(0, kSceneClass, title, WS_POPUP | WS_CLIPCHILDREN, 20, 20, cx, cy, nullptr);
    scene->host.SetWindowHandle(scene->m_hWnd);
    return scene;
}

// Owns everything the tool bar scene builds so it outlives app.Run; the frame's sliders vector
// holds raw pointers into this one.
struct tagToolBarScene {
    std::unique_ptr<CSceneWnd> frame;
    std::vector<std::unique_ptr<CSkinToolBar>> bars;
    std::vector<std::unique_ptr<CCTLBase>> controls;
    std::vector<std::unique_ptr<CSkinSlider>> sliders;
};

// Each bar is a child window 500 by 22 pixels at x 150, with its label in the column from x 20 to
// 150.
CSkinToolBar* AddWebBar(tagToolBarScene& scene, int y, const char* label, int align = TOOL_ALIGN_LEFT)
{
    auto bar = std::make_unique<CShowToolBar>();
    bar->Create(WS_VISIBLE, {150, y, 650, y + 22}, scene.frame->m_hWnd);
    bar->LoadBackImage(Res("\\MainWnd\\web\\bg.bmp").c_str(), false);
    bar->SetItemSpace(15);
    bar->SetAlignMode(align);
    // The margin goes on the aligned side: 10 pixels on the right for right alignment, on the left
    // otherwise.
    if (align == TOOL_ALIGN_RIGHT) bar->SetMargins(0, 1, 10, 0);
    else bar->SetMargins(10, 1, 0, 0);
    struct Item {
        int id;
        const char* picture;
        int frames;
        const char* tip;
    } items[] = {{1130, "\\MainWnd\\web\\web_pre.png", 4, "后退"}, {1133, "\\MainWnd\\web\\web_next.png", 4, "前进"},
                 {1134, "\\MainWnd\\web\\web_stop.png", 3, "停止"}, {1131, "\\MainWnd\\web\\web_updt.png", 3, "刷新"},
                 {1132, "\\MainWnd\\web\\web_home.png", 3, "主页"}};
    for (const Item& item : items) bar->AddToolItem(item.id, item.frames, Res(item.picture).c_str(), item.tip, 0x08);
    scene.frame->labels.push_back({{20, y, 150, y + 22}, label});
    scene.bars.push_back(std::move(bar));
    // The pointer stays owned by scene.bars and is valid only as long as the scene.
    return scene.bars.back().get();
}

// The item's centre in bar client coordinates, used as the pointer position of the sent mouse
// messages; a rectangle from 10 to 30 gives 20.
POINT Centre(CSkinToolBar* bar, int id)
{
    RECT rect{};
    bar->GetItemRect(bar->FindItemIndex(id), rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void ToolBarScene(tagToolBarScene& scene)
{
    scene.frame = MakeScene("游戏大厅", 980, 520, 102);
    CSceneWnd* frame = scene.frame.get();

    // The tab bar as the frame lays it out: each tab one pixel over the last.
    const char* titles[] = {"游戏大厅", "斗地主", "中国象棋", "德州扑克"};
    // Each tab is 90 wide and x advances by 89, so tab 0 spans 240 to 330 and tab 1 starts at 329.
    int x = 240;
    for (int i = 0; i < 4; ++i) {
        auto tab = std::make_unique<CShowTab>();
        // The plaza tab gets id 1009; the others get 800, 801 and 802.
        tab->Create(&frame->host, titles[i], {x, 77, x + 90, 102}, true, i == 0 ? 1009 : 799 + i);
        tab->SetTabImages(Res("\\Common\\tab\\tab_item_left.bmp").c_str(), Res("\\Common\\tab\\tab_item_mid.bmp").c_str(),
                          Res("\\Common\\tab\\tab_item_right.bmp").c_str());
        tab->SetCloseImage(Res("\\Common\\tab\\close.png").c_str());
        tab->ShowCloseButton(i > 0);
        // The third tab is selected and the second forced to hover, the states the label lists.
        tab->SetSelected(i == 2);
        tab->Force(i == 1);
        x += 89;
        scene.controls.push_back(std::move(tab));
    }
    frame->labels.push_back({{20, 77, 230, 102}, "标签: 选中、悬停、常态"});

    // The maximise button both ways, each also hovered.
    for (int i = 0; i < 4; ++i) {
        auto button = std::make_unique<CShowButton>();
        // Lefts 750, 800, 850 and 900; the rectangle has no size, only a corner.
        int left = 980 - 230 + i * 50;
        button->Create(&frame->host, "", {left, 0, left, 0}, true, 1001);
        button->SetCheckBox(true);
        button->SetButtonImage(Res("\\MainWnd\\button\\MaxBtn.bmp").c_str());
        // Buttons 0 and 1 are unchecked and 2 and 3 checked, odd ones hovered: normal, hover,
        // maximised normal, maximised hover.
        button->SetCheck(i >= 2);
        button->Force(i % 2 == 1);
        scene.controls.push_back(std::move(button));
    }
    frame->labels.push_back({{750, 22, 980, 40}, "最大化: 常态、悬停; 已最大化: 常态、悬停"});

    AddWebBar(scene, 130, "工具栏: 常态");
    CSkinToolBar* hover = AddWebBar(scene, 170, "悬停“前进”");
    POINT next = Centre(hover, 1133);
    // Sent, not posted, so the hover is set before the next bar is built; CShowToolBar then keeps
    // it.
    hover->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(next.x, next.y));
    CSkinToolBar* pressed = AddWebBar(scene, 210, "按下“后退”");
    POINT back = Centre(pressed, 1130);
    // No button-up follows, so the item stays pressed.
    pressed->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(back.x, back.y));
    CSkinToolBar* disabled = AddWebBar(scene, 250, "禁用“后退”“前进”");
    disabled->EnableToolItem(1130, false);
    disabled->EnableToolItem(1133, false);
    CSkinToolBar* right = AddWebBar(scene, 290, "右对齐, 隐藏“停止”", TOOL_ALIGN_RIGHT);
    right->ShowToolItem(1134, false);

    // The skin colour window's sliders.
    frame->tracks.LoadFromFile(Res("\\color\\slide.png").c_str());
    frame->thumb.LoadFromFile(Res("\\color\\thumb.png").c_str());
    const char* names[] = {"调色", "饱和度", "亮度"};
    // Each row is minimum, maximum and starting position; the hue slider spans -180 to 180 and
    // starts at 60.
    const int ranges[][3] = {{-180, 180, 60}, {-100, 100, -40}, {-20, 20, 20}};
    for (int i = 0; i < 3; ++i) {
        auto slider = std::make_unique<CSkinSlider>();
        int top = 350 + i * 30;
        slider->SetSliderInfo(frame->m_hWnd, {150, top, 274, top + 19}, i);
        slider->SetRange(ranges[i][0], ranges[i][1]);
        slider->SetPos(ranges[i][2]);
        // The frame draws each slider through this raw pointer while scene.sliders owns it.
        frame->sliders.push_back(slider.get());
        frame->labels.push_back({{20, top, 150, top + 19}, std::string("滑块: ") + names[i]});
        scene.sliders.push_back(std::move(slider));
    }
    // Shown without activation, like every scene window here.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
}

// The skin colour window as a photograph needs it: open while the pointer
// and the activation of the virtual display come and go.
class CShowWicket : public CSkinWicket {
public:
    // The scene's own pointer has been where it shows it.
    bool bPosed = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_ACTIVATEAPP || msg == WM_CAPTURECHANGED || msg == WM_KILLFOCUS || msg == WM_MOUSELEAVE) return 0;
        // Once posed, every mouse message is dropped, so the real pointer cannot move the hover or
        // selection the sent messages made.
        if (bPosed && msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) return 0;
        return CSkinWicket::WindowProc(msg, wParam, lParam);
    }
};

// Both messages are sent, so the click is fully handled before ClickAt returns.
void ClickAt(CWnd& wnd, POINT at)
{
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// Four pixels in from the top-left corner, so the point falls inside the cell rather than on its
// edge.
POINT Inside(const RECT& rect) { return {rect.left + 4, rect.top + 4}; }

// The frame stand-in with the skin colour button's place marked, and the
// window beside it where the frame opens it.
void WicketScene(CWinApp& app, bool textures)
{
    CSkinUiTint tint;
    // The tint is a local of this function, so the option is unbound at the end, before the tint
    // is destroyed.
    g_GlobalOption.Bind(nullptr, &tint, "", nullptr);
    std::unique_ptr<CSceneWnd> frame = MakeScene("游戏大厅", 1000, 560, 102);
    frame->labels.push_back({{20, 20, 400, 40}, "澄岚世界游戏大厅"});
    frame->labels.push_back({{20, 130, 600, 150}, textures ? "底纹: 选中“水波”, 悬停“云朵”" : "调色: 选中“紫罗兰”, 悬停“青葱绿”"});
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    RECT at = frame->GetWindowRect();
    CShowWicket wicket;
    // Placed 210 pixels left of the frame's right edge and 20 below its top.
    wicket.CreateWicket(frame->m_hWnd, at.right - 210, at.top + 20);
    const tagWicketLayout& layout = WicketLayout();
    if (textures) {
        // The texture tab is chosen first so that the texture cells that follow are the ones on
        // screen.
        ClickAt(wicket, Inside(layout.rcTabs[1]));
        ClickAt(wicket, Inside(layout.rcTextures[3]));
        POINT hover = Inside(layout.rcTextures[4]);
        wicket.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(hover.x, hover.y));
    } else {
        ClickAt(wicket, Inside(layout.rcColours[3]));
        POINT hover = Inside(layout.rcColours[2]);
        wicket.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(hover.x, hover.y));
    }
    // Set only after posing, so the clicks and move above still reach the base window.
    wicket.bPosed = true;
    frame->Invalidate();
    app.Run();
    // The window may already be gone when the loop ends, hence the check.
    if (wicket.IsWindow()) wicket.DestroyWindow();
    g_GlobalOption.Bind(nullptr, nullptr, "", nullptr);
}

// The plaza's place check box where the plaza puts it, and the popup over
// the whole window with its panel beside it.
void CityScene(CWinApp& app)
{
    std::unique_ptr<CSceneWnd> frame = MakeScene("游戏大厅", 1000, 560, 102);
    frame->labels.push_back({{20, 20, 400, 40}, "澄岚世界游戏大厅"});
    frame->labels.push_back({{120, 120, 600, 138}, "用户名：玩家一号[player1]"});
    // The plaza's top-left in frame client coordinates; the check box sits CITY_CHECK_AT from it,
    // 80 by 14 pixels.
    const POINT plaza{5, 108};
    CSkinCheck check;
    RECT box{plaza.x + CITY_CHECK_AT.x, plaza.y + CITY_CHECK_AT.y, plaza.x + CITY_CHECK_AT.x + 80,
             plaza.y + CITY_CHECK_AT.y + 14};
    check.Create(&frame->host, "我的位置：", box, true, IDC_PLAZA_CITY_CHECK);
    check.SetCheckImage(Res("\\logon\\check.png").c_str(), 4);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    RECT main = frame->GetWindowRect();
    // Screen coordinates of the plaza, since main is the frame's window rectangle.
    POINT origin{main.left + plaza.x, main.top + plaza.y};
    // The same box as in the check box's rectangle, but relative to the plaza; PlaceCityDisplay
    // gets it with the plaza's screen origin and the frame's rectangle.
    RECT inPlaza{CITY_CHECK_AT.x, CITY_CHECK_AT.y, CITY_CHECK_AT.x + 80, CITY_CHECK_AT.y + 14};
    tagCityPlacement place = PlaceCityDisplay(CITY_DISPLAY_NOT_CHOSEN, inPlaza, origin, main);
    CCityDrift drift;
    // If the popup cannot be created, the scene runs with the check box alone.
    if (drift.CreateCityDrift(frame->m_hWnd)) drift.ShowCityDrift(place.rcPanel, place.rcWindow);
    app.Run();
}

// The main frame's look: its background composed by the frame's own code,
// its buttons and tabs where its layout puts them, the caption line, and a
// plain body where the plaza would be.
class CFrameLook : public CWnd {
public:
    CGUIControl host;
    CFrameBackground background;
    RECT banner{}, caption{};

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        // Mouse moves are kept from the host as well, so no button or tab gains hover from the
        // real pointer.
        if (msg != WM_MOUSELEAVE && msg != WM_MOUSEMOVE && host.OnWndMsg(msg, wParam, lParam, &result)) return result;
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnPaint() override
    {
        PAINTSTRUCT ps;
        HDC target = BeginPaint(m_hWnd, &ps);
        RECT client = GetClientRect();
        // Called on each paint with the client size before the buffer is made, so Paint below has
        // a background of that size.
        background.Prepare(client.right, client.bottom);
        {
            CBufferDC dc(target, client);
            background.Paint(dc.m_hDC, client);
            HGDIOBJ old = dc.SelectObject(CSkinAttribute::m_DefaultFont.GetSafeHandle());
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(RGB(255, 216, 0));
            dc.DrawText("玩家一号[player1],数字ID[10001]", caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
            dc.SelectObject(old);
            // One pixel outside the banner on every side, drawn after the fill so the outline
            // stays visible.
            RECT frame{banner.left - 1, banner.top - 1, banner.right + 1, banner.bottom + 1};
            dc.FillSolidRect(banner, RGB(230, 240, 250));
            dc.FrameRect(frame, GetSkinColor(2, 1));
            host.OnDraw(dc.m_hDC, nullptr);
        }
        EndPaint(m_hWnd, &ps);
    }
};

struct tagFrameScene {
    CFrameLook frame;
    std::vector<std::unique_ptr<CCTLBase>> controls;
};

void FrameScene(tagFrameScene& scene, bool tinted)
{
    const int cx = 1000, cy = 560;
    if (tinted) SetSkinColorHSL(-15, 10, 0);  // the texture "水波"'s colour
    CFrameLook& frame = scene.frame;
    frame.CreateEx(0, kSceneClass, "游戏大厅", WS_POPUP | WS_CLIPCHILDREN, 20, 20, cx, cy, nullptr);
    frame.host.SetWindowHandle(frame.m_hWnd);
    frame.background.LoadImages(tinted ? 3 : 0);
    // The window takes the background's outline for this size.
    SetWindowRgn(frame.m_hWnd, frame.background.CreateWindowRegion(cx, cy), FALSE);
    tagFrameLayout layout{};
    LayoutFrame(cx, cy, layout);
    frame.banner = layout.rcBanner;
    auto button = [&](UINT id, const char* picture, POINT at, bool check = false) {
        auto made = std::make_unique<CCTLButton>();
        // Only the layout's point is given; the rectangle has no size.
        made->Create(&frame.host, "", {at.x, at.y, at.x, at.y}, true, id);
        made->SetCheckBox(check);
        made->SetButtonImage(Res(picture).c_str());
        scene.controls.push_back(std::move(made));
    };
    const char* portal[] = {"homepage", "Swordsman", "bbs", "Mall", "show", "refill"};
    for (int i = 0; i < FRAME_PORTAL_BUTTONS; ++i)
        button(IDC_FRAME_HOMEPAGE + i, (std::string("\\MainWnd\\button\\") + portal[i] + ".png").c_str(), layout.ptPortal[i]);
    button(IDC_FRAME_MINIMIZE, "\\MainWnd\\button\\MinBtn.bmp", layout.ptMinimize);
    button(IDC_FRAME_MAXIMIZE, "\\MainWnd\\button\\MaxBtn.bmp", layout.ptMaximize, true);
    button(IDC_FRAME_CLOSE, "\\MainWnd\\button\\CloseBtn.bmp", layout.ptClose);
    button(IDC_FRAME_SKIN_COLOR, "\\MainWnd\\button\\ColorBtn.bmp", layout.ptSkinColor);
    // The tab bar right of the plaza's splitter; the second room is shown.
    auto tabs = LayoutFrameTabs(314);
    // The caption line ends where the first tab begins.
    frame.caption = FrameCaptionRect(tabs[0].left);
    const char* titles[] = {"游戏大厅", "斗地主", "中国象棋", "德州扑克"};
    for (int i = 0; i < 4; ++i) {
        auto tab = std::make_unique<CCTLTabButton>();
        // The plaza tab has its own id; the three room tabs take IDC_FRAME_ROOM_TAB plus 0, 1 and
        // 2.
        tab->Create(&frame.host, titles[i], tabs[size_t(i)], true, i == 0 ? IDC_FRAME_PLAZA_TAB : IDC_FRAME_ROOM_TAB + i - 1);
        tab->SetTabImages(Res("\\Common\\tab\\tab_item_left.bmp").c_str(), Res("\\Common\\tab\\tab_item_mid.bmp").c_str(),
                          Res("\\Common\\tab\\tab_item_right.bmp").c_str());
        tab->SetCloseImage(Res("\\Common\\tab\\close.png").c_str());
        tab->ShowCloseButton(i > 0);
        tab->SetSelected(i == 2);
        scene.controls.push_back(std::move(tab));
    }
    frame.ShowWindow(SW_SHOWNOACTIVATE);
}

}  // namespace

// A scene on the lobby's parts, in the program's application.
static int RunScene(CWinApp& app, const std::string& scene, const char* readyFile, const char* doneFile)
{
    // Watching starts before any window exists; each branch then lasts until the message loop or
    // the modal window ends.
    WatchSceneFiles(readyFile, doneFile);
    if (scene == "toolbar") {
        tagToolBarScene parts;
        ToolBarScene(parts);
        app.Run();
    } else if (scene == "status") {
        std::unique_ptr<CSceneWnd> frame = MakeScene("游戏大厅", 1000, 560, 102);
        frame->labels.push_back({{20, 20, 400, 40}, "澄岚世界游戏大厅"});
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        CWinApp::SetMainWnd(frame.get());
        CTransitDlg status;
        status.ShowStatus(frame->m_hWnd, "正在连接房间请稍候...");
        // Three timer messages with id 1 go straight to the status window before the loop starts.
        for (int i = 0; i < 3; ++i) status.SendMessage(WM_TIMER, 1);
        app.Run();
        CWinApp::SetMainWnd(nullptr);
    } else if (scene == "colours" || scene == "textures") {
        SetCurrentDirectoryA((SceneProgramFolder() + "\\..\\dist").c_str());
        WicketScene(app, scene == "textures");
    } else if (scene == "frame" || scene == "tinted") {
        tagFrameScene parts;
        FrameScene(parts, scene == "tinted");
        app.Run();
    } else if (scene == "city") {
        CityScene(app);
    } else if (scene == "exit") {
        OleInitialize(nullptr);
        std::unique_ptr<CSceneWnd> frame = MakeScene("游戏大厅", 1000, 560, 102);
        frame->labels.push_back({{20, 20, 400, 40}, "澄岚世界游戏大厅"});
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        g_GlobalUnits.GetLogonUserData().dwUserID = 10001;
        CDropWindow exit(frame->m_hWnd);
        exit.DoModal();
        OleUninitialize();
    } else if (scene == "about") {
        std::unique_ptr<CSceneWnd> frame = MakeScene("游戏大厅", 1000, 560, 102);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        CTrayWicket about(frame->m_hWnd);
        about.DoModal();
    } else {
        // An unknown scene ends with 2; every known one returns 0.
        return 2;
    }
    return 0;
}

int main(int argc, char** argv)
{
    const std::vector<std::string> scenes{"toolbar", "status", "about", "exit", "colours",
                                          "textures", "city", "frame", "tinted"};
    const char* every = EveryScenesFolder(argc, argv);
    // Without an every-scenes folder the call is checked first, and a non-negative result ends the
    // program with that value.
    if (every == nullptr)
        if (int end = CheckSceneCall(argc, argv, scenes); end >= 0) return end;
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    LoadLibraryA("riched20.dll");
    CSkinAttribute::SetResourceDirectory((SceneProgramFolder() + "\\..\\dist\\res").c_str());
    CWnd::RegisterWndClass(kSceneClass);
    CWinApp app("GamehubScenes");
    const auto run = [&](const std::string& scene, const char* readyFile, const char* doneFile) {
        return RunScene(app, scene, readyFile, doneFile);
    };
    // With a folder every listed scene is run in turn through the same application; otherwise only
    // the one named in the arguments.
    const int result = every != nullptr ? RunEveryScene(scenes, every, run) : run(argv[1], argv[2], argv[3]);
    UninitSkinUi();
    return result;
}
