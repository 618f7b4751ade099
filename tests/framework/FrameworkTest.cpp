// The framework under Wine: what a window object receives, in which order,
// and what it no longer receives once it is being destroyed; dialogs from a
// DLL's template; modal loops nested in message handlers.
#include "Bitmap.h"
#include "DC.h"
#include "Dialog.h"
#include "Font.h"
#include "TestDialogs.h"
#include "WaitFor.h"
#include "WinApp.h"
#include "WindowMessages.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the window framework under recording windows and dialogs and checks the Win32 state each
// step leaves behind. A CRecorder appends "name:event" strings to a shared Log as the framework
// calls its handlers, and the tests compare that log with an expected sequence. The fixture
// registers kClass once per suite, so every CRecorder window made with it shares one class. Modal
// tests queue a DeferredAction whose body runs while DoModal's loop is pumping: it reads or drives
// the open dialog and ends it, and the values it captured are checked after DoModal returns. The
// later tests cover the application object's profile, thread messages and failed start, buffered
// drawing and fonts.
constexpr const char* kClass = "HubFrameTestWnd";
using Log = std::vector<std::string>;

// Each handler writes its note before doing anything else, so the log order is the order of
// dispatch. The destructor's ":~" entry shows whether destroy notifications came before or after
// the object died.
class CRecorder : public CWnd {
public:
    explicit CRecorder(Log& log, const char* name) : m_log(log), m_name(name) {}
    ~CRecorder() override { m_log.push_back(m_name + ":~"); }
    // The return value of both reflected handlers. False lets the parent's OnCommand or OnNotify
    // run afterwards. True stops the message at the control, as the expected log of the first test
    // shows.
    bool swallowReflected = false;

protected:
    void Note(const std::string& what) { m_log.push_back(m_name + ":" + what); }
    int OnCreate(CREATESTRUCTA*) override { Note("create"); return 0; }
    bool OnCommand(UINT id, UINT code, HWND) override
    {
        Note("command " + std::to_string(id) + "/" + std::to_string(code));
        return true;
    }
    // The parent answers 7 and the control answers 9, so SendMessage's return value tells which
    // handler's result stood.
    bool OnNotify(NMHDR* header, LRESULT* result) override
    {
        Note("notify " + std::to_string(header->idFrom) + "/" + std::to_string(int(header->code)));
        *result = 7;
        return true;
    }
    bool OnReflectedCommand(UINT code) override
    {
        Note("reflected command " + std::to_string(code));
        return swallowReflected;
    }
    bool OnReflectedNotify(NMHDR* header, LRESULT* result) override
    {
        Note("reflected notify " + std::to_string(int(header->code)));
        *result = 9;
        return swallowReflected;
    }
    void OnTimer(UINT_PTR id) override
    {
        Note("timer " + std::to_string(id));
        // The timer is killed on its first tick, so "timer 5" appears once even if the pump runs
        // past more intervals.
        KillTimer(id);
    }
    void OnSize(UINT, int cx, int cy) override { Note("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
    void OnDestroy() override { Note("destroy"); }
    void PostNcDestroy() override { Note("ncdestroy"); }

    Log& m_log;
    std::string m_name;
};

class Framework : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(CWnd::RegisterWndClass(kClass)); }
};

TEST_F(Framework, DispatchAndReflectionFollowTheExpectedSequence)
{
    Log log;
    CRecorder parent(log, "parent");
    ASSERT_TRUE(parent.CreateEx(0, kClass, "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr));
    CRecorder child(log, "child");
    // Id 42 is what the parent's handlers report in "command 42/0" and "notify 42/-5". A click's
    // notification code is BN_CLICKED, which is 0.
    ASSERT_TRUE(child.CreateEx(0, "BUTTON", "ok", WS_CHILD | BS_PUSHBUTTON, 0, 0, 50, 20, parent.m_hWnd, 42));
    EXPECT_EQ(CWnd::FromHandle(child.m_hWnd), &child);

    parent.MoveWindow(0, 0, 300, 120);
    RECT client = parent.GetClientRect();
    // The expected size comes from the real client rectangle, because the 300x120 passed to
    // MoveWindow includes the frame.
    std::string size = "parent:size " + std::to_string(client.right) + "x" + std::to_string(client.bottom);

    // Not swallowed by the control: the parent sees the command after it.
    child.SendMessage(BM_CLICK);
    // The code is stored as UINT(-5), and the handlers cast it back to int, so the log reads -5.
    NMHDR header{child.m_hWnd, 42, UINT(-5)};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 42, LPARAM(&header)), 7);
    // Swallowed: the parent never hears of it, the control's result stands.
    child.swallowReflected = true;
    child.SendMessage(BM_CLICK);
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 42, LPARAM(&header)), 9);
    // A command without a control (a menu, an accelerator) is the parent's.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(7, 0), 0);

    parent.SetTimer(5, 10);
    // Waits on the log's last entry rather than on a fixed delay, so the timer note is the last
    // one before destruction.
    ASSERT_TRUE(PumpUntil([&] { return log.back() == "parent:timer 5"; }));
    EXPECT_TRUE(parent.DestroyWindow());
    EXPECT_EQ(parent.m_hWnd, nullptr);
    // Destroying the parent also destroys the child and clears the child's handle.
    EXPECT_EQ(child.m_hWnd, nullptr);

    // Destruction follows the Windows order: WM_DESTROY reaches the parent before its child, and
    // WM_NCDESTROY reaches the child before the parent.
    Log expected{"parent:create", size,
                 "child:reflected command 0", "parent:command 42/0", "child:reflected notify -5", "parent:notify 42/-5",
                 "child:reflected command 0", "child:reflected notify -5",
                 "parent:command 7/0", "parent:timer 5",
                 "parent:destroy", "child:destroy", "child:ncdestroy", "parent:ncdestroy"};
    EXPECT_EQ(log, expected);
}

TEST_F(Framework, ADeletedObjectHearsNothingOfItsWindowsDestruction)
{
    Log log;
    auto* wnd = new CRecorder(log, "w");
    ASSERT_TRUE(wnd->CreateEx(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr));
    HWND hwnd = wnd->m_hWnd;
    // Deleting the object while its window exists destroys the window, yet no destroy or ncdestroy
    // note appears. The destructor's entry is last, so no handler runs on an object that is going
    // away.
    delete wnd;
    EXPECT_FALSE(IsWindow(hwnd));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "w:~");
    EXPECT_EQ(std::count(log.begin(), log.end(), "w:destroy"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "w:ncdestroy"), 0);

    // A subclassed control outlives its object with its own procedure back.
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Saved so the test can check that the control's own procedure comes back once the object
    // ends.
    LONG_PTR original = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    {
        CRecorder control(log, "edit");
        ASSERT_TRUE(control.SubclassWindow(edit));
        EXPECT_NE(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
        // A window already bound to one object refuses a second.
        EXPECT_FALSE(CRecorder(log, "again").SubclassWindow(edit));
    }
    EXPECT_TRUE(IsWindow(edit));
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
    // After the object is gone, the handle no longer maps to any object.
    EXPECT_EQ(CWnd::FromHandle(edit), nullptr);
    DestroyWindow(edit);
}

std::string ItemText(HWND dialog, int id)
{
    char text[64] = {};
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

TEST_F(Framework, ModalDialogFromADllTemplateExchangesData)
{
    CPersonDialog dialog;
    dialog.m_name = "张三";
    dialog.m_age = 30;
    dialog.m_remember = 1;
    std::string caption, shownName, shownAge;
    LRESULT shownCheck = -1;
    bool refused = false;
    DeferredAction answer(50, [&] {
        HWND box = dialog.m_hWnd;
        char text[64] = {};
        GetWindowTextA(box, text, sizeof(text));
        caption = text;
        shownName = ItemText(box, IDC_NAME);
        shownAge = ItemText(box, IDC_AGE);
        shownCheck = SendDlgItemMessageA(box, IDC_REMEMBER, BM_GETCHECK, 0, 0);
        SendDlgItemMessageA(box, IDC_REMEMBER, BM_SETCHECK, BST_UNCHECKED, 0);
        SetDlgItemTextA(box, IDC_NAME, "李四");
        SetDlgItemTextA(box, IDC_AGE, "abc");
        SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        // This is captured between the two clicks. A non-numeric age must leave the dialog open
        // and m_name at its old value, so a failed check writes no member.
        refused = IsWindow(box) && dialog.m_name == "张三";  // a bad number keeps it open and unchanged
        // Surrounding spaces are accepted, and the value is read as 41.
        SetDlgItemTextA(box, IDC_AGE, " 41 ");
        SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(answer.Fired());
    EXPECT_EQ(caption, "个人资料");  // GBK from the DLL's UTF-8 resource script
    EXPECT_EQ(shownName, "张三");
    EXPECT_EQ(shownAge, "30");
    EXPECT_EQ(shownCheck, BST_CHECKED);
    EXPECT_EQ(dialog.m_remember, 0);
    EXPECT_TRUE(refused);
    EXPECT_EQ(dialog.m_name, "李四");
    EXPECT_EQ(dialog.m_age, 41);
    EXPECT_EQ(dialog.m_hWnd, nullptr);

    // Out of range counts as bad; Cancel leaves the members alone.
    DeferredAction cancel(50, [&] {
        // An age of 151 fails the range check, so the OK click leaves the dialog open and Cancel
        // then closes it.
        SetDlgItemTextA(dialog.m_hWnd, IDC_AGE, "151");
        SendMessageA(GetDlgItem(dialog.m_hWnd, IDOK), BM_CLICK, 0, 0);
        SendMessageA(GetDlgItem(dialog.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_age, 41);
    // One initialisation per DoModal, counting both runs.
    EXPECT_EQ(dialog.m_initCalls, 2);
}

// A window whose message handler runs a modal dialog, as a socket's event
// handler does when it reports a failure.
class CCallbackHost : public CWnd {
public:
    INT_PTR result = 0;
    bool modelessSawKey = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // Only the test message opens a dialog. Everything else goes to the base procedure, so
        // creation and destruction work as normal.
        if (msg != WM_FRAMEWORK_TEST_RUN_MODAL) return CWnd::WindowProc(msg, wParam, lParam);
        CPersonDialog dialog(m_hWnd);
        DeferredAction answer(30, [&] {
            EXPECT_FALSE(IsWindowEnabled(m_hWnd));  // the owner waits
            dialog.EndDialog(IDRETRY);
        });
        result = dialog.DoModal();
        return 0;
    }
};

TEST_F(Framework, ModalLoopInsideAMessageHandlerEndsAndReturns)
{
    CCallbackHost host;
    ASSERT_TRUE(host.CreateEx(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr));
    host.PostMessage(WM_FRAMEWORK_TEST_RUN_MODAL);
    // IDRETRY is nonzero, so a result of 0 means the nested DoModal has not returned yet.
    ASSERT_TRUE(PumpUntil([&] { return host.result != 0; }));
    EXPECT_EQ(host.result, IDRETRY);
    // The owner that was disabled during the dialog is enabled again once it ends.
    EXPECT_TRUE(IsWindowEnabled(host.m_hWnd));

    // WM_QUIT inside the loop ends the dialog and stays for the outer loop.
    CPersonDialog dialog(host.m_hWnd);
    DeferredAction quit(30, [] { PostQuitMessage(3); });
    // A quit message inside the dialog's loop ends the dialog as Cancel. The PeekMessageA that
    // follows finds WM_QUIT still queued with its exit code 3.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Framework, ModelessDialogJoinsThePreTranslationChainUntilDestroyed)
{
    CPersonDialog dialog;
    ASSERT_TRUE(dialog.Create());
    HWND edit = GetDlgItem(dialog.m_hWnd, IDC_NAME);
    // Tab in a modeless dialog moves the focus only through the chain.
    MSG tab{edit, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    // PreTranslate returning true means the registered modeless dialog took the Tab key.
    EXPECT_TRUE(CWinApp::PreTranslate(&tab));
    dialog.EndDialog(IDOK);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(edit));
    MSG stale{edit, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    // Once the dialog is destroyed, a message for its old control finds nothing in the chain.
    EXPECT_FALSE(CWinApp::PreTranslate(&stale));
}

TEST_F(Framework, ProfileRoundTripsAndMainWindowLookup)
{
    CWinApp app("FrameworkTest");
    EXPECT_EQ(CWinApp::GetApp(), &app);
    EXPECT_FALSE(app.WriteProfileInt("S", "n", 1));  // no registry key yet
    app.SetRegistryKey("TaloriaTest");
    // A value that was never written returns the given default.
    EXPECT_EQ(app.GetProfileInt("Options", "Missing", 17), 17u);
    EXPECT_TRUE(app.WriteProfileInt("Options", "Volume", 80));
    EXPECT_TRUE(app.WriteProfileString("Options", "Name", "澄岚"));
    EXPECT_EQ(app.GetProfileInt("Options", "Volume", 0), 80u);
    EXPECT_EQ(app.GetProfileString("Options", "Name"), "澄岚");
    EXPECT_EQ(app.GetProfileInt("Options", "Name", 5), 5u);  // wrong type reads as missing
    // Removes the test's values so the next run again starts from missing ones.
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\TaloriaTest");

    Log log;
    auto* main = new CRecorder(log, "main");
    ASSERT_TRUE(main->CreateEx(0, kClass, "", WS_POPUP, 0, 0, 10, 10, nullptr));
    CWinApp::SetMainWnd(main);
    EXPECT_EQ(HubGetMainWindow(), main->m_hWnd);
    delete main;
    // Deleting the main window's object also clears what HubGetMainWindow reports.
    EXPECT_EQ(HubGetMainWindow(), nullptr);
}

// An application that notes the messages posted to its thread.
class CThreadMessageApp : public CWinApp {
public:
    CThreadMessageApp() : CWinApp("ThreadMessages") {}
    std::vector<UINT> seen;
    // Records each message in arrival order, which the final comparison depends on.
    void OnThreadMessage(const MSG& msg) override { seen.push_back(msg.message); }
};

TEST_F(Framework, ThreadMessagesReachTheApplicationFromTheMainAndModalLoops)
{
    CThreadMessageApp app;
    constexpr UINT kFirst = WM_APP + 0x7F0, kSecond = WM_APP + 0x7F1;
    // The framework's loop: what is queued now.
    PostThreadMessageA(GetCurrentThreadId(), kFirst, 0, 0);
    EXPECT_TRUE(CWinApp::PumpWaitingMessages());
    // A modal dialog's loop.
    CPersonDialog dialog;
    DeferredAction post(20, [&] {
        PostThreadMessageA(GetCurrentThreadId(), kSecond, 0, 0);
        dialog.PostMessage(WM_COMMAND, IDOK);  // after it, in the same queue
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // kFirst arrives through PumpWaitingMessages and kSecond through the dialog's own loop, in the
    // order they were posted.
    EXPECT_EQ(app.seen, (std::vector<UINT>{kFirst, kSecond}));
}

TEST_F(Framework, AWindowOfADefaultProcedureClassIsBoundFromItsFirstMessage)
{
    constexpr const char* kDefaultClass = "HubFrameDefaultProcWnd";
    // The class procedure is DefWindowProcA, not the framework's, so binding has to happen some
    // other way.
    ASSERT_TRUE(CWnd::RegisterWndClass(kDefaultClass, 0, nullptr, nullptr, nullptr, HUB_THIS_MODULE, DefWindowProcA));
    Log log;
    {
        CRecorder frame(log, "frame");
        ASSERT_TRUE(frame.CreateEx(0, kDefaultClass, "", WS_POPUP, 0, 0, 50, 40, nullptr));
        EXPECT_EQ(CWnd::FromHandle(frame.m_hWnd), &frame);
        // The class keeps its own procedure: the object sits in front of it.
        EXPECT_EQ(GetClassLongPtrA(frame.m_hWnd, GCLP_WNDPROC), LONG_PTR(DefWindowProcA));
        frame.MoveWindow(0, 0, 60, 30);
        frame.DestroyWindow();
    }
    // The first note is "create", so the object was bound in time to handle WM_CREATE.
    EXPECT_EQ(log.front(), "frame:create");
    EXPECT_EQ(log.back(), "frame:~");
    UnregisterClassA(kDefaultClass, HUB_THIS_MODULE);
}

TEST_F(Framework, AStartThatCannotHaveItsResourcesFailsLikeAnyFailedStart)
{
    class CFailingApp : public CWinApp {
    public:
        CFailingApp() : CWinApp("FailingStart") {}
        bool exited = false;
        // The exception counts as a failed start, so Run calls ExitInstance and returns its 4.
        bool InitInstance() override { throw CResourceException(); }
        int ExitInstance() override
        {
            exited = true;
            return 4;
        }
    } app;
    EXPECT_EQ(app.Run(), 4);
    EXPECT_TRUE(app.exited);
}

TEST_F(Framework, BufferLandsOnItsTargetWhenItGoes)
{
    HDC screen = GetDC(nullptr);
    HDC target = CreateCompatibleDC(screen);
    CBitmap bitmap;
    void* bits = nullptr;
    ASSERT_TRUE(bitmap.CreateSection(40, 30, &bits));
    ASSERT_NE(bits, nullptr);
    HGDIOBJ old = SelectObject(target, bitmap);
    CDC dc(target);
    dc.FillSolidRect({0, 0, 40, 30}, RGB(1, 1, 1));
    {
        // Drawing in the target's coordinates inside the area.
        CBufferDC buffer(target, {10, 5, 30, 25});
        buffer.FillSolidRect({10, 5, 30, 25}, RGB(200, 100, 50));
        buffer.FrameRect({10, 5, 30, 25}, RGB(0, 0, 255));
        // Until the buffer goes out of scope, nothing has reached the target, which still has its
        // background colour.
        EXPECT_EQ(GetPixel(target, 15, 15), RGB(1, 1, 1));  // not yet
    }
    EXPECT_EQ(GetPixel(target, 15, 15), RGB(200, 100, 50));
    EXPECT_EQ(GetPixel(target, 10, 5), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(target, 9, 5), RGB(1, 1, 1));  // outside the area
    // RGB(200, 100, 50) stored as a 32-bit pixel has blue in the low byte: 0x32, 0x64, 0xC8 gives
    // 0xC86432 once the top byte is masked off. Row 15 starts at 15 * 40 because the rows run
    // top-down and are 40 pixels wide.
    EXPECT_EQ(static_cast<uint32_t*>(bits)[15 * 40 + 15] & 0xFFFFFF, 0xC86432u);  // top-down BGRA rows

    CFont font;
    EXPECT_TRUE(font.CreateFont(12, "宋体", FW_BOLD, true));
    LOGFONTA made{};
    GetObjectA(font, sizeof(made), &made);
    // The 12 passed in becomes a negative height, which asks for a character height of 12 rather
    // than a cell height.
    EXPECT_EQ(made.lfHeight, -12);
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_TRUE(made.lfUnderline);
    EXPECT_EQ(made.lfCharSet, GB2312_CHARSET);
    EXPECT_STREQ(made.lfFaceName, "宋体");
    // A zero width is refused.
    EXPECT_FALSE(bitmap.CreateSection(0, 5));
    SelectObject(target, old);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    EXPECT_FALSE(HubOpenUrl(nullptr));
    // Both a null and an empty address fail before anything is opened.
    EXPECT_FALSE(HubOpenUrl(""));
}

}  // namespace
