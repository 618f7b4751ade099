// The exit window under Wine, headless and without an HTML engine: its
// page's address, layout and answers, and the event page its page may ask
// for (window.external.openEvent, 1126), which counts only from its own
// browser on a portal page and opens only the fixed event page.
#include "Browser.h"
#include "CloseFlow.h"
#include "DropWindow.h"
#include "PortalAddress.h"
#include "ShellObjects.h"
#include "SkinUi.h"
#include "WaitFor.h"
#include "WinApp.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A browser that knows which page it shows (no engine here tells it).
class CPageBrowser : public CBrowser {
public:
    std::string page;
    std::string GetPageAddress() override { return page; }
};

class CTestDropWindow : public CDropWindow {
public:
    CTestDropWindow() : CDropWindow(nullptr) {}
    CPageBrowser* browser = nullptr;
    std::vector<std::string> opened;

protected:
    std::unique_ptr<CBrowser> MakeBrowser() override
    {
        auto made = std::make_unique<CPageBrowser>();
        browser = made.get();
        return made;
    }
    void OpenAddress(const std::string& address) override { opened.push_back(address); }
};

// What a page's script does: window.external.openEvent().
void PageOpenEvent(CBrowser& browser)
{
    IDispatch* external = browser.GetExternal();
    ASSERT_NE(external, nullptr);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(external->Invoke(CPageExternal::kOpenEvent, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
              S_OK);
    external->Release();
}

RECT ChildRect(HWND parent, HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

struct DropWindowTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_TRUE(InitSkinUi(SKINUI_LEVEL));
        tagLogonUserData& user = g_GlobalUnits.GetLogonUserData();
        user.dwUserID = 4242;
        std::strcpy(user.szToken, "0123456789abcdef0123456789abcdef");
    }
    void TearDown() override
    {
        std::memset(&g_GlobalUnits.GetLogonUserData(), 0, sizeof(tagLogonUserData));
        OleUninitialize();
    }

    // Runs the window and, once it shows, `inside` with its handle.
    INT_PTR Run(CTestDropWindow& window, const std::function<void(HWND)>& inside)
    {
        DeferredAction act(50, [&] {
            HWND box = FindThreadWindow("#32770", "澄岚世界游戏大厅2013版");
            if (box != nullptr) inside(box);
            if (IsWindow(box)) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
        });
        INT_PTR result = window.DoModal();
        EXPECT_TRUE(act.Fired());
        return result;
    }
};

TEST_F(DropWindowTest, ItsPageLayoutAndAnswers)
{
    const struct {
        UINT command;
        INT_PTR result;
    } answers[] = {{1119, EXIT_RESULT_SWITCH_ACCOUNT}, {1121, EXIT_RESULT_EXIT}, {IDCANCEL, EXIT_RESULT_CANCEL}};
    for (const auto& answer : answers) {
        CTestDropWindow window;
        struct {
            RECT window, browser, buttons[3];
            std::string address, texts[3];
            bool visible = false;
        } seen;
        INT_PTR result = Run(window, [&](HWND box) {
            GetWindowRect(box, &seen.window);
            if (window.browser != nullptr) {
                seen.browser = ChildRect(box, window.browser->m_hWnd);
                seen.address = window.browser->GetNavigateURL();
                seen.visible = IsWindowVisible(window.browser->m_hWnd) != FALSE;
            }
            const UINT ids[] = {1119, 1121, IDCANCEL};
            for (int i = 0; i < 3; ++i) {
                seen.buttons[i] = ChildRect(box, GetDlgItem(box, int(ids[i])));
                char text[64] = {};
                GetDlgItemTextA(box, int(ids[i]), text, sizeof(text));
                seen.texts[i] = text;
            }
            SendMessageA(box, WM_COMMAND, MAKEWPARAM(answer.command, BN_CLICKED), LPARAM(GetDlgItem(box, int(answer.command))));
        });
        EXPECT_EQ(result, answer.result) << answer.command;
        EXPECT_EQ(seen.window.right - seen.window.left, 469);
        EXPECT_EQ(seen.window.bottom - seen.window.top, 320);
        EXPECT_EQ(seen.address, std::string(kPortalAddress) + "/lobby/ExitMsg.aspx?userid=4242");
        EXPECT_TRUE(seen.visible);
        EXPECT_EQ(seen.browser.left, 1);
        EXPECT_EQ(seen.browser.top, 30);
        EXPECT_EQ(seen.browser.right, 468);
        EXPECT_EQ(seen.browser.bottom, 214);
        const int lefts[] = {103, 199, 292};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(seen.buttons[i].left, lefts[i]);
            EXPECT_EQ(seen.buttons[i].top, 276);
            EXPECT_EQ(seen.buttons[i].right - seen.buttons[i].left, 75);
            EXPECT_EQ(seen.buttons[i].bottom - seen.buttons[i].top, 23);
        }
        EXPECT_EQ(seen.texts[0], "切换帐号");
        EXPECT_EQ(seen.texts[1], "退出大厅");
        EXPECT_EQ(seen.texts[2], "取消");
        EXPECT_TRUE(window.opened.empty());
    }
    // Closed by its close box or by the system: as cancel.
    CTestDropWindow window;
    EXPECT_EQ(Run(window, [](HWND box) { SendMessageA(box, WM_CLOSE, 0, 0); }), EXIT_RESULT_CANCEL);
}

TEST_F(DropWindowTest, OnlyItsOwnPortalPageOpensTheEventPage)
{
    CTestDropWindow window;
    const std::string event = std::string(kPortalAddress) + "/synlogin.aspx?uid=4242&token=0123456789abcdef0123456789abcdef"
                              "&tourl=" + kPortalAddress + "/huodong/exit/index.aspx";
    Run(window, [&](HWND box) {
        CPageBrowser& browser = *window.browser;
        const void* record = browser.GetEventRecord();
        auto settle = [&] { CWinApp::PumpWaitingMessages(); };
        // A page of the portal: the fixed event page through the sign-on link.
        browser.page = std::string(kPortalAddress) + "/lobby/ExitMsg.aspx?userid=4242";
        PageOpenEvent(browser);
        settle();
        EXPECT_EQ(window.opened, std::vector<std::string>{event});
        // A page of another host (a link followed) opens nothing.
        browser.page = "http://elsewhere.example/lobby/ExitMsg.aspx";
        PageOpenEvent(browser);
        browser.page = std::string("http://127.0.0.1@elsewhere.example/");
        PageOpenEvent(browser);
        settle();
        EXPECT_EQ(window.opened.size(), 1u);
        // Forged messages: no request behind the record, another pointer, none.
        PostMessageA(box, WM_PAGE_EVENT, reinterpret_cast<WPARAM>(record), 0);
        PostMessageA(box, WM_PAGE_EVENT, 1234, 0);
        PostMessageA(box, WM_PAGE_EVENT, 0, 0);
        settle();
        EXPECT_EQ(window.opened.size(), 1u);
        // One request, one page, however often the message comes.
        browser.page = std::string(kPortalAddress) + "/x";
        PageOpenEvent(browser);
        PostMessageA(box, WM_PAGE_EVENT, reinterpret_cast<WPARAM>(record), 0);
        settle();
        EXPECT_EQ(window.opened.size(), 2u);
    });
    EXPECT_EQ(window.opened.size(), 2u);
}

}  // namespace
