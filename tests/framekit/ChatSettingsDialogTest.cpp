// The prefix manager and editor, the font, filter, user display and greeting
// dialogs, run modally from framekit.dll under a script.
#include "ChatSettingsFixture.h"
#include "ColorDialog.h"
#include "DlgChatFont.h"
#include "DlgChatMessageFilter.h"
#include "DlgChatPrefix.h"
#include "DlgUserDisplay.h"
#include "DlgUserInout.h"
#include "FramekitIds.h"
#include "SkinButton.h"
#include "Wnd.h"

#include <cstring>

namespace {

using S = CDialogScript;

// Runs the real framekit dialogs modally. Each test builds a dialog over its own data, queues
// steps on a CDialogScript and calls DoModal. The steps run while the dialog is up and read and
// press its controls by id. A step made with S::On acts on the window with that title. A plain
// step returns false while the window it needs is missing, or while one it waits out is still
// open, and returns true once it has acted. That is how steps follow a nested editor, a notice or
// the colour dialog. After DoModal each test checks Finished, then the caller's data and the
// dialog's public members.
CContainer FivePrefixes()
{
    return CContainer({{1, "求组队", "<c=#ff6600,b>【求组队】", ""},
                       {0, "p1", "<c=#0000ff>蓝色", ""},
                       {1, "p2", "<c=#008000>绿色", ""},
                       {0, "p3", "<c=#ff0000>红色", ""},
                       {0, "p4", "普通", ""}});
}

TEST_F(ChatSettingsTest, PrefixManagerOpensOnTheGivenPosition)
{
    // Position 2 selects that row. Position 7 is past the five rows, so nothing is selected and
    // m_nPrefixIndex stays -1.
    for (int position : {2, 7}) {
        CContainer prefixes = FivePrefixes();
        CDlgChatPrefix dialog(prefixes.GetInterface(), position, nullptr);
        CDialogScript script;
        script.Then(S::On("前缀管理", [&](HWND d) {
            HWND list = GetDlgItem(d, IDC_PREFIX_LIST);
            EXPECT_EQ(list::Names(list), (std::vector<std::string>{"求组队", "p1", "p2", "p3", "p4"}));
            EXPECT_EQ(list::Text(list, 1, 1), "<c=#0000ff>蓝色");
            EXPECT_EQ(list::Selected(list), position == 2 ? 2 : -1);
            S::Press(d, IDOK);
        }));
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(dialog.m_nPrefixIndex, position == 2 ? 2 : -1);
    }
}

TEST_F(ChatSettingsTest, ChosenPrefixIsItsContainerPositionWhateverTheRowOrder)
{
    CContainer prefixes = FivePrefixes();
    CDlgChatPrefix dialog(prefixes.GetInterface(), -1, nullptr);
    CDialogScript script;
    script.Then(S::On("前缀管理", [&](HWND d) {
        S::Press(d, IDC_ADD_ELEMENT);
    }));
    script.Then(S::On("添加前缀", [&](HWND e) {
        EXPECT_TRUE(S::Enabled(e, IDC_PREFIX_TAG));
        S::SetText(e, IDC_PREFIX_TAG, "new");
        S::SetText(e, IDC_PREFIX_CONTENT, "zz");
        S::Press(e, IDOK);
    }));
    // Acts only once the editor has closed and the manager is alone again.
    script.Then([&] {
        HWND d = S::Find("前缀管理");
        if (d == nullptr || S::Find("添加前缀") != nullptr) return false;
        HWND list = GetDlgItem(d, IDC_PREFIX_LIST);
        EXPECT_EQ(list::Names(list).front(), "new");
        // "前缀内容" twice: descending by the content's bytes.
        list::ClickHeader(d, IDC_PREFIX_LIST, 1);
        list::ClickHeader(d, IDC_PREFIX_LIST, 1);
        // Descending by bytes puts "普通" first, because its bytes are above ASCII. "zz" comes next,
        // then the markup colours ff6600, ff0000, 008000 and 0000ff.
        EXPECT_EQ(list::Names(list), (std::vector<std::string>{"p4", "new", "求组队", "p3", "p2", "p1"}));
        // Row 5 is now p1. Double-clicking it chooses it and closes the dialog with IDOK.
        // m_nPrefixIndex then holds p1's container position, 1, not its row.
        list::Click(d, IDC_PREFIX_LIST, 5, NM_DBLCLK);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(dialog.m_nPrefixIndex, 1);
    EXPECT_EQ(prefixes.Names().back(), "new");
}

TEST_F(ChatSettingsTest, DefaultPrefixCanBeEditedThenDeletedAndTheEditorPreviewFollows)
{
    CContainer prefixes = FivePrefixes();
    CDlgChatPrefix dialog(prefixes.GetInterface(), -1, nullptr);
    std::string refusal;
    CDialogScript script;
    script.Then(S::On("前缀管理", [&](HWND d) {
        // Rows 0 to 4 follow FivePrefixes.
        list::Click(d, IDC_PREFIX_LIST, 3);  // p3, own
        EXPECT_TRUE(S::Enabled(d, IDC_DELETE));
        list::Click(d, IDC_PREFIX_LIST, 0);  // 求组队, a default one
        EXPECT_EQ(ViewText(GetDlgItem(d, IDC_PREVIEW)), "【求组队】");
        EXPECT_TRUE(S::Enabled(d, IDC_EDIT_ELEMENT));
        EXPECT_FALSE(S::Enabled(d, IDC_DELETE));
        // Keyboard moves change the selection too, and the delete button follows the selection.
        SendMessageA(GetDlgItem(d, IDC_PREFIX_LIST), WM_KEYDOWN, VK_DOWN, 0);  // p1, own
        EXPECT_TRUE(S::Enabled(d, IDC_DELETE));
        SendMessageA(GetDlgItem(d, IDC_PREFIX_LIST), WM_KEYDOWN, VK_UP, 0);
        EXPECT_FALSE(S::Enabled(d, IDC_DELETE));
        S::Press(d, IDC_EDIT_ELEMENT);
    }));
    script.Then(S::On("前缀编辑", [&](HWND e) {
        HWND preview = GetDlgItem(e, IDC_PREFIX_EDIT_PREVIEW);
        // The tag cannot be changed while an existing prefix is being edited.
        EXPECT_FALSE(S::Enabled(e, IDC_PREFIX_TAG));
        EXPECT_EQ(ViewText(preview), "【求组队】");
        S::Type(e, IDC_PREFIX_CONTENT, "<c=#ff0000>红色前缀");
        // The preview shows the content without its markup and updates with each keystroke.
        EXPECT_EQ(ViewText(preview), "红色前缀");
        S::Type(e, IDC_PREFIX_CONTENT, "");
        EXPECT_EQ(ViewText(preview), "");
        // Empty content is refused with a notice, which the next step answers. The editor stays
        // open.
        S::Press(e, IDOK);
    }));
    script.Then(S::AnswerNotice(&refusal));
    script.Then([&] {
        HWND e = S::Find("前缀编辑");
        if (e == nullptr || S::Find("提示") != nullptr) return false;
        // After the notice, the focus is back on the empty field.
        EXPECT_TRUE(S::HasFocus(e, IDC_PREFIX_CONTENT));
        S::SetText(e, IDC_PREFIX_CONTENT, "<b>加油");
        S::Press(e, IDOK);
        return true;
    });
    script.Then([&] {
        HWND d = S::Find("前缀管理");
        if (d == nullptr || S::Find("前缀编辑") != nullptr) return false;
        EXPECT_EQ(list::Text(GetDlgItem(d, IDC_PREFIX_LIST), 0, 1), "<b>加油");
        // Once edited, the default prefix can be deleted.
        EXPECT_TRUE(S::Enabled(d, IDC_DELETE));
        S::Press(d, IDC_DELETE);
        return true;
    });
    script.Then([&] {
        HWND d = S::Find("前缀管理");
        // Acts only when the deletion shows as 4 rows.
        if (list::Count(GetDlgItem(d, IDC_PREFIX_LIST)) != 4) return false;
        S::Press(d, IDCANCEL);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(refusal, "前缀内容没有填哦，请填写完整");
    // Cancel undoes neither the edit nor the deletion, because the container has already changed.
    EXPECT_EQ(prefixes.Names(), (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
    EXPECT_EQ(dialog.m_nPrefixIndex, -1);
}

// Only CFM_COLOR is in the mask and the colour is RGB(1, 2, 3), so any bits and colour the dialog
// adds can be told apart from the starting ones.
CHARFORMAT2A CharFormat(const char* face, LONG height, DWORD effects)
{
    CHARFORMAT2A format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.dwEffects = effects;
    format.yHeight = height;
    format.crTextColor = RGB(1, 2, 3);
    lstrcpynA(format.szFaceName, face, sizeof(format.szFaceName));
    return format;
}

COLORREF g_chosenColour = 0;
COLORREF g_offeredColour = 0;
// Takes the colour dialog's place: notes the colour it was offered and answers with
// g_chosenColour. It returns TRUE, as ChooseColor does when the user confirms.
BOOL AnswerColour(CHOOSECOLORA* request)
{
    g_offeredColour = request->rgbResult;
    request->rgbResult = g_chosenColour;
    return TRUE;
}

// While it lives the colour dialog's stand-in answers `chosen` and notes the
// colour it was opened with (0 until it is opened).
struct CColourAnswer {
    explicit CColourAnswer(COLORREF chosen)
    {
        g_chosenColour = chosen;
        g_offeredColour = 0;
        HubSetChooseColorProc(AnswerColour);
    }
    ~CColourAnswer() { HubSetChooseColorProc(nullptr); }
    // Copying is deleted because each destructor clears the hook. A copy going out of scope would
    // clear the hook while the original still lives.
    CColourAnswer(const CColourAnswer&) = delete;
    CColourAnswer& operator=(const CColourAnswer&) = delete;
};

TEST_F(ChatSettingsTest, FontTogglesAndOkFromTheListedSize)
{
    CHARFORMAT2A format = CharFormat("No Such Face", 180, CFE_ITALIC);
    CDlgChatFont dialog(&format, nullptr);
    CColourAnswer answer(RGB(200, 10, 20));
    CDialogScript script;
    script.Then([&] {
        HWND d = S::Find("字体及颜色");
        if (d == nullptr) return false;
        // The toggle buttons are CSkinButton, whose _GetCheck gives the pressed state.
        auto pressed = [d](int id) { return static_cast<CSkinButton*>(CWnd::FromHandle(GetDlgItem(d, id)))->_GetCheck(); };
        EXPECT_TRUE(pressed(IDC_FONT_ITALIC));
        EXPECT_FALSE(pressed(IDC_FONT_BOLD));
        HWND faces = GetDlgItem(d, IDC_FONT_FACE), sizes = GetDlgItem(d, IDC_FONT_SIZE);
        EXPECT_GT(SendMessageA(faces, CB_GETCOUNT, 0, 0), 0);
        // The face is not installed, so no entry is selected.
        EXPECT_EQ(SendMessageA(faces, CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_EQ(SendMessageA(sizes, CB_GETCOUNT, 0, 0), 12);
        EXPECT_EQ(SendMessageA(sizes, CB_GETCURSEL, 0, 0), 0);  // "9"
        // Pressing bold twice cancels out. The colour button opens the colour dialog, which
        // CColourAnswer answers.
        for (int id : {IDC_FONT_BOLD, IDC_FONT_BOLD, IDC_FONT_UNDERLINE, IDC_FONT_COLOUR}) S::Press(d, id);
        return true;
    });
    script.Then([&] {
        HWND d = S::Find("字体及颜色");
        // g_offeredColour becomes non-zero only once the colour dialog has been answered; it was
        // offered RGB(1, 2, 3) here.
        if (g_offeredColour == 0) return false;
        EXPECT_FALSE(static_cast<CSkinButton*>(CWnd::FromHandle(GetDlgItem(d, IDC_FONT_BOLD)))->_GetCheck());
        EXPECT_TRUE(static_cast<CSkinButton*>(CWnd::FromHandle(GetDlgItem(d, IDC_FONT_UNDERLINE)))->_GetCheck());
        EXPECT_EQ(format.dwEffects, DWORD(CFE_ITALIC));  // nothing reaches the caller before OK
        S::Press(d, IDOK);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(g_offeredColour, RGB(1, 2, 3));
    EXPECT_EQ(format.yHeight, 180);
    EXPECT_STREQ(format.szFaceName, "No Such Face");  // not installed: kept
    EXPECT_EQ(format.dwEffects, DWORD(CFE_ITALIC | CFE_UNDERLINE));
    // The mask gains a bit for each toggled effect, plus size and face even though neither was
    // changed. Italic stays out because it was never pressed.
    EXPECT_EQ(format.dwMask, DWORD(CFM_COLOR | CFM_BOLD | CFM_UNDERLINE | CFM_SIZE | CFM_FACE));
    EXPECT_EQ(format.crTextColor, RGB(200, 10, 20));
    // The dialog's own copy equals what the caller received.
    EXPECT_EQ(std::memcmp(&format, &dialog.m_CharFormat, sizeof(format)), 0);
}

TEST_F(ChatSettingsTest, FontKeepsTheHeightWhenNoSizeIsSelectedAndCancelKeepsAll)
{
    for (int how : {IDOK, IDCANCEL}) {
        CHARFORMAT2A format = CharFormat("No Such Face", 440, CFE_BOLD);  // 22 points: not listed
        const CHARFORMAT2A before = format;
        CDlgChatFont dialog(&format, nullptr);
        CDialogScript script;
        script.Then(S::On("字体及颜色", [&](HWND d) {
            EXPECT_EQ(SendMessageA(GetDlgItem(d, IDC_FONT_SIZE), CB_GETCURSEL, 0, 0), CB_ERR);
            S::Press(d, IDC_FONT_BOLD);
            S::Press(d, how);
        }));
        EXPECT_EQ(dialog.DoModal(), how);
        EXPECT_TRUE(script.Finished());
        if (how == IDCANCEL) {
            // Cancel leaves every byte as it was, despite the bold press.
            EXPECT_EQ(std::memcmp(&format, &before, sizeof(format)), 0);
            continue;
        }
        EXPECT_EQ(format.yHeight, 440);
        EXPECT_STREQ(format.szFaceName, "No Such Face");
        // Bold was on, and it was pressed once.
        EXPECT_EQ(format.dwEffects, 0u);
        EXPECT_EQ(format.dwMask & (CFM_SIZE | CFM_FACE | CFM_BOLD), DWORD(CFM_SIZE | CFM_FACE | CFM_BOLD));
    }
}

TEST_F(ChatSettingsTest, FilterTicksItsBitsAndUntickingNormalChatGivesB)
{
    for (int how : {IDOK, IDCANCEL}) {
        // 0xF ticks all four boxes on opening.
        CDlgChatMessageFilter dialog(0xF, nullptr);
        CDialogScript script;
        script.Then(S::On("信息过滤设置", [&](HWND d) {
            for (int id : {IDC_FILTER_INOUT, IDC_FILTER_NOT_FRIEND, IDC_FILTER_NORMAL, IDC_FILTER_DETEST})
                EXPECT_TRUE(S::Checked(d, id)) << id;
            EXPECT_EQ(S::Text(GetDlgItem(d, IDC_FILTER_NORMAL)), "正常的聊天信息");
            S::Press(d, IDC_FILTER_NORMAL);
            S::Press(d, how);  // posted: after the tick is taken away
        }));
        EXPECT_EQ(dialog.DoModal(), how);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(dialog.GetChatFilter(), how == IDOK ? 0xBu : 0xFu);
    }
}

struct CDisplayRecords {
    tagListDisplay records[6]{};
    tagListDisplay* pointers[6];
    CDisplayRecords()
    {
        for (int i = 0; i < 6; ++i) {
            // Record i is shown when i is odd and enabled unless i is 1 or 4. The last part of
            // each colour carries i, so every record's colours differ, such as record 2's
            // background RGB(10, 20, 32).
            records[i] = {DWORD(i % 2), DWORD(i != 1 && i != 4), RGB(10, 20, 30 + i), RGB(40, 50, 60 + i)};
            pointers[i] = &records[i];
        }
    }
};

TEST_F(ChatSettingsTest, UserDisplayWritesOnOkIncludingADisabledRowsTick)
{
    CDisplayRecords display;
    CDlgUserDisplay dialog(display.pointers, 6, nullptr);
    CColourAnswer answer(RGB(9, 8, 7));
    CDialogScript script;
    script.Then(S::On("用户显示", [&](HWND d) {
        EXPECT_FALSE(S::Enabled(d, IDC_DISPLAY_GUEST));
        EXPECT_TRUE(S::Checked(d, IDC_DISPLAY_GUEST));  // record 1: shown, but disabled
        EXPECT_FALSE(S::Checked(d, IDC_DISPLAY_FRIEND));
        S::Press(d, IDC_DISPLAY_FRIEND);
        // IDC_BACK_LEAGUE opens the colour dialog on record 2's background.
        S::Press(d, IDC_BACK_LEAGUE);
        S::Press(d, IDOK);
    }));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(g_offeredColour, RGB(10, 20, 32));
    EXPECT_EQ(display.records[0].dwShowFlag, 1u);
    // The disabled row's tick is written as it stood.
    EXPECT_EQ(display.records[1].dwShowFlag, 1u);
    EXPECT_EQ(display.records[1].dwEnableFlag, 0u);
    EXPECT_EQ(display.records[2].crBackColor, RGB(9, 8, 7));
    EXPECT_EQ(display.records[2].crTextColor, RGB(40, 50, 62));
    // A record whose colour button was not pressed keeps its colours.
    EXPECT_EQ(display.records[4].crBackColor, RGB(10, 20, 34));
}

TEST_F(ChatSettingsTest, UserDisplayDefaultStaysAfterCancelAndColoursDoNot)
{
    CDisplayRecords display;
    CDlgUserDisplay dialog(display.pointers, 6, nullptr);
    CColourAnswer answer(RGB(9, 8, 7));
    CDialogScript script;
    script.Then(S::On("用户显示", [&](HWND d) {
        // Default writes the category defaults into the records at once, so Cancel does not undo
        // it. The colour chosen afterwards for the friend text is dropped.
        S::Press(d, IDC_DISPLAY_DEFAULT);
        S::Press(d, IDC_TEXT_FRIEND);
        S::Press(d, IDCANCEL);
    }));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(g_offeredColour, RGB(0, 40, 80));  // the sample shows the default at once
    EXPECT_EQ(display.records[0].crBackColor, 0xFFA993u);
    EXPECT_EQ(display.records[0].crTextColor, RGB(0, 40, 80));
    EXPECT_EQ(display.records[5].crBackColor, RGB(232, 232, 232));
    for (const tagListDisplay& record : display.records) EXPECT_EQ(record.dwShowFlag, 1u);
    EXPECT_EQ(display.records[4].dwEnableFlag, 0u);
}

TEST_F(ChatSettingsTest, GreetingsCancelKeepsTheConstructorsValues)
{
    for (int how : {IDOK, IDCANCEL}) {
        // The constructor's values fill the controls. On OK, the 3000-byte enter text comes back
        // uncut and the unticked box gives 0.
        CDlgUserInout dialog("欢迎%1", "再见%2", 1, nullptr);
        CDialogScript script;
        script.Then(S::On("问候语(进入提示语)设置", [&](HWND d) {
            EXPECT_EQ(S::Text(GetDlgItem(d, IDC_ENTER_TEXT)), "欢迎%1");
            EXPECT_TRUE(S::Checked(d, IDC_SHOW_INOUT));
            S::SetText(d, IDC_ENTER_TEXT, std::string(3000, 'e'));
            S::SetText(d, IDC_LEAVE_TEXT, "走了");
            S::Press(d, IDC_SHOW_INOUT);
            S::Press(d, how);
        }));
        EXPECT_EQ(dialog.DoModal(), how);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(dialog.m_strEnter, how == IDOK ? std::string(3000, 'e') : "欢迎%1");
        EXPECT_EQ(dialog.m_strLeave, how == IDOK ? "走了" : "再见%2");
        EXPECT_EQ(dialog.m_bShowInout, how == IDOK ? 0 : 1);
    }
}

}  // namespace
