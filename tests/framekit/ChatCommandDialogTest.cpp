// The chat command manager, its editor and search, and the commands in use,
// run modally from framekit.dll under a script.
#include "ChatSettingsFixture.h"
#include "DlgChatCommand.h"
#include "DlgChatCommandUsed.h"
#include "FileDialog.h"
#include "FramekitIds.h"

#include <cstdio>
#include <fstream>
#include <iterator>

// The room binds the message proxy from element.dll under this name, in files
// that include the exported dialogs' headers too: the dialogs' previews bind
// framekit.dll's under a name of their own.
class CMessageProxyHelper : public CTempldateHelper<IMessageProxy> {
public:
    // Binds IMessageProxy through element.dll's CreateMessageProxy at the current interface
    // version.
    CMessageProxyHelper()
        : CTempldateHelper<IMessageProxy>(IMessageProxy::kId, INTERFACE_VERSION, "element.dll", "CreateMessageProxy")
    {
    }
};

namespace {

using S = CDialogScript;
// The caption by which S::On and S::Find look up the manager window.
constexpr const char* kManager = "聊天命令管理";

// hug and wave came with the default set; abc and 说说 are the player's own.
CContainer SampleCommands()
{
    // Fields are flag, name, text to another player, and text to self. Flag 0 marks the player's
    // own commands, which the list shows with image 1, sorts first and lets the player edit or
    // delete.
    return CContainer({{1, "wave", "%1向%2挥手", "挥手"},
                       {0, "说说", "%1对%2说", "自言自语"},
                       {1, "hug", "%1抱了抱%2", "抱抱自己"},
                       {0, "abc", "to other", "to self"}});
}

// Shorthand for the manager's list control.
HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_COMMAND_LIST); }

TEST_F(ChatSettingsTest, CommandListOpensSortedOwnFirstWithRowZeroSelected)
{
    CContainer commands = SampleCommands();
    CDlgChatCommand dialog(commands.GetInterface(), nullptr);
    CDialogScript script;
    script.Then(S::On(kManager, [&](HWND d) {
        EXPECT_EQ(S::Text(d), "\xC1\xC4\xCC\xEC\xC3\xFC\xC1\xEE\xB9\xDC\xC0\xED");  // 聊天命令管理
        EXPECT_EQ(S::Text(GetDlgItem(d, IDOK)), "\xD1\xA1\xD4\xF1");                    // 选择, from the template
        // Own commands come before defaults, and each group is sorted by name, with the ASCII name
        // ahead of the Chinese one.
        EXPECT_EQ(list::Names(List(d)), (std::vector<std::string>{"abc", "说说", "hug", "wave"}));
        EXPECT_EQ(list::Text(List(d), 1, 1), "%1对%2说");
        EXPECT_EQ(list::Text(List(d), 1, 2), "自言自语");
        // Row 0 is abc, an own command showing image 1. Row 3 is wave, a default showing image 0.
        EXPECT_EQ(list::Image(List(d), 0), 1);
        EXPECT_EQ(list::Image(List(d), 3), 0);
        // The first row is selected on open, and the to-other box starts ticked.
        EXPECT_EQ(list::Selected(List(d)), 0);
        EXPECT_TRUE(S::Checked(d, IDC_TO_OTHER_CHECK));
        // The first click on "命令参数" sorts descending, on "对别人说" ascending.
        list::ClickHeader(d, IDC_COMMAND_LIST, 0);
        // Own commands still precede defaults: only the order inside each group flips.
        EXPECT_EQ(list::Names(List(d)), (std::vector<std::string>{"说说", "abc", "wave", "hug"}));
        list::ClickHeader(d, IDC_COMMAND_LIST, 1);
        // Ascending by the to-other text, still within each group, so "%1对%2说" sorts before "to
        // other".
        EXPECT_EQ(list::Names(List(d)), (std::vector<std::string>{"说说", "abc", "hug", "wave"}));
        S::Press(d, IDCANCEL);
    }));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    // Sorting the view leaves the container's own order untouched.
    EXPECT_EQ(commands.Names(), (std::vector<std::string>{"wave", "说说", "hug", "abc"}));
}

TEST_F(ChatSettingsTest, EmptyListChoosesNothing)
{
    // An empty container gives nothing to select, so edit and delete start disabled.
    CContainer commands({});
    CDlgChatCommand dialog(commands.GetInterface(), nullptr);
    CDialogScript script;
    script.Then(S::On(kManager, [&](HWND d) {
        EXPECT_EQ(list::Count(List(d)), 0);
        EXPECT_EQ(list::Selected(List(d)), -1);
        EXPECT_FALSE(S::Enabled(d, IDC_EDIT_ELEMENT));
        EXPECT_FALSE(S::Enabled(d, IDC_DELETE));
        S::Press(d, IDOK);
    }));
    // Choose has ended nothing: the dialog is still there.
    script.Then(S::On(kManager, [&](HWND d) { S::Press(d, IDCANCEL); }));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    // Nothing was chosen, so the chosen command stays empty.
    EXPECT_EQ(dialog.m_strCommand, "");
}

TEST_F(ChatSettingsTest, ContainerChangesSurviveCancelAndTheChoiceDoesNot)
{
    CContainer commands = SampleCommands();
    CDlgChatCommand dialog(commands.GetInterface(), nullptr);
    CDialogScript script;
    // Makes a step that waits for an editor by caption, fills its fields and presses OK. A null
    // name leaves the name field alone, because the edit dialog disables it.
    auto editor = [](const char* caption, const char* name, const char* self, const char* other) {
        return [=] {
            HWND e = S::Find(caption);
            if (e == nullptr) return false;
            if (name != nullptr) S::SetText(e, IDC_COMMAND_NAME, name);
            S::SetText(e, IDC_COMMAND_TO_SELF, self);
            S::SetText(e, IDC_COMMAND_TO_OTHER, other);
            S::Press(e, IDOK);
            return true;
        };
    };
    // A name that differs only in case adds nothing.
    script.Then(S::On(kManager, [&](HWND d) {
        S::Press(d, IDC_ADD_ELEMENT);
    }));
    script.Then(editor("加入自定聊天命令", "HUG", "x", "y"));
    script.Then([&] {
        HWND d = S::Find(kManager);
        // Returns false while the editor is still open or the manager is missing, so the check
        // runs only after the editor has closed.
        if (d == nullptr || S::Find("加入自定聊天命令") != nullptr) return false;
        EXPECT_EQ(list::Count(List(d)), 4);
        S::Press(d, IDC_ADD_ELEMENT);
        return true;
    });
    script.Then(editor("加入自定聊天命令", "new", "新的自己", "新的别人"));
    script.Then([&] {
        HWND d = S::Find(kManager);
        if (d == nullptr || S::Find("加入自定聊天命令") != nullptr) return false;
        // The added row is placed at the top rather than at its sorted place, and shows as an own
        // command.
        EXPECT_EQ(list::Names(List(d)).front(), "new");
        EXPECT_EQ(list::Image(List(d), 0), 1);
        list::Click(d, IDC_COMMAND_LIST, 1);  // abc
        S::Press(d, IDC_EDIT_ELEMENT);
        return true;
    });
    script.Then([&] {
        HWND e = S::Find("编辑自定义聊天命令");
        if (e == nullptr) return false;
        // The edit dialog keeps the name fixed; only the two texts can change.
        EXPECT_FALSE(S::Enabled(e, IDC_COMMAND_NAME));
        EXPECT_EQ(S::Text(GetDlgItem(e, IDC_COMMAND_NAME)), "abc");
        return editor("编辑自定义聊天命令", nullptr, "edited self", "edited other")();
    });
    script.Then([&] {
        HWND d = S::Find(kManager);
        if (d == nullptr || S::Find("编辑自定义聊天命令") != nullptr) return false;
        // Row 1 is still abc, now showing the edited to-other text.
        EXPECT_EQ(list::Text(List(d), 1, 1), "edited other");
        list::Click(d, IDC_COMMAND_LIST, 2);  // 说说
        S::Press(d, IDC_DELETE);
        return true;
    });
    script.Then([&] {
        HWND d = S::Find(kManager);
        // Waits until 说说 is gone: the five rows are back to four.
        if (list::Count(List(d)) != 4) return false;
        // Selecting a row just before Cancel checks that a selection alone is not reported as a
        // choice.
        list::Click(d, IDC_COMMAND_LIST, 0);
        S::Press(d, IDCANCEL);
        return true;
    });
    // Cleared so the final check sees only what this run sets.
    dialog.m_strCommand.clear();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    // In the container, 说说 is removed and new is appended at the end, even though the list showed
    // new first.
    EXPECT_EQ(commands.Names(), (std::vector<std::string>{"wave", "hug", "abc", "new"}));
    // FindElement matches HUG to hug ignoring case. The default's to-self text is unchanged, so
    // the case-differing add neither replaced nor altered it.
    EXPECT_EQ(commands->FindElement("HUG")->strToSelf, "抱抱自己");
    EXPECT_EQ(commands->FindElement("new")->strToSelf, "新的自己");
    EXPECT_EQ(commands->FindElement("abc")->strToOther, "edited other");
    // Cancel drops the choice even though a row was selected.
    EXPECT_EQ(dialog.m_strCommand, "");
}

TEST_F(ChatSettingsTest, ChoosingByButtonOrDoubleClick)
{
    // 0 means choosing with the OK button; NM_DBLCLK means double-clicking the row.
    for (UINT how : {UINT(0), UINT(NM_DBLCLK)}) {
        CContainer commands = SampleCommands();
        CDlgChatCommand dialog(commands.GetInterface(), nullptr);
        CDialogScript script;
        script.Then(S::On(kManager, [&](HWND d) {
            if (how == 0) {
                list::Click(d, IDC_COMMAND_LIST, 2);
                S::Press(d, IDOK);
            } else {
                list::Click(d, IDC_COMMAND_LIST, 3, NM_DBLCLK);
            }
        }));
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Rows 2 and 3 of the sorted view are hug and wave. wave is container index 0, so the
        // choice follows the displayed row, not the container index.
        EXPECT_EQ(dialog.m_strCommand, how == 0 ? "hug" : "wave");
    }
}

TEST_F(ChatSettingsTest, PreviewExpandsTheNamesAndStaysWithinItsBuffer)
{
    std::string longText;
    for (int i = 0; i < 2000; ++i) longText += "说";  // 4,000 bytes
    // %1 and %2 are placeholders that the preview fills with two bracketed player names.
    CContainer commands({{0, "say", "%1对%2说", "%1自言自语"}, {0, "zlong", longText, "x"}});
    CDlgChatCommand dialog(commands.GetInterface(), nullptr);
    CDialogScript script;
    script.Then(S::On(kManager, [&](HWND d) {
        HWND preview = GetDlgItem(d, IDC_PREVIEW);
        list::Click(d, IDC_COMMAND_LIST, 0);
        EXPECT_EQ(ViewText(preview), "[澄岚玩家1]对[澄岚玩家2]说");
        S::Press(d, IDC_TO_OTHER_CHECK);  // unticked: the text to self
    }));
    script.Then([&] {
        HWND d = S::Find(kManager);
        // Waits for the tick to clear, then clicks the row again so the preview shows the to-self
        // text.
        if (S::Checked(d, IDC_TO_OTHER_CHECK)) return false;
        HWND preview = GetDlgItem(d, IDC_PREVIEW);
        list::Click(d, IDC_COMMAND_LIST, 0);
        EXPECT_EQ(ViewText(preview), "[澄岚玩家1]自言自语");
        S::Press(d, IDC_TO_OTHER_CHECK);
        return true;
    });
    script.Then([&] {
        HWND d = S::Find(kManager);
        if (!S::Checked(d, IDC_TO_OTHER_CHECK)) return false;
        list::Click(d, IDC_COMMAND_LIST, 1);
        // 511 bytes at most, cut between characters.
        EXPECT_EQ(ViewText(GetDlgItem(d, IDC_PREVIEW)), longText.substr(0, 510));
        // The list cell holds up to 8191 bytes, so min(4000, 8191) means the 4,000-byte text
        // appears whole.
        EXPECT_EQ(list::Text(List(d), 1, 1).size(), std::min<size_t>(longText.size(), 8191));
        S::Press(d, IDC_EDIT_ELEMENT);
        return true;
    });
    // The editor takes the long text whole.
    script.Then(S::On("编辑自定义聊天命令", [&](HWND e) {
        EXPECT_EQ(S::Text(GetDlgItem(e, IDC_COMMAND_TO_OTHER)), longText);
        S::Press(e, IDCANCEL);
    }));
    script.Then([&] {
        HWND d = S::Find(kManager);
        if (d == nullptr || S::Find("编辑自定义聊天命令") != nullptr) return false;
        S::Press(d, IDCANCEL);
        return true;
    });
    // The return value is not checked; only the script's completion matters here.
    dialog.DoModal();
    EXPECT_TRUE(script.Finished());
}

TEST_F(ChatSettingsTest, TheRoomsProxyHelperBesideTheDialogsBindsElement)
{
    // The helper's module must be the element.dll already loaded in the process, and the created
    // proxy must report itself valid.
    CMessageProxyHelper room;
    ASSERT_TRUE(room.CreateInstance()) << room.GetErrorDescribe();
    EXPECT_EQ(room.GetModule(), GetModuleHandleA("element.dll"));
    EXPECT_TRUE(room->IsValid());
}

// The save dialog stands in: it answers the path the test sets.
std::string g_savePath;
// Registered through HubSetFileDialogProc in place of the file dialog. It checks for a save
// request with a txt default and an overwrite prompt, then answers g_savePath, cut to nMaxFile.
BOOL AnswerSavePath(bool open, OPENFILENAMEA* request)
{
    EXPECT_FALSE(open);
    EXPECT_STREQ(request->lpstrDefExt, "txt");
    EXPECT_NE(request->Flags & OFN_OVERWRITEPROMPT, 0u);
    lstrcpynA(request->lpstrFile, g_savePath.c_str(), int(request->nMaxFile));
    return TRUE;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Returns an empty string when the file does not exist, which the script reads as "not written
    // yet".
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ChatSettingsTest, SaveWritesTheRowsInDisplayOrderOrSaysWhyNot)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    const std::string saved = std::string(temp) + "chat_commands_test.txt";
    // Lies in a folder that does not exist, so this save must fail and show a notice.
    const std::string unwritable = std::string(temp) + "no_such_folder_here\\commands.txt";
    // Removed first so that a file left by an earlier run cannot satisfy the wait for the first
    // save.
    std::remove(saved.c_str());
    HubSetFileDialogProc(AnswerSavePath);
    CContainer commands({{1, "hug", "%1抱了抱%2", "抱抱自己"}, {0, "wave", "%1向%2挥手", "挥手"}});
    CDlgChatCommand dialog(commands.GetInterface(), nullptr);
    std::string notice;
    CDialogScript script;
    script.Then(S::On(kManager, [&](HWND d) {
        g_savePath = saved;
        S::Press(d, IDC_SAVE_AS);
    }));
    script.Then([&] {
        if (ReadFile(saved).empty()) return false;
        g_savePath = unwritable;
        S::Press(S::Find(kManager), IDC_SAVE_AS);
        return true;
    });
    // Captures the text of the notice raised by the failed second save.
    script.Then(S::AnswerNotice(&notice));
    script.Then([&] {
        HWND d = S::Find(kManager);
        if (d == nullptr || S::Find("提示") != nullptr) return false;
        S::Press(d, IDCANCEL);
        return true;
    });
    dialog.DoModal();
    // Unregisters the callback so later tests get the normal file dialog path.
    HubSetFileDialogProc(nullptr);
    EXPECT_TRUE(script.Finished());
    // Rows are written in display order, own wave before default hug. Each row is its name,
    // to-other text and to-self text on CRLF lines, followed by a blank line.
    EXPECT_EQ(ReadFile(saved), "wave\r\n%1向%2挥手\r\n挥手\r\n\r\nhug\r\n%1抱了抱%2\r\n抱抱自己\r\n\r\n");
    EXPECT_EQ(notice, "聊天命令保存失败，请检查文件名后重试！");
    // The failed save leaves no file behind.
    EXPECT_EQ(GetFileAttributesA(unwritable.c_str()), INVALID_FILE_ATTRIBUTES);
    std::remove(saved.c_str());
}

TEST_F(ChatSettingsTest, EditAndDeleteFollowEverySelection)
{
    CContainer commands = SampleCommands();
    CDlgChatCommand dialog(commands.GetInterface(), nullptr);
    std::string refusal;
    CDialogScript script;
    script.Then(S::On(kManager, [&](HWND d) {
        list::Click(d, IDC_COMMAND_LIST, 1);  // 说说, the player's own
        EXPECT_TRUE(S::Enabled(d, IDC_EDIT_ELEMENT));
        EXPECT_TRUE(S::Enabled(d, IDC_DELETE));
        SendMessageA(List(d), WM_KEYDOWN, VK_DOWN, 0);  // onto hug, a default one
        EXPECT_EQ(list::Selected(List(d)), 2);
        EXPECT_FALSE(S::Enabled(d, IDC_EDIT_ELEMENT));
        EXPECT_FALSE(S::Enabled(d, IDC_DELETE));
        SendMessageA(List(d), WM_KEYDOWN, VK_UP, 0);
        // Moving back onto 说说 re-enables delete, so the buttons follow keyboard selection as well
        // as clicks.
        EXPECT_TRUE(S::Enabled(d, IDC_DELETE));
        S::Press(d, IDC_SEARCH);
    }));
    // An empty keyword is refused; "W" then finds the default wave.
    script.Then(S::On("查找聊天命令", [&](HWND f) {
        S::Press(f, IDOK);
    }));
    script.Then(S::AnswerNotice(&refusal));
    script.Then([&] {
        HWND f = S::Find("查找聊天命令");
        if (f == nullptr || S::Find("提示") != nullptr) return false;
        // After refusing, the search dialog returns focus to the keyword box.
        EXPECT_TRUE(S::HasFocus(f, IDC_FIND_KEYWORD));
        // Matches wave ignoring case, at row 3 of the sorted view.
        S::SetText(f, IDC_FIND_KEYWORD, "W");
        S::Press(f, IDOK);
        return true;
    });
    script.Then([&] {
        HWND d = S::Find(kManager);
        if (d == nullptr || S::Find("查找聊天命令") != nullptr) return false;
        EXPECT_EQ(list::Selected(List(d)), 3);
        EXPECT_FALSE(S::Enabled(d, IDC_EDIT_ELEMENT));
        EXPECT_FALSE(S::Enabled(d, IDC_DELETE));
        // A pressed delete on a default command removes nothing either.
        S::Press(d, IDC_DELETE);
        S::Press(d, IDC_SEARCH_NEXT);  // no later match: the selection stays
        return true;
    });
    script.Then([&] {
        HWND d = S::Find(kManager);
        // Delete on a default removed nothing, and the failed search-next kept row 3 selected.
        EXPECT_EQ(list::Count(List(d)), 4);
        EXPECT_EQ(list::Selected(List(d)), 3);
        S::Press(d, IDCANCEL);
        return true;
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(refusal, "查找关键字不能为空，请重新填写！");
    EXPECT_EQ(commands.Names().size(), 4u);
}

TEST_F(ChatSettingsTest, EditorRefusesEmptyFieldsInOrder)
{
    CContainer commands = SampleCommands();
    CDlgChatCommand dialog(commands.GetInterface(), nullptr);
    // One slot for each refusal, filled in the order the fields are checked.
    std::vector<std::string> refusals(3);
    CDialogScript script;
    script.Then(S::On(kManager, [&](HWND d) {
        S::Press(d, IDC_ADD_ELEMENT);
    }));
    const int fields[] = {IDC_COMMAND_NAME, IDC_COMMAND_TO_SELF, IDC_COMMAND_TO_OTHER};
    // Each round presses OK with one more field filled. The previous refusal must have left focus
    // on the field it named.
    for (int i = 0; i < 3; ++i) {
        script.Then([&, i] {
            HWND e = S::Find("加入自定聊天命令");
            if (e == nullptr || S::Find("提示") != nullptr) return false;
            if (i > 0) {
                EXPECT_TRUE(S::HasFocus(e, fields[i - 1]));
                S::SetText(e, fields[i - 1], "filled");
            }
            S::Press(e, IDOK);
            return true;
        });
        script.Then(S::AnswerNotice(&refusals[size_t(i)]));
    }
    script.Then([&] {
        HWND e = S::Find("加入自定聊天命令");
        if (e == nullptr || S::Find("提示") != nullptr) return false;
        // The to-other field is still empty, so the editor is cancelled and nothing is added.
        S::Press(e, IDCANCEL);
        return true;
    });
    script.Then([&] {
        HWND d = S::Find(kManager);
        if (d == nullptr || S::Find("加入自定聊天命令") != nullptr) return false;
        S::Press(d, IDCANCEL);
        return true;
    });
    dialog.DoModal();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(refusals, (std::vector<std::string>{"聊天命令名称没有填哦，请填写完整", "自言自语内容没有填哦，请填写完整",
                                                  "对别人说的内容没有填哦，请填写完整"}));
    EXPECT_EQ(commands.Names().size(), 4u);
}

TEST_F(ChatSettingsTest, CommandsInUseTakeWholeNamesUpToTen)
{
    // ab is a prefix of the listed abc, to show that the duplicate check compares whole names.
    CContainer commands({{0, "ab", "a", "b"}, {0, "abc", "a", "b"}, {0, "hug", "a", "b"}, {0, "zzz", "a", "b"}});
    // Eight entries, so two accepted additions reach the limit of ten.
    std::vector<std::string> used{"abc", "n1", "n2", "n3", "n4", "n5", "n6", "n7"};
    CDlgChatCommandUsed dialog(&used, commands.GetInterface(), nullptr);
    std::string present, full;
    CDialogScript script;
    // Queues two steps: open the manager from the used-commands dialog, then pick a row and press
    // OK.
    auto choose = [&](int row) {
        script.Then([&] {
            HWND u = S::Find("编辑常用命令");
            if (u == nullptr || S::Find(kManager) != nullptr || S::Find("提示") != nullptr) return false;
            S::Press(u, IDC_ADD_ELEMENT);
            return true;
        });
        script.Then(S::On(kManager, [&, row](HWND d) {
            list::Click(d, IDC_COMMAND_LIST, row);
            S::Press(d, IDOK);
        }));
    };
    choose(1);  // "abc" is listed
    script.Then(S::AnswerNotice(&present));
    choose(0);  // "ab" only begins the listed "abc"
    choose(2);  // hug: the tenth
    // An eleventh addition, refused with the notice captured next.
    script.Then([&] {
        HWND u = S::Find("编辑常用命令");
        if (u == nullptr || S::Find(kManager) != nullptr) return false;
        S::Press(u, IDC_ADD_ELEMENT);
        return true;
    });
    script.Then(S::AnswerNotice(&full));
    script.Then([&] {
        HWND u = S::Find("编辑常用命令");
        if (u == nullptr || S::Find("提示") != nullptr) return false;
        HWND names = GetDlgItem(u, IDC_USED_LIST);
        // Each accepted command went to the front, so n7 moved from index 7 to index 9.
        SendMessageA(names, LB_SETCURSEL, 9, 0);  // n7, the last
        S::Press(u, IDC_MOVE_UP);
        return true;
    });
    script.Then([&] {
        HWND u = S::Find("编辑常用命令");
        // After the move up, n7 should be selected at index 8.
        if (SendMessageA(GetDlgItem(u, IDC_USED_LIST), LB_GETCURSEL, 0, 0) != 8) return false;
        S::Press(u, IDOK);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(present, "您选择的命令［abc］在列表中已存在,请选择其它的命令!");
    EXPECT_EQ(full, "最多可以添加10条聊天命令,当前数目已满!");
    // hug and ab were each inserted at the front, ahead of abc, and the move swapped n7 with n6.
    EXPECT_EQ(used, (std::vector<std::string>{"hug", "ab", "abc", "n1", "n2", "n3", "n4", "n5", "n7", "n6"}));
}

TEST_F(ChatSettingsTest, CommandsInUseCancelLeavesTheArray)
{
    CContainer commands({{0, "ab", "a", "b"}});
    std::vector<std::string> used{"x", "y"};
    CDlgChatCommandUsed dialog(&used, commands.GetInterface(), nullptr);
    CDialogScript script;
    script.Then(S::On("编辑常用命令", [&](HWND u) {
        // The delete changes only the dialog's list, which drops to one row.
        SendMessageA(GetDlgItem(u, IDC_USED_LIST), LB_SETCURSEL, 0, 0);
        S::Press(u, IDC_DELETE);
    }));
    script.Then([&] {
        HWND u = S::Find("编辑常用命令");
        if (SendMessageA(GetDlgItem(u, IDC_USED_LIST), LB_GETCOUNT, 0, 0) != 1) return false;
        S::Press(u, IDCANCEL);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    // Cancel leaves the caller's vector as it was; changes reach it only through OK.
    EXPECT_EQ(used, (std::vector<std::string>{"x", "y"}));
}

}  // namespace
