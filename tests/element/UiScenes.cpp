// Scenes for scripts/screenshot.sh: each shows windows of the skin and element
// layers, announces that it is drawn by creating the "ready" file and ends
// when the "done" file appears (or after 60 s).
//   ui_scenes <dialog|msgbox|controls> <ready file> <done file>
#include "Browser.h"
#include "CTLButton.h"
#include "CTLCheck.h"
#include "CTLStatic.h"
#include "DC.h"
#include "Font.h"
#include "GUIControl.h"
#include "LinkHyper.h"
#include "SkinAttribute.h"
#include "SkinEdit.h"
#include "SkinImage.h"
#include "SkinTestDialogs.h"
#include "SceneWatch.h"
#include "SkinUi.h"
#include "WinApp.h"
#include "Wnd.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A message box that may be up closes before the scene ends.
void CloseMessageBox()
{
    // Looks for a standard dialog with the title the msgbox scene uses and posts IDCANCEL to close
    // it; main hands this to WatchSceneFiles.
    if (HWND box = FindWindowA("#32770", "游戏大厅")) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
}

// Buttons and links held in one state for the picture.
class CShowButton : public CCTLButton {
public:
    // Writes the base class's state flags directly, so a still picture shows hover or pressed
    // without any mouse input.
    void Force(bool hover, bool pressed) { m_hover = hover, m_pressed = pressed; }
};
class CShowLink : public CLinkHyper {
public:
    void Force(bool hover) { m_hover = hover; }
};

// A window painted from a background picture with windowless controls on it.
class CSceneWnd : public CWnd {
public:
    CGUIControl host;
    // background is drawn at the origin, strip along the bottom edge and icon at iconAt; a null
    // picture is skipped.
    CSkinImage background, strip, icon;
    POINT iconAt{0, 0};
    // Painted under everything, so it shows wherever no picture covers the client area.
    COLORREF fill = RGB(246, 248, 251);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (host.OnWndMsg(msg, wParam, lParam, &result)) return result;
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    // Background erasing is skipped because OnPaint fills the whole client rect itself.
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnPaint() override
    {
        PAINTSTRUCT ps;
        HDC target = BeginPaint(m_hWnd, &ps);
        RECT client = GetClientRect();
        {
            // Closing this block ends the buffer DC before EndPaint releases target.
            CBufferDC dc(target, client);
            dc.FillSolidRect(client, fill);
            if (!background.IsNull()) background.Draw(dc.m_hDC, 0, 0);
            // Bottom-aligned: drawn at y = client height minus the strip's height.
            if (!strip.IsNull()) strip.Draw(dc.m_hDC, 0, client.bottom - strip.GetHeight());
            if (!icon.IsNull()) icon.Draw(dc.m_hDC, iconAt.x, iconAt.y);
            // Controls are drawn last so they sit on top of every picture.
            host.OnDraw(dc.m_hDC, nullptr);
        }
        EndPaint(m_hWnd, &ps);
    }
};

// Cuts the magenta pixels of the picture's corners (size × size) out of the
// window, as the skinned windows do.
void CutCorners(CSceneWnd* wnd, int size, bool lower)
{
    // Corner positions come from the picture's size and the base region from the window's size;
    // the callers create their windows at the picture's size.
    int cx = wnd->background.GetWidth(), cy = wnd->background.GetHeight();
    RECT window = wnd->GetWindowRect();
    // Starts as the whole window in window-relative coordinates; corners are then subtracted from
    // it.
    HRGN region = CreateRectRgn(0, 0, window.right - window.left, window.bottom - window.top);
    std::vector<std::pair<int, int>> corners{{0, 0}, {cx - size, 0}};
    // Top corners are always cut; lower adds the two bottom ones.
    if (lower) corners.insert(corners.end(), {{0, cy - size}, {cx - size, cy - size}});
    for (auto [x, y] : corners) {
        HRGN corner = wnd->background.CreateImageRegion(x, y, size, size, RGB(255, 0, 255));
        // Each corner region is subtracted into region and then deleted, since CombineRgn writes
        // its result into region.
        CombineRgn(region, region, corner, RGN_DIFF);
        DeleteObject(corner);
    }
    // Once set, the region belongs to the system and is not deleted here; FALSE skips a redraw
    // because the window is not yet shown.
    SetWindowRgn(wnd->m_hWnd, region, FALSE);
}

std::string Logon(const char* name)
{
    // Builds the path of a picture in the logon folder of the resource directory main sets, for
    // example Logon("check.png") asks for "logon\check.png".
    return CSkinAttribute::ResourcePath((std::string("logon\\") + name).c_str());
}

// The pieces of the login window on its background, and every state of the
// controls beside it.
void ControlsScene(std::vector<std::unique_ptr<CWnd>>& windows, std::vector<std::unique_ptr<CCTLBase>>& controls,
                   CFont& font, CFont& underlined)
{
    // Login window is created at its background's size so the picture fills it exactly.
    auto login = std::make_unique<CSceneWnd>();
    login->background.LoadFromFile(Logon("ground.png").c_str());
    login->strip.LoadFromFile(Logon("BMblue.png").c_str());
    int cx = login->background.GetWidth(), cy = login->background.GetHeight();
    login->CreateEx(0, "HubScene", "澄岚世界", WS_POPUP | WS_CLIPCHILDREN, 20, 20, cx, cy, nullptr);
    login->host.SetWindowHandle(login->m_hWnd);
    CutCorners(login.get(), 3, true);

    // Left equals right and top equals bottom: the rect only places the button, and its picture
    // sets the size.
    auto button = [&](CSceneWnd* wnd, const char* picture, int x, int y, UINT id, bool hover = false,
                      bool pressed = false, bool enabled = true) {
        auto b = std::make_unique<CShowButton>();
        b->Create(&wnd->host, "", {x, y, x, y}, true, id);
        b->SetButtonImage(Logon(picture).c_str());
        b->Force(hover, pressed);
        b->EnableControl(enabled);
        // Ownership moves to the caller's controls vector, which main clears before the windows
        // the controls sit on.
        controls.push_back(std::move(b));
    };
    auto link = [&](CSceneWnd* wnd, const char* text, RECT rect, UINT id, bool hover = false) {
        auto l = std::make_unique<CShowLink>();
        l->Create(&wnd->host, text, rect, true, id);
        l->SetLinkStyle(font, underlined, RGB(0x16, 0x71, 0xC6));
        l->Force(hover);
        controls.push_back(std::move(l));
    };
    auto check = [&](CSceneWnd* wnd, const char* text, int x, int y, bool ticked) {
        auto c = std::make_unique<CCTLCheck>();
        // Each check box uses id 1013 and a picture strip plus 50 pixels of text space.
        c->Create(&wnd->host, text, {x, y, x, y}, true, 1013);
        c->SetCheckImage(Logon("check.png").c_str(), 50);
        c->SetTextStyle(font, RGB(0x7C, 0x80, 0x81));
        c->SetCheck(ticked);
        controls.push_back(std::move(c));
    };
    auto label = [&](CSceneWnd* wnd, const char* text, RECT rect, COLORREF colour) {
        auto s = std::make_unique<CCTLStatic>();
        s->Create(&wnd->host, text, rect, true, 0);
        s->SetTextStyle(font, colour);
        controls.push_back(std::move(s));
    };

    CSceneWnd* l = login.get();
    button(l, "QQDezi.png", 331, 287, 1000);
    button(l, "finish.png", 419, 0, 1001);
    button(l, "deziUp.png", 331, 189, 1002);
    button(l, "service.png", 331, 328, 1003);
    button(l, "install.png", 64, 289, 1004);
    link(l, "快速注册", {260, 183, 308, 195}, 1010);
    link(l, "找回密码", {260, 221, 308, 233}, 1011, true);
    link(l, "成为会员", {260, 253, 308, 265}, 1012);
    check(l, "记住密码", 40, 253, true);
    label(l, "服务器：", {64, 333, 116, 345}, RGB(0x7C, 0x80, 0x81));
    // Account and password boxes 38 pixels apart; windows takes ownership of each edit right after
    // it is created.
    for (auto [y, text, id] : {std::tuple{177, "请输入账号", 1006}, {215, "请输入密码", 1007}}) {
        auto* edit = new CSkinEdit;
        edit->Create(ES_AUTOHSCROLL, {36, y, 245, y + 26}, l->m_hWnd, UINT(id));
        edit->SetWindowText(text);
        edit->SendMessage(WM_SETFONT, WPARAM(HFONT(font)));
        windows.emplace_back(edit);
    }
    auto* line = new CSkinEdit;
    line->Create(ES_READONLY, {108, 326, 254, 352}, l->m_hWnd, 1008);
    line->SetWindowText("电信一线 (推荐)");
    line->SendMessage(WM_SETFONT, WPARAM(HFONT(font)));
    windows.emplace_back(line);

    // States: normal, hover, pressed, disabled in columns.
    auto states = std::make_unique<CSceneWnd>();
    // Four columns 122 pixels apart: normal, hover, pressed, disabled, under the headings placed
    // just below.
    states->CreateEx(0, "HubScene", "状态", WS_POPUP | WS_BORDER, 510, 20, 500, 330, nullptr);
    states->host.SetWindowHandle(states->m_hWnd);
    CSceneWnd* s = states.get();
    const char* heads[] = {"普通", "悬停", "按下", "禁用"};
    for (int i = 0; i < 4; ++i) label(s, heads[i], {14 + i * 122, 8, 120 + i * 122, 24}, RGB(0x59, 0x5A, 0x56));
    struct Row {
        const char* picture;
        int y;
    };
    for (Row row : {Row{"deziUp.png", 30}, Row{"QQDezi.png", 84}, Row{"define.png", 124}, Row{"cancel.png", 160},
                    Row{"search.png", 196}}) {
        for (int i = 0; i < 4; ++i)
            button(s, row.picture, 10 + i * 122, row.y, 2000 + UINT(i), i == 1 || i == 2, i == 2, i != 3);
    }
    check(s, "显示进出消息", 12, 242, false);
    check(s, "记住密码", 134, 242, true);
    link(s, "成为会员", {260, 242, 320, 256}, 1012);
    link(s, "联系客服", {340, 242, 400, 256}, 1012, true);
    label(s, "静态文字：欢迎来到澄岚游戏大厅！", {12, 272, 480, 288}, RGB(0x59, 0x5A, 0x56));
    // Child windows showing one picture each over their fill; they never bind their host, so no
    // controls are placed on them.
    auto* pull = new CSceneWnd;  // the drop button and delete button strips
    pull->background.LoadFromFile(Logon("pull.png").c_str());
    pull->CreateEx(0, "HubScene", "", WS_CHILD | WS_VISIBLE, 12, 296, 80, 24, s->m_hWnd);
    windows.emplace_back(pull);
    auto* remove = new CSceneWnd;
    remove->fill = RGB(60, 146, 211);
    remove->background.LoadFromFile(Logon("move.png").c_str());
    remove->CreateEx(0, "HubScene", "", WS_CHILD | WS_VISIBLE, 100, 301, 56, 14, s->m_hWnd);
    windows.emplace_back(remove);

    // The tip as the login window shows it: a layered window with the
    // picture's own alpha.
    auto tip = std::make_unique<CSceneWnd>();
    tip->background.LoadFromFile(Logon("accounts.png").c_str());
    // Layered: its look comes from UpdateLayeredWindow below, not from WM_PAINT.
    tip->CreateEx(WS_EX_TOOLWINDOW | WS_EX_LAYERED, "HubScene", "", WS_POPUP, 60, 420, 196, 44, nullptr);
    {
        HDC screen = GetDC(nullptr), source = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(source, tip->background.GetBitmap());
        POINT at{60, 420}, origin{0, 0};
        SIZE size{tip->background.GetWidth(), tip->background.GetHeight()};
        // Full constant alpha with AC_SRC_ALPHA leaves the picture's own per-pixel alpha in charge
        // of the blend.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        UpdateLayeredWindow(tip->m_hWnd, screen, &at, &size, source, &origin, 0, &blend, ULW_ALPHA);
        // The old bitmap is selected back before DeleteDC, so the picture's bitmap is not left
        // inside a deleted DC.
        SelectObject(source, old);
        DeleteDC(source);
        ReleaseDC(nullptr, screen);
    }
    auto alert = std::make_unique<CSceneWnd>();
    alert->background.LoadFromFile(Logon("errors.png").c_str());
    alert->CreateEx(0, "HubScene", "", WS_POPUP, 510, 370, 420, 190, nullptr);
    alert->host.SetWindowHandle(alert->m_hWnd);
    button(alert.get(), "define.png", 178, 150, IDOK);
    button(alert.get(), "finish.png", 396 - 27, 1, IDCANCEL);
    label(alert.get(), "登录超时，", {85, 70, 380, 84}, RGB(0x14, 0x14, 0x14));
    label(alert.get(), "请检查您的网络是否受限制或者网络设置是否正确", {85, 84, 400, 98}, RGB(0x14, 0x14, 0x14));
    alert->icon.LoadFromFile(Logon("prompt.png").c_str());
    alert->iconAt = {14, 56};
    // All four are shown without taking activation, then moved into windows so they live until
    // main clears it.
    for (auto* w : {login.get(), states.get(), tip.get(), alert.get()}) w->ShowWindow(SW_SHOWNOACTIVATE);
    windows.push_back(std::move(login));
    windows.push_back(std::move(states));
    windows.push_back(std::move(tip));
    windows.push_back(std::move(alert));
}

}  // namespace

int main(int argc, char** argv)
{
    // A result of zero or more means main exits with that code at once; a negative one lets the
    // named scene run.
    if (int end = CheckSceneCall(argc, argv, {"dialog", "msgbox", "controls", "browser"}); end >= 0) return end;
    std::string scene = argv[1];
    OleInitialize(nullptr);
    // Without the skin layer nothing can be drawn, so the program exits with 1.
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    // Pictures are found under dist\res one folder above the program's own folder.
    CSkinAttribute::SetResourceDirectory((SceneProgramFolder() + "\\..\\dist\\res").c_str());
    // Registered once and shared by every scene window.
    CWnd::RegisterWndClass("HubScene");
    CFont font, underlined;
    font.CreateFont(12, "宋体");
    underlined.CreateFont(12, "宋体", FW_NORMAL, true);
    // Gives the watcher the ready and done files and the hook that closes a message box that may
    // be up.
    WatchSceneFiles(argv[2], argv[3], CloseMessageBox);

    // Declared before any scene so every branch leaves its windows and controls to the teardown
    // below.
    std::vector<std::unique_ptr<CWnd>> windows;
    std::vector<std::unique_ptr<CCTLBase>> controls;
    if (scene == "dialog") {
        CNicknameDialog dialog;
        dialog.m_nickname = "快乐的小明";
        dialog.m_table = 18;
        dialog.m_showInout = 1;
        dialog.Create();
        SetWindowPos(dialog.m_hWnd, nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialog.ShowWindow(SW_SHOW);
        CWinApp app("UiScenes");
        app.Run();
    } else if (scene == "msgbox") {
        // No CWinApp run follows this call; the title matches the one CloseMessageBox looks for.
        SkinMessageBoxA(nullptr, "您将结束一切活动并退出平台吗？\n退出后房间内的游戏将会结束。", "游戏大厅",
                        MB_YESNOCANCEL | MB_ICONQUESTION, -1);
    } else if (scene == "browser") {
        // The joint-login dialog's look around a browser window: without an
        // HTML engine the page area stays blank and nothing else appears.
        auto frame = std::make_unique<CSceneWnd>();
        frame->background.LoadFromFile(Logon("title.png").c_str());
        frame->fill = RGB(255, 255, 255);
        frame->CreateEx(0, "HubScene", "QQ联合登陆", WS_POPUP | WS_CLIPCHILDREN, 20, 20, 640, 500, nullptr);
        CutCorners(frame.get(), 3, false);
        auto* browser = new CBrowser;
        // The page area sits inside the frame, below the 30-pixel band left for the title picture.
        browser->Create(frame->m_hWnd, {1, 30, 639, 499}, 22);
        browser->EnableBrowser(true);
        // Loopback port 9 as the navigation target.
        browser->Navigate("http://127.0.0.1:9/api/oauth/qq/index.aspx?type=1");
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        windows.emplace_back(browser);
        windows.push_back(std::move(frame));
        CWinApp app("UiScenes");
        app.Run();
    } else if (scene == "controls") {
        ControlsScene(windows, controls, font, underlined);
        CWinApp app("UiScenes");
        app.Run();
    } else {
        // Any other scene name ends with exit code 2 and no teardown.
        return 2;
    }
    // Controls go first so none outlives the host window it was created on.
    controls.clear();
    windows.clear();
    // Teardown runs in reverse order of the set-up at the start of main.
    UninitSkinUi();
    OleUninitialize();
    return 0;
}
