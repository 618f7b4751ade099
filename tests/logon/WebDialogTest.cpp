// Under Wine, headless and without an HTML engine: the joint-login and quick
// sign-up dialogs, their keys, their resets and the logon results their pages
// hand over, with the skin's pictures of the staged folder.
#include "Browser.h"
#include "LogonConversation.h"
#include "QQUnion.h"
#include "Registry.h"
#include "SkinUi.h"
#include "WinApp.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A browser that knows which page it shows (no engine here tells it).
class CPageBrowser : public CBrowser {
public:
    explicit CPageBrowser(const std::string* page) : m_pPage(page) {}
    std::string GetPageAddress() override { return *m_pPage; }

private:
    const std::string* m_pPage;
};

template <class Dialog>
class CTestDialog : public Dialog {
public:
    std::string page = "http://127.0.0.1/api/oauth/qq/back.aspx?code=7";

protected:
    std::unique_ptr<CBrowser> MakeBrowser() override { return std::make_unique<CPageBrowser>(&page); }
};

class CRecordingSink : public IWebLogonSink {
public:
    void OnWebLogonResult(const tagWebLogonResult& result) override
    {
        results.push_back(result);
        handed.push_back(&result);
    }
    std::vector<tagWebLogonResult> results;
    std::vector<const tagWebLogonResult*> handed;
};

// What a page's script does: window.external.logon(account, password).
void PageLogon(CBrowser& browser, const wchar_t* account, const wchar_t* password)
{
    IDispatch* external = browser.GetExternal();
    ASSERT_NE(external, nullptr);
    VARIANT args[2];  // last argument first
    for (VARIANT& arg : args) VariantInit(&arg);
    args[0].vt = args[1].vt = VT_BSTR;
    args[0].bstrVal = SysAllocString(password);
    args[1].bstrVal = SysAllocString(account);
    DISPPARAMS params{args, nullptr, 2, 0};
    EXPECT_EQ(external->Invoke(CPageExternal::kLogon, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              S_OK);
    for (VARIANT& arg : args) VariantClear(&arg);
    external->Release();
}

bool Visible(const CWnd& wnd) { return IsWindowVisible(wnd.m_hWnd) != FALSE; }

class WebDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(SetCurrentDirectoryA(LOGON_TEST_DIST));
        ASSERT_EQ(InitSkinUi(SKINUI_LEVEL), 1);
    }
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(qqUnion_.CreateHidden(&sink_));
        ASSERT_TRUE(registry_.CreateHidden(&sink_));
    }
    void TearDown() override
    {
        qqUnion_.DestroyWindow();
        registry_.DestroyWindow();
        CWinApp::PumpWaitingMessages();
        OleUninitialize();
    }
    std::vector<CWebLogonDlg*> Both() { return {&qqUnion_, &registry_}; }

    CRecordingSink sink_;
    CTestDialog<CQQUnion> qqUnion_;
    CTestDialog<CRegistry> registry_;
};

TEST_F(WebDialogs, CreatedHiddenAroundTheirBrowserOnTheStartPage)
{
    struct Case {
        CWebLogonDlg* dialog;
        const char* title;
        SIZE size;
        int browserId;
        RECT browser;
        const char* start;
    };
    const Case cases[] = {
        {&qqUnion_, "QQ联合登陆", {640, 500}, 22, {1, 30, 639, 499}, "http://127.0.0.1/api/oauth/qq/index.aspx?type=1"},
        {&registry_, "快捷注册", {432, 411}, 21, {0, 0, 432, 411}, "http://127.0.0.1/FastRegist/Quick_reg1.aspx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_FALSE(Visible(*c.dialog));
        EXPECT_EQ(c.dialog->GetWindowText(), c.title);
        RECT window = c.dialog->GetWindowRect();
        EXPECT_EQ(window.right - window.left, c.size.cx);
        EXPECT_EQ(window.bottom - window.top, c.size.cy);
        EXPECT_EQ(GetWindowLongA(c.dialog->m_hWnd, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
        HWND browser = c.dialog->GetDlgItem(c.browserId);
        ASSERT_EQ(browser, c.dialog->GetBrowserWindow()->m_hWnd);
        RECT at;
        GetWindowRect(browser, &at);
        MapWindowPoints(nullptr, c.dialog->m_hWnd, reinterpret_cast<POINT*>(&at), 2);
        EXPECT_TRUE(EqualRect(&at, &c.browser));
        EXPECT_TRUE(c.dialog->GetBrowserWindow()->IsBrowserEnabled());
        EXPECT_STREQ(c.dialog->GetBrowserWindow()->GetNavigateURL(), c.start);
        EXPECT_EQ(c.dialog->GetStartAddress(), c.start);
    }
    // only the joint-login dialog has its close button and cut corners
    RECT box;
    EXPECT_NE(GetWindowRgnBox(qqUnion_.m_hWnd, &box), ERROR);
}

TEST_F(WebDialogs, EscCloseAndTheCloseButtonHideAndReloadEnterDoesNothing)
{
    struct Trigger {
        const char* name;
        UINT msg;
        WPARAM wParam;
        bool toBrowser;  // keys go to the page's window, the rest to the dialog
        bool resets;
    };
    const Trigger triggers[] = {
        {"Enter", WM_KEYDOWN, VK_RETURN, true, false},
        {"Esc", WM_KEYDOWN, VK_ESCAPE, true, true},
        {"page close", WM_PAGE_CLOSE, 0, false, true},
        {"close button", WM_COMMAND, IDC_JOINT_LOGIN_CLOSE, false, true},
    };
    for (CWebLogonDlg* dialog : Both()) {
        for (const Trigger& t : triggers) {
            if (dialog == &registry_ && t.msg == WM_COMMAND) continue;  // it has no close button
            SCOPED_TRACE(dialog->GetWindowText() + " " + t.name);
            CBrowser& browser = *dialog->GetBrowserWindow();
            dialog->ShowDialog();
            browser.Navigate("http://127.0.0.1/FastRegist/Quick_reg2.aspx");
            PostMessageA(t.toBrowser ? browser.m_hWnd : dialog->m_hWnd, t.msg, t.wParam, 0);
            CWinApp::PumpWaitingMessages();
            EXPECT_EQ(Visible(*dialog), !t.resets);
            EXPECT_EQ(browser.GetNavigateURL() == dialog->GetStartAddress(), t.resets);
            EXPECT_TRUE(browser.IsBrowserEnabled());
            dialog->ResetBrowser();
        }
    }
    EXPECT_TRUE(sink_.results.empty());
}

TEST_F(WebDialogs, APortalPagesResultReachesTheFrameAsACopyOfTheDialogsKind)
{
    struct Case {
        CWebLogonDlg* dialog;
        BYTE kind;
    };
    const Case cases[] = {{&registry_, LOGON_KIND_ORDINARY}, {&qqUnion_, LOGON_KIND_JOINT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog->GetWindowText());
        sink_.results.clear();
        sink_.handed.clear();
        CBrowser& browser = *c.dialog->GetBrowserWindow();
        c.dialog->ShowDialog();
        browser.Navigate("http://127.0.0.1/FastRegist/Quick_reg2.aspx");
        PageLogon(browser, L"新玩家01", L"Cr3d/ential+");
        CWinApp::PumpWaitingMessages();
        ASSERT_EQ(sink_.results.size(), 1u);
        EXPECT_EQ(sink_.results[0].cbLogonKind, c.kind);
        EXPECT_STREQ(sink_.results[0].szAccount, "新玩家01");
        EXPECT_STREQ(sink_.results[0].szPassword, "Cr3d/ential+");  // as the page gave it
        // the frame holds nothing of the browser's: a later page cannot change it
        EXPECT_NE(sink_.handed[0], browser.GetLogonResult());
        // handed over, the dialog resets
        EXPECT_FALSE(Visible(*c.dialog));
        EXPECT_EQ(browser.GetNavigateURL(), c.dialog->GetStartAddress());
    }
}

TEST_F(WebDialogs, ResultsThatMustNotLogOnAreIgnored)
{
    CBrowser& browser = *registry_.GetBrowserWindow();
    registry_.ShowDialog();

    // a page of another host
    registry_.page = "http://elsewhere.example/FastRegist/Quick_reg1.aspx";
    PageLogon(browser, L"victim", L"secret");
    // the portal's page again, but the message is the foreign page's: the
    // address counts as it was when the page called
    registry_.page = "http://127.0.0.1/FastRegist/Quick_reg1.aspx";
    CWinApp::PumpWaitingMessages();

    // no record
    registry_.PostMessage(WM_PAGE_LOGON, 0);
    // a record that is not the browser's own (another process can post this)
    tagWebLogonResult forged{0, "forged", "secret"};
    registry_.PostMessage(WM_PAGE_LOGON, reinterpret_cast<WPARAM>(&forged));
    CWinApp::PumpWaitingMessages();

    EXPECT_TRUE(sink_.results.empty());
    EXPECT_TRUE(Visible(registry_));  // an ignored result does not close the page
}

TEST_F(WebDialogs, TheRealBrowserDecidesByThePageItReportsAndNothingWaits)
{
    CRegistry plain;
    ASSERT_TRUE(plain.CreateHidden(&sink_));
    CBrowser& browser = *plain.GetBrowserWindow();
    PageLogon(browser, L"someone", L"secret");
    CWinApp::PumpWaitingMessages();
    // Wine's browser object may report the address it was sent to even with
    // no engine to load it; with no browser object the address is empty.
    const std::string& page = browser.GetResultPage();
    RecordProperty("reported_page", page);
    EXPECT_TRUE(page.empty() || page == plain.GetStartAddress()) << page;
    EXPECT_EQ(sink_.results.size(), page.empty() ? 0u : 1u);

    HWND window = browser.m_hWnd;
    ASSERT_TRUE(plain.DestroyWindow());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(plain.GetBrowserWindow(), nullptr);
}

}  // namespace
