// element under Wine: the windowless controls as a window sees them, and the
// browser window on a machine without an HTML engine.
#include "Browser.h"
#include "CTLButton.h"
#include "CTLCheck.h"
#include "CTLStatic.h"
#include "GUIControl.h"
#include "LinkHyper.h"
#include "PropWicket.h"
#include "TestPictures.h"
#include "WaitFor.h"
#include "WebBrowser.h"
#include "WinApp.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Window class name that SetUp registers and then uses to create each test's host popup.
constexpr const char* kClass = "ElementTestWnd";

// A window that hands every message to its control host first.
class CHostWnd : public CWnd {
public:
    // Control host that SetUp binds to this window; WindowProc offers it every message before the
    // base procedure.
    CGUIControl host;
    // Command IDs received through OnCommand, in arrival order; tests compare the whole vector, so
    // an extra or missing command fails them.
    std::vector<UINT> commands;
    // Page messages with their wParam, recorded before the host sees them; the logon entry's
    // wParam is later read as a pointer to a tagWebLogonResult.
    std::vector<std::pair<UINT, WPARAM>> pageMessages;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded ahead of the host so the record holds even when the host handles the message
        // and returns early.
        if (msg == WM_PAGE_CLOSE || msg == WM_PAGE_LOGON) pageMessages.emplace_back(msg, wParam);
        LRESULT result = 0;
        // When the host reports the message as handled, its result goes back to the caller and the
        // base procedure never sees it.
        if (host.OnWndMsg(msg, wParam, lParam, &result)) return result;
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    // Every command is kept and reported handled; this is the only way the tests observe what the
    // controls send.
    bool OnCommand(UINT id, UINT, HWND) override
    {
        commands.push_back(id);
        return true;
    }
};

class Element : public ::testing::Test {
protected:
    // Each test gets a fresh 300×200 popup; ASSERT stops the test at the first failure, since
    // nothing later works without a host bound to a live window.
    void SetUp() override
    {
        ASSERT_TRUE(CWnd::RegisterWndClass(kClass));
        ASSERT_TRUE(wnd.CreateEx(0, kClass, "", WS_POPUP, 0, 0, 300, 200, nullptr));
        ASSERT_TRUE(wnd.host.SetWindowHandle(wnd.m_hWnd));
    }
    // Only a button-down carries MK_LBUTTON in wParam; x and y are packed into lParam as client
    // coordinates, and the window procedure's result is returned.
    LRESULT Mouse(UINT msg, int x, int y) { return wnd.SendMessage(msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y)); }
    // Press and release at the same point with no move between them, so hover state comes only
    // from earlier moves.
    void Click(int x, int y)
    {
        Mouse(WM_LBUTTONDOWN, x, y);
        Mouse(WM_LBUTTONUP, x, y);
    }

    CHostWnd wnd;
};

// One distinct solid colour per strip frame, so a single pixel read from a drawn button tells
// which state frame was drawn.
const COLORREF kNormal = RGB(200, 0, 0), kHover = RGB(0, 200, 0), kPressed = RGB(0, 0, 200), kDisabled = RGB(90, 90, 90);

// Binding needs a live window: both a null handle and a made-up handle are refused.
TEST_F(Element, HostRefusesADeadWindow)
{
    CGUIControl host;
    EXPECT_FALSE(host.SetWindowHandle(nullptr));
    EXPECT_FALSE(host.SetWindowHandle(reinterpret_cast<HWND>(0x1234)));
}

TEST_F(Element, PropertyPanelIsAChildOfItsHeightUntilDestroyed)
{
    CPropWicket panel;
    // Creation needs a parent window; with a null parent it returns false.
    EXPECT_FALSE(panel.CreateProp(nullptr, nullptr, "prop"));
    ASSERT_TRUE(panel.CreateProp(wnd.m_hWnd, nullptr, "prop"));
    HWND child = panel.GetSafeHwnd();
    EXPECT_EQ(GetParent(child), wnd.m_hWnd);
    EXPECT_TRUE(GetWindowLongA(child, GWL_STYLE) & WS_CHILD);
    RECT rect{};
    GetWindowRect(child, &rect);
    // The child's outer height must equal the height the panel reports.
    EXPECT_EQ(rect.bottom - rect.top, panel.EnumHeight());
    EXPECT_GT(panel.EnumHeight(), 0);
    // A second create while the window exists returns true but keeps the first window instead of
    // making another.
    EXPECT_TRUE(panel.CreateProp(wnd.m_hWnd, nullptr, "prop"));  // one window only
    EXPECT_EQ(panel.GetSafeHwnd(), child);
    panel.DestroyWnd();
    EXPECT_FALSE(IsWindow(child));
    // A second DestroyWnd on an already destroyed panel is allowed and leaves the handle null.
    panel.DestroyWnd();
    EXPECT_EQ(panel.GetSafeHwnd(), nullptr);
}

TEST_F(Element, PictureButtonSendsItsCommandOnlyForAReleaseOverIt)
{
    // Four 20×10 frames in normal, hover, pressed, disabled order; the button takes one frame's
    // size, so position 50,40 gives the rect 50,40 to 70,50.
    TestBmp strip(TestBmp::Strip({kNormal, kHover, kPressed, kDisabled}, 20, 10));
    CCTLButton button;
    ASSERT_TRUE(button.Create(&wnd.host, "", {50, 40, 50, 40}, true, 1002));
    ASSERT_TRUE(button.SetButtonImage(strip.Path()));
    RECT rect = button.GetControlRect();
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<LONG>{50, 40, 70, 50}));

    // Redraws all controls onto a fresh white canvas each call and reads a pixel inside the
    // button, so every call shows the current state.
    auto drawn = [&] {
        Canvas canvas(300, 200, RGB(255, 255, 255));
        wnd.host.OnDraw(canvas.Hdc(), nullptr);
        return canvas.At(55, 45);
    };
    EXPECT_EQ(drawn(), kNormal);
    Mouse(WM_MOUSEMOVE, 55, 45);
    EXPECT_EQ(drawn(), kHover);
    Mouse(WM_LBUTTONDOWN, 55, 45);
    EXPECT_EQ(drawn(), kPressed);
    Mouse(WM_MOUSEMOVE, 150, 150);  // the button keeps the mouse while pressed
    // Pressing over the button and releasing away from it must send no command.
    Mouse(WM_LBUTTONUP, 150, 150);
    EXPECT_TRUE(wnd.commands.empty());

    Mouse(WM_LBUTTONDOWN, 55, 45);
    Mouse(WM_MOUSEMOVE, 150, 150);
    // Leaving and coming back before the release still counts, so exactly one 1002 is sent.
    Mouse(WM_MOUSEMOVE, 56, 46);  // back over it before release
    Mouse(WM_LBUTTONUP, 56, 46);
    EXPECT_EQ(wnd.commands, std::vector<UINT>{1002});

    // Disabled draws the fourth frame and ignores clicks; hidden draws nothing (the white canvas
    // shows) and also ignores clicks, so the list stays at one entry.
    button.EnableControl(false);
    EXPECT_EQ(drawn(), kDisabled);
    Click(55, 45);
    button.EnableControl(true);
    button.ShowControl(false);
    Click(55, 45);
    EXPECT_EQ(drawn(), RGB(255, 255, 255));
    EXPECT_EQ(wnd.commands, std::vector<UINT>{1002});

    // A picture that cannot be read leaves the button as it was.
    EXPECT_FALSE(button.SetButtonImage("Z:\\no\\such.png"));
    // Right edge still 70: the failed load kept the 20-pixel width of the first picture.
    EXPECT_EQ(button.GetControlRect().right, 70);
}

TEST_F(Element, MagentaIsTransparentAndOverlapsGoToTheFirstControl)
{
    std::vector<std::vector<COLORREF>> rows = TestBmp::Strip({kNormal, kHover, kPressed, kDisabled}, 20, 10);
    // Top-left pixel of the first frame becomes magenta, the colour the controls treat as
    // transparent.
    rows[0][0] = RGB(255, 0, 255);  // a rounded corner
    TestBmp strip(rows);
    CCTLButton first, second;
    // First spans 10..30 by 10..20 and second 15..35; the click at 18,12 lies in both, and only
    // command 1 proves the earlier control wins.
    ASSERT_TRUE(first.Create(&wnd.host, "", {10, 10, 10, 10}, true, 1));
    ASSERT_TRUE(second.Create(&wnd.host, "", {15, 10, 15, 10}, true, 2));
    ASSERT_TRUE(first.SetButtonImage(strip.Path()));
    ASSERT_TRUE(second.SetButtonImage(strip.Path()));
    Canvas canvas(100, 100, RGB(1, 2, 3));
    wnd.host.OnDraw(canvas.Hdc(), nullptr);
    // The magenta pixel at 10,10 let the canvas colour RGB(1,2,3) show through.
    EXPECT_EQ(canvas.At(10, 10), RGB(1, 2, 3));
    Click(18, 12);
    EXPECT_EQ(wnd.commands, std::vector<UINT>{1});
    // Nothing under the pointer: the hover goes.
    Mouse(WM_MOUSEMOVE, 12, 12);
    EXPECT_TRUE(first.IsHover());
    Mouse(WM_MOUSEMOVE, 200, 150);
    EXPECT_FALSE(first.IsHover());
}

TEST_F(Element, CheckBoxTogglesLinkShowsTheHandAndStaticText)
{
    // Two 12×12 frames: white for unchecked, green for checked.
    TestBmp picture(TestBmp::Strip({RGB(255, 255, 255), RGB(30, 140, 30)}, 12, 12));
    CCTLCheck check;
    ASSERT_TRUE(check.Create(&wnd.host, "记住密码", {40, 100, 40, 100}, true, 1013));
    ASSERT_TRUE(check.SetCheckImage(picture.Path(), 50));
    // Width is one frame plus the 50 passed as text space: 40 + 12 + 50 = 102.
    EXPECT_EQ(check.GetControlRect().right, 40 + 12 + 50);
    EXPECT_FALSE(check.GetCheck());
    Click(45, 105);
    EXPECT_TRUE(check.GetCheck());
    Canvas canvas(300, 200, RGB(0, 0, 0));
    wnd.host.OnDraw(canvas.Hdc(), nullptr);
    EXPECT_EQ(canvas.At(45, 105), RGB(30, 140, 30));
    Click(45, 105);
    EXPECT_FALSE(check.GetCheck());

    CLinkHyper link;
    ASSERT_TRUE(link.Create(&wnd.host, "快速注册", {200, 20, 248, 32}, true, 1010));
    Mouse(WM_MOUSEMOVE, 210, 25);
    EXPECT_TRUE(link.IsHover());
    // Over a hovered link, WM_SETCURSOR must be handled (TRUE) and must leave the hand cursor set.
    EXPECT_EQ(wnd.SendMessage(WM_SETCURSOR, WPARAM(wnd.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    Click(210, 25);
    // Each check toggle sent 1013, so two clicks give two entries before the link's 1010.
    EXPECT_EQ(wnd.commands, (std::vector<UINT>{1013, 1013, 1010}));

    // Static text draws in its colour and sends nothing.
    CCTLStatic label;
    ASSERT_TRUE(label.Create(&wnd.host, "服务器：", {64, 150, 116, 162}, true, 1016));
    label.SetTextStyle(nullptr, RGB(0x7C, 0x80, 0x81));
    Canvas text(300, 200, RGB(255, 255, 255));
    wnd.host.OnDraw(text.Hdc(), nullptr);
    // Counts non-white pixels inside the label's rect; more than ten shows text was drawn there.
    int inked = 0;
    for (int y = 150; y < 162; ++y)
        for (int x = 64; x < 116; ++x) inked += text.At(x, y) != RGB(255, 255, 255);
    EXPECT_GT(inked, 10);
    Click(70, 155);
    // Still three commands: the click on static text sent nothing.
    EXPECT_EQ(wnd.commands.size(), 3u);
}

// Enumeration callback; the LPARAM carries a pointer to the int counter, and returning TRUE keeps
// enumeration going.
BOOL CALLBACK CountVisible(HWND hwnd, LPARAM counter)
{
    if (IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// Top-level windows of this thread that are visible: a dialog would be one.
int VisibleWindows()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountVisible, LPARAM(&count));
    return count;
}

TEST_F(Element, BrowserWindowWithoutAnEngineStaysBlankAndGoesCleanly)
{
    // The browser window needs OLE initialised on this thread; the test ends with OleUninitialize.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    wnd.ShowWindow(SW_SHOWNA);
    // Taken after the host is shown, so the host itself is part of the baseline count.
    int before = VisibleWindows();
    {
        CWebBrowser browser;
        ASSERT_TRUE(browser.Create(wnd.m_hWnd, {0, 0, 200, 120}, 102, true));
        EXPECT_TRUE(browser.IsWindow());
        // Whether this machine had a control to host (reported, not required).
        RecordProperty("browser_control", browser.HasBrowser() ? "created" : "absent");
        browser.Navigate("http://127.0.0.1:9/none.html");
        browser.Stop();
        browser.MoveWindow(0, 0, 180, 100);
        // Whatever the control does with the page, the thread keeps running
        // and no window of its own pops up.
        CWinApp::PumpWaitingMessages();
        EXPECT_EQ(VisibleWindows(), before);
        // Destroying must clear both the handle and the hosted control.
        EXPECT_TRUE(browser.DestroyWindow());
        EXPECT_EQ(browser.m_hWnd, nullptr);
        EXPECT_FALSE(browser.HasBrowser());
    }
    // Pumped again after the browser object is gone, so anything its destruction left queued also
    // runs before the count.
    CWinApp::PumpWaitingMessages();
    EXPECT_EQ(VisibleWindows(), before);
    OleUninitialize();
}

// Calls a method of the page's window.external as a script would.
HRESULT CallExternal(IDispatch* external, const wchar_t* name, std::vector<VARIANT> args)
{
    DISPID id = DISPID_UNKNOWN;
    auto* text = const_cast<LPOLESTR>(name);
    // Resolves the method name to a DISPID; a failure here is returned unchanged, as the unknown
    // "format" call expects.
    HRESULT found = external->GetIDsOfNames(IID_NULL, &text, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(found)) return found;
    // Invoke takes arguments last-first, so logon(account, password) is passed as {password,
    // account}.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    // No named arguments; the VARIANTs are shallow copies that share the callers' BSTRs.
    DISPPARAMS params{reversed.data(), nullptr, UINT(reversed.size()), 0};
    UINT bad = 0;
    // Called as a method with no result or exception info wanted; bad would receive the index of a
    // rejected argument.
    return external->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, &bad);
}

// Returns a VARIANT that owns a new BSTR; the caller frees it with VariantClear.
VARIANT Text(const wchar_t* text)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

TEST_F(Element, PageReachesItsDialogThroughWindowExternal)
{
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    // Held in a unique_ptr so the browser can be destroyed in the middle of the test while
    // external is still held.
    auto browser = std::make_unique<CBrowser>();
    ASSERT_TRUE(browser->Create(wnd.m_hWnd, {0, 0, 200, 100}, 22));
    IDispatch* external = browser->GetExternal();
    ASSERT_NE(external, nullptr);

    std::vector<VARIANT> args{Text(L"小明abc"), Text(L"secret")};
    EXPECT_EQ(CallExternal(external, L"logon", args), S_OK);
    EXPECT_EQ(CallExternal(external, L"close", {}), S_OK);
    // Wrong shapes are refused and send nothing.
    EXPECT_EQ(CallExternal(external, L"logon", {args[0]}), DISP_E_BADPARAMCOUNT);
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 5;
    EXPECT_EQ(CallExternal(external, L"logon", {args[0], number}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(CallExternal(external, L"format", {}), DISP_E_UNKNOWNNAME);
    CWinApp::PumpWaitingMessages();
    // Only the two well-formed calls arrive, logon before close.
    ASSERT_EQ(wnd.pageMessages.size(), 2u);
    EXPECT_EQ(wnd.pageMessages[0].first, WM_PAGE_LOGON);
    EXPECT_EQ(wnd.pageMessages[1].first, WM_PAGE_CLOSE);
    auto* record = reinterpret_cast<tagWebLogonResult*>(wnd.pageMessages[0].second);
    EXPECT_STREQ(record->szAccount, "小明abc");
    EXPECT_STREQ(record->szPassword, "secret");

    // An account longer than its field is cut on a character boundary.
    std::wstring longName(40, L'澄');
    VARIANT tooLong = Text(longName.c_str());
    EXPECT_EQ(CallExternal(external, L"logon", {tooLong, args[1]}), S_OK);
    CWinApp::PumpWaitingMessages();
    // The record pointer from the first logon is read again, so the test relies on later logons
    // writing into that same record.
    EXPECT_EQ(strlen(record->szAccount), 30u);  // 15 double-byte characters and the NUL fit in 32

    // After the browser is gone a page's late call reaches nobody.
    browser.reset();
    size_t before = wnd.pageMessages.size();
    // The call still succeeds for the page, but the pump below must deliver nothing.
    EXPECT_EQ(CallExternal(external, L"close", {}), S_OK);
    CWinApp::PumpWaitingMessages();
    EXPECT_EQ(wnd.pageMessages.size(), before);
    external->Release();
    // Clears each original once; the copies passed to the calls shared these strings and were
    // never freed themselves.
    for (VARIANT* v : {&args[0], &args[1], &tooLong}) VariantClear(v);
    OleUninitialize();
}

}  // namespace
