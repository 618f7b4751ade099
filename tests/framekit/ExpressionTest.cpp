// The emoticon picker with a hidden owner, through the component loader from
// framekit.dll: its size, choices by messages, closing, re-entry from the
// owner, the dialog class left alone, the face table.
#include "FramekitInterface.h"
#include "ModuleFolders.h"
#include "TempldateHelper.h"
#include "WindowMessages.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Counts DestroyWindow calls per window: the CBT hook sees every call, also
// one made while the window is already being destroyed.
class CDestroyCalls {
public:
    CDestroyCalls()
    {
        s_calls.clear();
        m_hook = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~CDestroyCalls() { UnhookWindowsHookEx(m_hook); }
    CDestroyCalls(const CDestroyCalls&) = delete;
    CDestroyCalls& operator=(const CDestroyCalls&) = delete;
    int operator()(HWND window) const { return int(std::count(s_calls.begin(), s_calls.end(), window)); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_DESTROYWND) s_calls.push_back(reinterpret_cast<HWND>(wParam));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline std::vector<HWND> s_calls;
    HHOOK m_hook;
};

struct Picker : CTempldateHelper<IExpression> {
    Picker() : CTempldateHelper<IExpression>(IExpression::kId, INTERFACE_VERSION, "framekit.dll", "CreateExpression") {}
};

class Expression : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(CWnd::RegisterWndClass("ExpressionTestOwner"));
        // The sheet beside the program, as the installed client has it,
        // where the build puts it.
        ASSERT_NE(GetFileAttributesA((ProgramFolder() + "\\res\\Face\\face.png").c_str()), INVALID_FILE_ATTRIBUTES);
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

// The popup has the focus, so the destruction that losing it starts takes
// the focus away once more: that second close must not destroy again.
TEST_F(Expression, LosingTheFocusClosesWithOneDestroy)
{
    HWND window = Open();
    ASSERT_EQ(GetFocus(), window);
    CDestroyCalls destroys;
    SendMessageA(window, WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(destroys(window), 1);
    EXPECT_TRUE(owner.chosen.empty());
}

// The owner's handler moves the focus, which closes the popup, and opens the
// picker again: the click's own close then has nothing left to do.
TEST_F(Expression, OwnerThatClosesAndReopensInItsHandlerKeepsTheNewPopup)
{
    HWND window = Open(), reopened = nullptr;
    owner.onChosen = [&] {
        SetFocus(owner.m_hWnd);
        EXPECT_FALSE(IsWindow(window));
        reopened = Open();
    };
    CDestroyCalls destroys;
    Move(window, 7, 7);
    Press(window);
    EXPECT_EQ(owner.chosen.size(), 1u);
    EXPECT_EQ(destroys(window), 1);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(IsWindow(reopened));
    EXPECT_EQ(picker->GetExpressionHwnd(), reopened);
    EXPECT_EQ(destroys(reopened), 0);
}

// The process's other dialogs keep their class brush (the system gives the
// dialog class none, so the test gives it one through a dialog of its own),
// and the popup's erasing paints nothing: a layered window draws itself whole.
TEST_F(Expression, DialogClassBrushIsLeftAloneAndErasingPaintsNothing)
{
    HWND dialog = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    const LONG_PTR systems = GetClassLongPtrA(dialog, GCLP_HBRBACKGROUND);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    SetClassLongPtrA(dialog, GCLP_HBRBACKGROUND, LONG_PTR(brush));
    HWND window = Open();
    EXPECT_EQ(GetClassLongPtrA(dialog, GCLP_HBRBACKGROUND), LONG_PTR(brush));

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const COLORREF marker = RGB(12, 34, 56);
    SetPixel(memory, 2, 2, marker);
    EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, WPARAM(memory), 0), 1);
    EXPECT_EQ(GetPixel(memory, 2, 2), marker);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    SetClassLongPtrA(dialog, GCLP_HBRBACKGROUND, systems);
    DestroyWindow(dialog);
    DeleteObject(brush);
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
