// Under Wine, headless: the login window's combo box and its pop-up list,
// driven by the messages a user's mouse and keys produce.
#include "ClipboardText.h"
#include "LogonIds.h"
#include "SkinCombox.h"
#include "SkinUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the box's selection notices and the edits it reports as typed.
class CComboHost : public CWnd {
public:
    std::vector<int> selections;  // the box's selection at each notice
    // Counts WM_EDIT_CHANGE notices, which the box sends for the user's edits but not for texts
    // the program sets.
    int edits = 0;
    CSkinCombox* box = nullptr;

protected:
    // Each message is recorded first and then passed on to CWnd, so the host still behaves as a
    // normal window.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        // The selection is read at the moment of the notice, so each entry shows what the box had
        // chosen when it notified.
        if (msg == WM_COMMAND && LOWORD(wParam) == IDC_ACCOUNT_BOX && HIWORD(wParam) == CBN_SELECTION)
            selections.push_back(box->GetCurSel());
        if (msg == WM_EDIT_CHANGE) ++edits;
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

tagComboStyle Style(bool readOnly)
{
    // The box is 209 wide and 26 high, and the open list takes that same width. The two picture
    // fields start empty and are filled below.
    tagComboStyle style{209, 26, readOnly, true, 6, 6, 6, 6, 0xFFFFFF, 0x997B02, 0x141414, "", ""};
    std::string folder = std::string(LOGON_TEST_DIST) + "\\res\\logon\\";
    // lstrcpynA cuts each picture path to its field's size.
    lstrcpynA(style.dropPicture, (folder + "pull.png").c_str(), sizeof(style.dropPicture));
    lstrcpynA(style.deletePicture, (folder + "move.png").c_str(), sizeof(style.deletePicture));
    return style;
}

LPARAM At(POINT point) { return MAKELPARAM(point.x, point.y); }
POINT Centre(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

class ComboBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skin layer must be up and the host class registered before the host window is made.
        // host_.box lets the host's hook read the selection.
        ASSERT_EQ(InitSkinUi(SKINUI_LEVEL), 1);
        ASSERT_TRUE(CWnd::RegisterWndClass("LogonComboHost"));
        ASSERT_TRUE(host_.CreateEx(0, "LogonComboHost", "host", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr));
        host_.box = &box_;
        // A second control outside the box, so a test can move the focus away from it.
        other_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 150, 50, 20, host_.m_hWnd, nullptr, nullptr,
                                 nullptr);
    }
    void TearDown() override { host_.DestroyWindow(); }

    void Create(std::initializer_list<const char*> items, bool readOnly = false)
    {
        // Created with IDC_ACCOUNT_BOX as its id, so the host's hook recognises its notices.
        ASSERT_TRUE(box_.CreateBox(host_.m_hWnd, 36, 20, IDC_ACCOUNT_BOX, Style(readOnly)));
        for (const char* item : items) box_.AddItem(item, "", 0);
    }
    // A move over the drop button, then a click on it.
    void ClickDropButton()
    {
        RECT client = box_.GetClientRect();
        // The drop button is 8 pixels in from the client's right edge, halfway down.
        LPARAM button = MAKELPARAM(client.right - 8, client.bottom / 2);
        // The move comes first, so the box registers the pointer over the button before the press.
        box_.SendMessage(WM_MOUSEMOVE, 0, button);
        box_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, button);
    }
    // The pointer rests on a row of the open list (the first move is only noted).
    void HoverRow(int row)
    {
        CInnerList& list = box_.List();
        POINT at = Centre(list.RowRect(row));
        // The list only notes the first move. The second move at the same row makes it highlight
        // that row.
        list.SendMessage(WM_MOUSEMOVE, 0, At(at));
        list.SendMessage(WM_MOUSEMOVE, 0, At(Centre(list.RowRect(row))));
    }
    // Keys go to the box's inner edit, where the box reacts to them.
    void Key(WPARAM key) { box_.Edit().SendMessage(WM_KEYDOWN, key, 0); }
    std::string Text() const { return box_.GetText(); }

    CComboHost host_;
    CSkinCombox box_;
    HWND other_ = nullptr;
};

TEST_F(ComboBox, TypingAKnownTextSelectsItsItemIgnoringCase)
{
    Create({"alpha", "Beta", "gamma"});
    struct Case {
        const char* typed;
        int selection;
    } cases[] = {{"BETA", 1}, {"gamma", 2}, {"gamm", -1}, {"Alpha", 0}, {"", -1}};
    for (const Case& c : cases) {
        host_.selections.clear();
        box_.Edit().SetWindowText(c.typed);  // as typing does: the edit's own change
        EXPECT_EQ(box_.GetCurSel(), c.selection) << c.typed;
        // Each edit brings exactly one selection notice, even when the selection is -1.
        EXPECT_EQ(host_.selections, std::vector<int>{c.selection}) << c.typed;
    }
    // Five edits, one per case.
    EXPECT_EQ(host_.edits, 5);
    // A text the program sets selects as well, but is no edit of the user's.
    box_.SetText("beta");
    EXPECT_EQ(box_.GetCurSel(), 1);
    EXPECT_EQ(host_.edits, 5);
}

TEST_F(ComboBox, SetCurSelFillsTheTextOrEmptiesItAndAlwaysNotifiesOnce)
{
    Create({"alpha", "beta"});
    EXPECT_EQ(box_.SetCurSel(1), 1);
    EXPECT_EQ(Text(), "beta");
    // An index past the end empties the text and returns -1.
    EXPECT_EQ(box_.SetCurSel(2), -1);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(box_.SetCurSel(-1), -1);
    // Three calls give three notices, and none of them counts as a user edit.
    EXPECT_EQ(host_.selections, (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(host_.edits, 0);
}

TEST_F(ComboBox, UniqueItemsTakeTheNewSpellingAndMoveFirst)
{
    Create({"first", "abc"});
    // "Abc" matches "abc" without regard to case: the item takes the new spelling, the second text
    // and the flags, and moves to index 0, so the count stays 2.
    EXPECT_EQ(box_.AddItem("Abc", "digest", 0x0101), 0);
    ASSERT_EQ(box_.GetCount(), 2);
    EXPECT_STREQ(box_.Items().GetItem(0)->szText, "Abc");
    EXPECT_STREQ(box_.Items().GetItem(0)->szSecond, "digest");
    EXPECT_EQ(box_.Items().GetItem(0)->wFlags, 0x0101);
    EXPECT_STREQ(box_.Items().GetItem(1)->szText, "first");
    EXPECT_FALSE(box_.IsNewItem("ABC"));
    EXPECT_TRUE(box_.IsNewItem(""));
}

TEST_F(ComboBox, TheDropButtonOpensTheListBelowTheBoxAsWideAsIt)
{
    Create({"alpha", "beta", "gamma"});
    // 20,13 lies over the text and away from the drop button, so the button state stays 0 and a
    // click only focuses the edit.
    box_.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 13));  // over the text
    EXPECT_EQ(box_.GetButtonState(), 0);
    box_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 13));
    EXPECT_FALSE(box_.IsListOpen());
    EXPECT_EQ(GetFocus(), box_.Edit().m_hWnd);

    ClickDropButton();
    ASSERT_TRUE(box_.IsListOpen());
    EXPECT_EQ(box_.GetButtonState(), 2);
    HWND list = box_.List().m_hWnd;
    // The list captures the mouse but does not take activation from the host.
    EXPECT_EQ(GetCapture(), list);
    EXPECT_NE(GetActiveWindow(), list);
    RECT boxRect = box_.GetWindowRect(), listRect = box_.List().GetWindowRect();
    EXPECT_EQ(listRect.left, boxRect.left);
    EXPECT_EQ(listRect.top, boxRect.bottom);
    EXPECT_EQ(listRect.right - listRect.left, 209);
    // 3*22+10+4 = 80: three 22-pixel rows, 10 more for the taller highlighted row, and 2 pixels
    // above and 2 below.
    EXPECT_EQ(listRect.bottom - listRect.top, 3 * 22 + 10 + 4);
    EXPECT_EQ(box_.List().GetHighlight(), 0);
    // the highlighted row is taller and pushes the others down
    EXPECT_EQ(box_.List().RowRect(0).bottom, 2 + 32);
    EXPECT_EQ(box_.List().RowRect(1).top, 2 + 32);
    // y 40 falls in row 1, which starts at 34, while y 1 lies in the top border above every row.
    EXPECT_EQ(box_.List().RowAt(POINT{20, 40}), 1);
    EXPECT_EQ(box_.List().RowAt(POINT{20, 1}), -1);

    // a click outside the rows closes it and changes nothing
    box_.List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 200));
    EXPECT_FALSE(IsWindow(list));
    EXPECT_NE(GetCapture(), list);
    EXPECT_TRUE(host_.selections.empty());
    EXPECT_NE(box_.GetButtonState(), 2);
}

TEST_F(ComboBox, AnEmptyListIsFiveRowsHigh)
{
    Create({});
    ClickDropButton();
    ASSERT_TRUE(box_.IsListOpen());
    RECT rect = box_.List().GetWindowRect();
    // Five empty rows: 5*22+10+4 = 124. The highlight's extra 10 pixels stay, although nothing is
    // highlighted.
    EXPECT_EQ(rect.bottom - rect.top, 5 * 22 + 10 + 4);
    EXPECT_EQ(box_.List().GetHighlight(), -1);
}

TEST_F(ComboBox, ClickingARowChoosesIt)
{
    Create({"alpha", "beta", "gamma"});
    ClickDropButton();
    HoverRow(2);
    EXPECT_EQ(box_.List().GetHighlight(), 2);
    // below the rows nothing is highlighted; back on a row it is
    RECT list = box_.List().GetClientRect();
    // 5 pixels below the client area holds no row, so the highlight drops to -1.
    box_.List().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, list.bottom + 5));
    EXPECT_EQ(box_.List().GetHighlight(), -1);
    HoverRow(2);
    EXPECT_EQ(box_.List().GetHighlight(), 2);
    POINT at = Centre(box_.List().RowRect(2));
    at.x = 20;  // away from the delete button
    box_.List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(at));
    // A press and release on the same row choose it, close the list and fill the text, and the
    // count is unchanged.
    box_.List().SendMessage(WM_LBUTTONUP, 0, At(at));
    EXPECT_FALSE(box_.IsListOpen());
    EXPECT_EQ(box_.GetCurSel(), 2);
    EXPECT_EQ(Text(), "gamma");
    EXPECT_EQ(box_.GetCount(), 3);
}

TEST_F(ComboBox, DeletingTheHighlightedRowSelectsItsNeighbour)
{
    struct Case {
        int row;
        int selection;
        const char* text;
    } cases[] = {{0, 0, "one"}, {3, 2, "two"}, {2, 1, "one"}};
    Create({});
    for (const Case& c : cases) {
        // Every case starts from the same four items, and the list is reopened each time.
        box_.Items().RemoveAll();
        for (const char* item : {"zero", "one", "two", "three"}) box_.AddItem(item, "", 0);
        ClickDropButton();
        HoverRow(c.row);
        POINT button = Centre(box_.List().DeleteButtonRect());
        // The move, press and release all land on the delete button of the highlighted row.
        box_.List().SendMessage(WM_MOUSEMOVE, 0, At(button));
        box_.List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(button));
        box_.List().SendMessage(WM_LBUTTONUP, 0, At(button));
        EXPECT_FALSE(box_.IsListOpen()) << c.row;
        EXPECT_EQ(box_.GetCount(), 3) << c.row;
        EXPECT_EQ(box_.Items().FindItem(c.row == 0 ? "zero" : c.row == 3 ? "three" : "two"), -1) << c.row;
        EXPECT_EQ(box_.GetCurSel(), c.selection) << c.row;
        EXPECT_EQ(Text(), c.text) << c.row;
        EXPECT_EQ(box_.GetButtonState(), 0) << c.row;
    }
}

TEST_F(ComboBox, ThePressedDeleteButtonCountsOnlyWhereItWasPressed)
{
    Create({"zero", "one"});
    ClickDropButton();
    HoverRow(0);
    POINT button = Centre(box_.List().DeleteButtonRect());
    box_.List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(button));
    POINT text{20, button.y};  // released over the row's text: a choice, no deletion
    box_.List().SendMessage(WM_LBUTTONUP, 0, At(text));
    EXPECT_EQ(box_.GetCount(), 2);
    EXPECT_EQ(box_.GetCurSel(), 0);
}

TEST_F(ComboBox, ArrowKeysMoveWithinTheRows)
{
    struct Case {
        std::vector<WPARAM> keys;
        int selection;
    } cases[] = {
        {{VK_UP}, 0},                         // drops with the first row: Up stays there
        {{VK_DOWN}, 1},
        {{VK_DOWN, VK_DOWN, VK_DOWN}, 2},     // Down at the last row stays there
        {{VK_DOWN, VK_DOWN, VK_UP}, 1},
    };
    Create({"alpha", "beta", "gamma"});
    box_.SetEditFocus();
    // The cases run in sequence on the same box. Each one's arrows leave the list open, and Enter
    // closes it again before the next case.
    for (const Case& c : cases) {
        for (WPARAM key : c.keys) Key(key);
        EXPECT_TRUE(box_.IsListOpen());
        EXPECT_EQ(box_.GetCurSel(), c.selection);
        EXPECT_EQ(box_.List().GetHighlight(), c.selection);
        EXPECT_EQ(Text(), box_.Items().GetItem(c.selection)->szText);
        // Enter takes the highlighted row and closes the list
        EXPECT_TRUE(box_.OnEnterKey());
        EXPECT_FALSE(box_.IsListOpen());
        EXPECT_EQ(box_.GetCurSel(), c.selection);
        // With the list closed, Enter returns false: the box only takes Enter while its list is
        // open.
        EXPECT_FALSE(box_.OnEnterKey());
    }
}

TEST_F(ComboBox, ArrowKeysInAnEmptyBoxKeepTheTypedText)
{
    Create({});
    box_.SetEditFocus();
    box_.Edit().SetWindowText("newcomer");
    Key(VK_UP);
    Key(VK_DOWN);
    // With no items, the arrows leave the typed text as it was.
    EXPECT_EQ(Text(), "newcomer");
}

TEST_F(ComboBox, LeavingAnEmptyBoxShowsThePlaceholderAndClosesTheList)
{
    Create({"alpha"});
    box_.SetEditFocus();
    ClickDropButton();
    ASSERT_TRUE(box_.IsListOpen());
    // The box is emptied and then left: the list closes, the placeholder shows and there is no
    // selection. Focusing the box again clears the placeholder.
    box_.Edit().SetWindowText("");
    SetFocus(other_);
    EXPECT_FALSE(box_.IsListOpen());
    EXPECT_TRUE(box_.IsPlaceholder());
    EXPECT_EQ(Text(), "请输入账号");
    EXPECT_EQ(box_.GetCurSel(), -1);
    box_.SetEditFocus();
    EXPECT_FALSE(box_.IsPlaceholder());
    EXPECT_EQ(Text(), "");
}

TEST_F(ComboBox, AReadOnlyBoxIsAPlainChoice)
{
    Create({"line one_", "line two_"}, true);
    // A read-only box disables its edit. Its list has no taller highlighted row and no delete
    // button: 2*22+4 = 48.
    EXPECT_FALSE(IsWindowEnabled(box_.Edit().m_hWnd));
    box_.SetCurSel(0);
    ClickDropButton();
    ASSERT_TRUE(box_.IsListOpen());
    RECT rect = box_.List().GetWindowRect();
    EXPECT_EQ(rect.bottom - rect.top, 2 * 22 + 4);
    RECT button = box_.List().DeleteButtonRect();
    EXPECT_TRUE(IsRectEmpty(&button));
    // WM_CANCELMODE also closes the list.
    box_.List().SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(box_.IsListOpen());
    SetFocus(other_);
    // Leaving a read-only box that has a choice keeps its text, with no placeholder.
    EXPECT_FALSE(box_.IsPlaceholder());
    EXPECT_EQ(Text(), "line one_");
}

TEST_F(ComboBox, TheAccountBoxTakesPasteAndItsWindowTextIsTheEdits)
{
    Create({"alpha", "beta"});
    ASSERT_TRUE(PutClipboardText(host_.m_hWnd, "beta"));

    box_.SetEditFocus();
    // Pasting into the edit selects the matching item, as typing does.
    box_.Edit().SendMessage(WM_PASTE);
    EXPECT_EQ(Text(), "beta");
    EXPECT_EQ(box_.GetCurSel(), 1);
    char own[16] = "";
    // The box's own window text mirrors the edit's. Setting it goes through the same
    // case-insensitive matching, so "ALPHA" selects item 0.
    GetWindowTextA(box_.m_hWnd, own, sizeof(own));
    EXPECT_STREQ(own, "beta");
    SetWindowTextA(box_.m_hWnd, "ALPHA");
    EXPECT_EQ(Text(), "ALPHA");
    EXPECT_EQ(box_.GetCurSel(), 0);
}

}  // namespace
