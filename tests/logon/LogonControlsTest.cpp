// Under Wine, headless: the password box's placeholder, masking and blocked
// clipboard.
#include "ClipboardText.h"
#include "LogonIds.h"
#include "SkinUi.h"
#include "StyleEdit.h"
#include "TipTool.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Counts the edits its password box reports.
class CEditCountingHost : public CWnd {
public:
    int edits = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_EDIT_CHANGE) ++edits;
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

class PasswordBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CWnd::RegisterWndClass("LogonControlsHost"));
        ASSERT_TRUE(host_.CreateEx(0, "LogonControlsHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr));
        box_ = new CStyleEdit;
        ASSERT_TRUE(box_->CreateBox(host_.m_hWnd, RECT{36, 20, 245, 46}, IDC_PASSWORD_BOX,
                                    tagEditStyle{6, 6, 6, 6, 0xFFFFFF, 0x997B02, 0x141414}));
        other_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 60, 50, 20, host_.m_hWnd, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        host_.DestroyWindow();
        delete box_;
    }

    std::string Text() const { return box_->GetText(); }
    char MaskChar() const { return char(box_->Edit().SendMessage(EM_GETPASSWORDCHAR)); }

    CEditCountingHost host_;
    CStyleEdit* box_ = nullptr;
    HWND other_ = nullptr;
};

TEST_F(PasswordBox, PlaceholderWhileEmptyAndUnfocusedMaskedWhileTyping)
{
    box_->SetPasswordText(nullptr);
    EXPECT_EQ(Text(), "请输入密码");
    EXPECT_EQ(MaskChar(), 0);
    EXPECT_TRUE(box_->IsPlaceholder());

    box_->SetEditFocus();
    EXPECT_TRUE(box_->Edit().m_bHasFocus);
    EXPECT_FALSE(box_->IsPlaceholder());
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(MaskChar(), '*');
    box_->Edit().SendMessage(WM_CHAR, 'x', 0);
    EXPECT_EQ(Text(), "x");
    // the box's own window text is the edit's
    char own[8] = "";
    GetWindowTextA(box_->m_hWnd, own, sizeof(own));
    EXPECT_STREQ(own, "x");
    EXPECT_EQ(GetWindowTextLengthA(box_->m_hWnd), 1);

    // leaving with a text keeps it; leaving empty brings the placeholder back
    SetFocus(other_);
    EXPECT_EQ(Text(), "x");
    box_->SetEditFocus();
    box_->Edit().SetWindowText("");
    SetFocus(other_);
    EXPECT_TRUE(box_->IsPlaceholder());
    EXPECT_EQ(Text(), "请输入密码");
}

TEST_F(PasswordBox, TheClipboardDoesNothing)
{
    box_->SetPasswordText("secret");
    ASSERT_TRUE(PutClipboardText(host_.m_hWnd, "paste"));

    box_->Edit().SendMessage(EM_SETSEL, 0, -1);
    box_->Edit().SendMessage(WM_PASTE);
    box_->Edit().SendMessage(WM_CUT);
    EXPECT_EQ(Text(), "secret");
    box_->Edit().SendMessage(WM_COPY);
    EXPECT_EQ(ClipboardText(host_.m_hWnd), "paste");
}

}  // namespace

namespace {

TEST_F(PasswordBox, OnlyTypingCountsAsAnEdit)
{
    // A text that the program sets (the placeholder, a web result) must not
    // make a joint logon an ordinary one.
    box_->SetPasswordText(nullptr);
    box_->SetPasswordText("credential");
    EXPECT_EQ(host_.edits, 0);
    box_->Edit().SendMessage(WM_CHAR, 'x', 0);
    EXPECT_EQ(host_.edits, 1);
}

}  // namespace

namespace {

TEST(TipWindow, ShownBesideTheRectangleAndHiddenByItsTimerOrAClick)
{
    ASSERT_TRUE(SetCurrentDirectoryA(LOGON_TEST_DIST));  // the pictures
    ASSERT_EQ(InitSkinUi(SKINUI_LEVEL), 1);
    CTipTool tip;
    ASSERT_TRUE(tip.CreateTip(nullptr));
    EXPECT_FALSE(IsWindowVisible(tip.m_hWnd));

    tip.ShowTip(2, RECT{100, 200, 309, 226});
    EXPECT_TRUE(IsWindowVisible(tip.m_hWnd));
    EXPECT_EQ(tip.GetShownKind(), 2);
    RECT shown = tip.GetWindowRect();
    EXPECT_EQ(shown.left, 100);
    EXPECT_EQ(shown.top, 213);  // the rectangle's middle
    EXPECT_GT(shown.right - shown.left, 0);
    tip.SendMessage(WM_LBUTTONDOWN);
    EXPECT_FALSE(IsWindowVisible(tip.m_hWnd));

    // the hiding timer's tick (the window's own timer, sent here: the loss of
    // the focus to another program's window would hide it as well)
    tip.ShowTip(4, RECT{10, 10, 20, 20});
    EXPECT_TRUE(IsWindowVisible(tip.m_hWnd));
    tip.SendMessage(WM_TIMER, CTipTool::IDT_HIDE_TIP);
    EXPECT_FALSE(IsWindowVisible(tip.m_hWnd));
    EXPECT_EQ(tip.GetShownKind(), 0);
}

}  // namespace

namespace {

// The installer's settings of the same box: plain text, no placeholder, the
// whole text selected by a click or the focus, at most 260 bytes given back.
TEST(InstallerBox, PlainTextSelectedWholeOnClickAndFocus)
{
    ASSERT_TRUE(CWnd::RegisterWndClass("InstallerBoxHost"));
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, "InstallerBoxHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 100, nullptr));
    HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 60, 50, 20, host.m_hWnd, nullptr, nullptr, nullptr);
    {
        CStyleEdit box;
        ASSERT_TRUE(box.CreateBox(host.m_hWnd, RECT{10, 10, 360, 36}, 1010, kInstallerBoxStyle, kInstallerBoxSettings));
        EXPECT_EQ(box.Edit().GetDlgCtrlID(), 1007);
        RECT inner;
        GetWindowRect(box.Edit().m_hWnd, &inner);
        MapWindowPoints(nullptr, box.m_hWnd, reinterpret_cast<POINT*>(&inner), 2);
        EXPECT_EQ(inner.left, 3);
        EXPECT_EQ(inner.top, 5);
        EXPECT_EQ(inner.right, 350 - 3);
        EXPECT_EQ(inner.bottom, 26 - 4);

        box.SetWindowText("C:\\Program Files\\Taloria");
        EXPECT_EQ(char(box.Edit().SendMessage(EM_GETPASSWORDCHAR)), 0);
        box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        DWORD start = 1, end = 0;
        box.Edit().SendMessage(EM_GETSEL, WPARAM(&start), LPARAM(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, DWORD(std::strlen("C:\\Program Files\\Taloria")));

        box.Edit().SetWindowText("");
        SetFocus(other);
        EXPECT_EQ(box.GetText(), "");  // no placeholder
        EXPECT_FALSE(box.IsPlaceholder());
        box.SetEditFocus();
        box.SetWindowText(std::string(300, 'x').c_str());
        EXPECT_EQ(box.GetEditText().size(), 260u);
    }
    host.DestroyWindow();
}

}  // namespace
