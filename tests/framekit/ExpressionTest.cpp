// The emoticon picker with a hidden owner, through the component loader from
// framekit.dll: its size, choices by messages, closing, re-entry from the
// owner, the dialog class left alone, the face table.
#include "FramekitInterface.h"
#include "ModuleFolders.h"
#include "TempldateHelper.h"
#include "WindowMessages.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class COwner : public CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> chosen;
    std::function<void()> onChosen;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_EXPRESSION_CHOSEN) {
            chosen.push_back({wParam, lParam});
            if (onChosen) onChosen();
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

struct Picker : CTempldateHelper<IExpression> {
    Picker() : CTempldateHelper<IExpression>(IExpression::kId, INTERFACE_VERSION, "framekit.dll", "CreateExpression") {}
};

class Expression : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(CWnd::RegisterWndClass("ExpressionTestOwner"));
        // The sheet beside the program, as the installed client has it.
        const std::string bin = ProgramFolder();
        CreateDirectoryA((bin + "\\res").c_str(), nullptr);
        CreateDirectoryA((bin + "\\res\\Face").c_str(), nullptr);
        ASSERT_TRUE(CopyFileA((bin + "\\..\\dist\\res\\Face\\face.png").c_str(), (bin + "\\res\\Face\\face.png").c_str(), FALSE));
    }
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, "ExpressionTestOwner", "", WS_POPUP, 0, 0, 100, 100, nullptr));
        ASSERT_TRUE(picker.CreateInstance()) << picker.GetErrorDescribe();
    }
    HWND Open()
    {
        EXPECT_TRUE(picker->CreateExpressionWnd(&owner));
        picker->ShowExpressionWnd(50, 50);
        return picker->GetExpressionHwnd();
    }
    static void Move(HWND window, int x, int y) { SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    static void Press(HWND window) { SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)); }

    COwner owner;
    Picker picker;
};

TEST_F(Expression, SizeIsTheSheetsAndAChoiceReachesTheOwner)
{
    SIZE size = picker->GetExpressionSize();
    EXPECT_EQ(size.cx, 284);
    EXPECT_EQ(size.cy, 176);
    struct Case {
        int x, y;
        WPARAM face;
    } cases[] = {{34, 7, 1}, {7, 7, 0}, {7 + 27 * 9, 7 + 27 * 5, 59}, {2, 40, 10}, {283, 8, 9}, {100, 175, 53}};
    for (const Case& c : cases) {
        HWND window = Open();
        ASSERT_NE(window, nullptr);
        Move(window, c.x, c.y);
        Press(window);
        ASSERT_FALSE(owner.chosen.empty()) << c.x << "," << c.y;
        EXPECT_EQ(owner.chosen.back(), (std::pair<WPARAM, LPARAM>{c.face, LPARAM(c.face)})) << c.x << "," << c.y;
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(picker->GetExpressionHwnd(), nullptr);
    }
}

TEST_F(Expression, PressBeforeAnyMoveChoosesNothingAlsoWhenReopened)
{
    HWND window = Open();
    Press(window);
    EXPECT_TRUE(owner.chosen.empty());
    EXPECT_TRUE(IsWindow(window));
    Move(window, 34, 7);
    Press(window);
    ASSERT_EQ(owner.chosen.size(), 1u);
    window = Open();  // the last hover (1) must not carry over
    Press(window);
    EXPECT_EQ(owner.chosen.size(), 1u);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(Expression, LosingTheFocusCloses)
{
    HWND window = Open();
    SendMessageA(window, WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(owner.chosen.empty());
}

TEST_F(Expression, OwnerThatTakesTheFocusInItsHandlerSurvives)
{
    HWND window = Open();
    owner.onChosen = [&] {
        SetFocus(owner.m_hWnd);
        SendMessageA(window, WM_KILLFOCUS, 0, 0);  // what the focus change does where the popup had it
    };
    Move(window, 7, 7);
    Press(window);
    EXPECT_EQ(owner.chosen.size(), 1u);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(picker->GetExpressionHwnd(), nullptr);
    owner.onChosen = nullptr;
    window = Open();  // the object still works
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(Expression, DialogClassBrushIsLeftAlone)
{
    WNDCLASSEXA before{sizeof(before)};
    ASSERT_TRUE(GetClassInfoExA(nullptr, "#32770", &before));
    HWND window = Open();
    EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), LONG_PTR(before.hbrBackground));
    WNDCLASSEXA after{sizeof(after)};
    ASSERT_TRUE(GetClassInfoExA(nullptr, "#32770", &after));
    EXPECT_EQ(after.hbrBackground, before.hbrBackground);
    EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, WPARAM(GetDC(window)), 0), 1);
}

TEST_F(Expression, FaceTable)
{
    const tagExpressionItem* last = picker->GetExpressionItem(59);
    ASSERT_NE(last, nullptr);
    EXPECT_STREQ(last->szCode, "/:60");
    EXPECT_EQ(last->wLength, 4);
    EXPECT_STREQ(last->szName, "");
    EXPECT_STREQ(picker->GetExpressionItem(0)->szCode, "/:01");
    EXPECT_EQ(picker->GetExpressionItem(60), nullptr);
    EXPECT_EQ(picker->GetExpressionItem(0xFFFF), nullptr);
}

}  // namespace
