// Under Wine, headless: the login window's account box with remembered
// accounts, through logon.dll's exports and the window's own controls.
#include "Huffman.h"
#include "LogonFiles.h"
#include "LogonIds.h"
#include "LogonInterface.h"
#include "OwnWindow.h"
#include "RecordBytes.h"
#include "WinApp.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

class CQuietHost : public CComponentObject<ILobbyWndSink> {
public:
    bool OnLoginWndEvent(WORD) override { return true; }
    bool OnLogonPacket(WORD, WORD, void*, WORD) override { return true; }
};

// The window reads its remembered accounts from the working folder: one of
// this program's own, so that the other tests of the program folder's
// accounts may run at the same time.
std::string WorkFile(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    return std::string(temp) + "logon_boxes_" + std::to_string(GetCurrentProcessId()) + "\\" + name;
}

const std::string kDigest = MakePasswordDigest("secret");

tagAccountRecord Remembered(const char* account)
{
    return Record(ACCOUNT_FLAG_TERMS | ACCOUNT_FLAG_REMEMBER | ACCOUNT_FLAG_DIGEST, account, kDigest.c_str());
}

class AccountBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDirectoryA(WorkFile("").c_str(), nullptr);
        CreateDirectoryA(WorkFile("config").c_str(), nullptr);
        SetCurrentDirectoryA(WorkFile("").c_str());
        DeleteFileA(WorkFile("config\\userEx.db").c_str());
    }
    void TearDown() override
    {
        FreeLoginWnd();
        DeleteFileA(WorkFile("config\\userEx.db").c_str());
        RemoveDirectoryA(WorkFile("config").c_str());
        SetCurrentDirectoryA("C:\\");
        RemoveDirectoryA(WorkFile("").c_str());
    }

    void Remember(const std::vector<tagAccountRecord>& records)
    {
        std::vector<BYTE> bytes;
        Append(bytes, tagAccountFileHead{0, WORD(records.size()), 6});
        for (const tagAccountRecord& record : records) Append(bytes, record);
        CHuffman coder;
        ASSERT_TRUE(coder.Initial(WorkFile("config\\userEx.db").c_str(), enHuffmanWrite));
        ASSERT_TRUE(coder.Deposit(bytes.data(), WORD(bytes.size())));
        ASSERT_TRUE(coder.Encrypt());
    }
    void Open()
    {
        ASSERT_NE(InitLoginWnd(&host_), nullptr);
        window_ = FindOwnWindow("7025LoginWnd");
        ASSERT_NE(window_, nullptr);
        account_ = GetDlgItem(GetDlgItem(window_, IDC_ACCOUNT_BOX), IDC_COMBO_EDIT);
        password_ = GetDlgItem(GetDlgItem(window_, IDC_PASSWORD_BOX), IDC_PASSWORD_EDIT);
        ASSERT_NE(account_, nullptr);
        ASSERT_NE(password_, nullptr);
        ShowLoginWnd();
    }
    static std::string Text(HWND edit)
    {
        char text[64] = "";
        GetWindowTextA(edit, text, sizeof(text));
        return text;
    }
    static char Mask(HWND edit) { return char(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0)); }
    // A key as the user presses it, through the window's loop. Not queued:
    // pumping the queue would also take the deactivation that another test
    // program's window causes when it comes up meanwhile.
    static void Press(HWND edit, WPARAM key)
    {
        MSG msg{edit, WM_KEYDOWN, key, 0, GetMessageTime(), {}};
        CWinApp::Dispatch(msg);
    }
    static bool TipShown()
    {
        HWND tip = FindOwnWindow("LogonTipTool");
        return tip != nullptr && IsWindowVisible(tip);
    }

    CQuietHost host_;
    HWND window_ = nullptr;
    HWND account_ = nullptr;
    HWND password_ = nullptr;
};

TEST_F(AccountBox, TypingARememberedAccountFillsThePasswordBox)
{
    Remember({Remembered("alpha"), Record(ACCOUNT_FLAG_TERMS, "beta", "")});
    Open();
    struct Case {
        const char* typed;
        const char* password;
        char mask;
    } cases[] = {
        {"BETA", "", '*'},                    // known, its password not remembered
        {"Alpha", "********", '*'},           // stands for the remembered digest
        {"alphabet", "请输入密码", 0},         // unknown: the placeholder again
    };
    for (const Case& c : cases) {
        SetWindowTextA(account_, c.typed);
        EXPECT_EQ(Text(password_), c.password) << c.typed;
        EXPECT_EQ(Mask(password_), c.mask) << c.typed;
    }
}

TEST_F(AccountBox, ShowingTheWindowFocusesTheBoxThatNeedsTyping)
{
    struct Case {
        std::vector<tagAccountRecord> records;
        bool passwordFocused;
        const char* account;
        const char* password;
    } cases[] = {
        {{}, false, "", "请输入密码"},
        {{Record(ACCOUNT_FLAG_TERMS, "beta", ""), Remembered("alpha")}, true, "beta", ""},
        {{Remembered("alpha")}, false, "alpha", "********"},
    };
    for (const Case& c : cases) {
        Remember(c.records);
        SetFocus(nullptr);
        Open();
        EXPECT_EQ(Text(account_), c.account);
        EXPECT_EQ(Text(password_), c.password);
        if (c.passwordFocused) EXPECT_EQ(GetFocus(), password_) << c.account;
        else if (c.records.empty()) EXPECT_EQ(GetFocus(), account_);
        FreeLoginWnd();
        DeleteFileA(WorkFile("config\\userEx.db").c_str());
    }
}

TEST_F(AccountBox, TabSwitchesTheBoxesAndEnterTakesAnOpenListsRowBeforeLoggingIn)
{
    // Neither account has the terms accepted: a logon stops at the terms tip.
    Remember({Record(0, "gamma", ""), Record(0, "delta", "")});
    Open();
    ASSERT_EQ(GetFocus(), password_);
    Press(password_, VK_TAB);
    EXPECT_EQ(GetFocus(), account_);
    Press(account_, VK_TAB);
    EXPECT_EQ(GetFocus(), password_);
    Press(password_, VK_TAB);

    Press(account_, VK_DOWN);
    HWND list = FindOwnWindow("tr_argbox");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(Text(account_), "delta");
    Press(account_, VK_UP);
    Press(account_, VK_RETURN);
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(Text(account_), "gamma");
    EXPECT_FALSE(TipShown());
    Press(account_, VK_RETURN);
    EXPECT_TRUE(TipShown());
}

}  // namespace
