// Under Wine, headless: the login window's alert box and the exported
// wrong-password dialog, with the skin's pictures, answered by the test.
#include "AlertDlg.h"
#include "ErrorDlg.h"
#include "Font.h"
#include "LogonIds.h"
#include "SkinUi.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LoginDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The pictures lie in "res\logon" under the working folder.
        ASSERT_TRUE(SetCurrentDirectoryA(LOGON_TEST_DIST));
        ASSERT_EQ(InitSkinUi(SKINUI_LEVEL), 1);
    }

    // Presses a control of the dialog that the modal loop shows, and notes its size.
    INT_PTR RunAndPress(CDialog& dialog, UINT id)
    {
        DeferredAction press(50, [&] {
            HWND shown = FindThreadWindow("#32770", "");
            if (shown == nullptr) return;
            RECT rect;
            GetWindowRect(shown, &rect);
            size_ = SIZE{rect.right - rect.left, rect.bottom - rect.top};
            hasRegion_ = GetWindowRgnBox(shown, &rect) != ERROR;
            PostMessageA(shown, WM_COMMAND, id, 0);
        });
        INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(press.Fired());
        return result;
    }

    SIZE size_{};
    bool hasRegion_ = false;
};

TEST_F(LoginDialogs, TheWrongPasswordDialogsResults)
{
    CFont plain, underlined;
    plain.CreateFont(12, "宋体");
    underlined.CreateFont(12, "宋体", FW_NORMAL, true);
    struct Case {
        UINT control;
        INT_PTR result;
    };
    const Case cases[] = {{IDC_ERROR_CLOSE, 1}, {IDC_ERROR_FIND, 2}, {IDC_ERROR_FIND_LINK, 2}, {IDC_ERROR_SERVICE_LINK, 3}};
    for (const Case& c : cases) {
        CErrorDlg dialog(nullptr);
        EXPECT_FALSE(dialog.LoadTxtFont(plain, nullptr, 0xC67116));
        ASSERT_TRUE(dialog.LoadTxtFont(plain, underlined, 0xC67116));
        EXPECT_EQ(RunAndPress(dialog, c.control), c.result) << c.control;
        EXPECT_EQ(size_.cx, 448);  // the background picture's size
        EXPECT_EQ(size_.cy, 190);
        EXPECT_TRUE(hasRegion_);   // corners cut
    }
}

TEST_F(LoginDialogs, TheAlertSplitsItsTextAndEndsWithOneFromEitherButton)
{
    CFont font;
    font.CreateFont(12, "宋体");
    CAlertDlg three("第一行\\n第二行\\n第三行", font, nullptr);
    EXPECT_EQ(three.GetLines(), (std::vector<std::string>{"第一行", "第二行", "第三行"}));
    EXPECT_EQ(RunAndPress(three, IDC_ALERT_OK), 1);
    EXPECT_EQ(size_.cx, 448);

    CAlertDlg builtIn(TRUE, font, nullptr);
    EXPECT_EQ(builtIn.GetLines(),
              (std::vector<std::string>{"登录超时，", "请检查您的网络是否受限制或者网络设置是否正确"}));
    EXPECT_EQ(RunAndPress(builtIn, IDC_ALERT_CLOSE), 1);
}

}  // namespace
