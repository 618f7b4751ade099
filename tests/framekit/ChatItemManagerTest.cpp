// The chat item manager through the component loader, from framekit.dll and
// from element.dll, whose templates the dialogs then come from.
#include "ChatSettingsFixture.h"
#include "FramekitIds.h"

namespace {

using S = CDialogScript;

// Joins the settings fixture with a library-name parameter. SetUp creates the manager from that
// library, and a failed creation stops the test with the loader's error text.
class ChatItemManager : public ChatSettingsTest, public ::testing::WithParamInterface<const char*> {
protected:
    struct Manager : CTempldateHelper<IChatItemManager> {
        explicit Manager(const char* library)
            : CTempldateHelper<IChatItemManager>(IChatItemManager::kId, INTERFACE_VERSION, library,
                                                 "CreateChatItemManager")
        {
        }
    };
    void SetUp() override { ASSERT_TRUE(manager.CreateInstance()) << manager.GetErrorDescribe(); }

    // Initialised from GetParam() as a member, before SetUp runs, so the helper already knows
    // which library to load.
    Manager manager{GetParam()};
};

TEST_P(ChatItemManager, CommandCancelLeavesTheChosenNameEmpty)
{
    // A one-entry container created in the library under test, so the dialog lists exactly "hug".
    CContainer commands({{0, "hug", "a", "b"}}, GetParam());
    std::string chosen = "old text";
    CDialogScript script;
    // Script steps answer dialogs in order as each one appears. This step cancels the first call.
    script.Then(S::On("聊天命令管理", [&](HWND d) {
        S::Press(d, IDCANCEL);
    }));
    EXPECT_EQ(manager->ShowChatCommand(commands.GetInterface(), chosen), IDCANCEL);
    // Cancel clears the caller's string even though it held text before the call.
    EXPECT_EQ(chosen, "");
    script.Then(S::On("聊天命令管理", [&](HWND d) {
        S::Press(d, IDOK);
    }));
    EXPECT_EQ(manager->ShowChatCommand(commands.GetInterface(), chosen), IDOK);
    // Pressing OK without touching the list gives the single listed command as the chosen name.
    EXPECT_EQ(chosen, "hug");
    EXPECT_TRUE(script.Finished());
}

TEST_P(ChatItemManager, PrefixAdditionsSurviveCancelAndTheTemplatesAreTheLibrarysOwn)
{
    CContainer prefixes({{1, "p0", "零", ""}}, GetParam());
    HMODULE library = GetModuleHandleA(GetParam());
    CDialogScript script;
    script.Then(S::On("前缀管理", [&](HWND d) {
        // The dialog's instance handle must be the library's own module, which shows that the
        // template is loaded from the library under test.
        EXPECT_EQ(HMODULE(GetWindowLongPtrA(d, GWLP_HINSTANCE)), library);
        EXPECT_EQ(S::Text(d), "\xC7\xB0\xD7\xBA\xB9\xDC\xC0\xED");  // 前缀管理
        // No row is selected when the dialog first opens.
        EXPECT_EQ(list::Selected(GetDlgItem(d, IDC_PREFIX_LIST)), -1);
        S::Press(d, IDC_ADD_ELEMENT);
    }));
    script.Then(S::On("添加前缀", [&](HWND e) {
        S::SetText(e, IDC_PREFIX_TAG, "新");
        S::SetText(e, IDC_PREFIX_CONTENT, "内容");
        S::Press(e, IDOK);
    }));
    // This step is polled. It returns false until the add dialog has closed and the prefix dialog
    // is found again, and only then does it cancel.
    script.Then([&] {
        HWND d = S::Find("前缀管理");
        if (d == nullptr || S::Find("添加前缀") != nullptr) return false;
        S::Press(d, IDCANCEL);
        return true;
    });
    EXPECT_EQ(manager->ShowChatPrefix(prefixes.GetInterface()), IDCANCEL);
    EXPECT_TRUE(script.Finished());
    // The added prefix stays in the container after the outer dialog is cancelled, appended after
    // the existing entry.
    EXPECT_EQ(prefixes.Names(), (std::vector<std::string>{"p0", "新"}));
}

TEST_P(ChatItemManager, FontOkWritesTheCallersFormat)
{
    // The unknown face and the height of 200 check that OK changes only what the script turned on,
    // bold, and leaves the caller's other fields as set.
    CHARFORMAT2A format{};
    format.cbSize = sizeof(format);
    format.yHeight = 200;
    lstrcpyA(format.szFaceName, "No Such Face");
    CDialogScript script;
    script.Then(S::On("字体及颜色", [&](HWND d) {
        S::Press(d, IDC_FONT_BOLD);
        S::Press(d, IDOK);
    }));
    EXPECT_EQ(manager->ShowChatFont(&format), IDOK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(format.dwEffects, DWORD(CFE_BOLD));
    EXPECT_EQ(format.yHeight, 200);
    // A null format is refused with -1.
    EXPECT_EQ(manager->ShowChatFont(nullptr), -1);
}

TEST_P(ChatItemManager, DisplayNeedsSixRecords)
{
    tagListDisplay records[6]{};
    tagListDisplay* pointers[6] = {&records[0], &records[1], &records[2], &records[3], &records[4], &records[5]};
    bool opened = false;
    {
        // A dialog that opens after all is noted and closed.
        CDialogScript watch;
        watch.Then(S::On("用户显示", [&](HWND d) {
            opened = true;
            S::Press(d, IDCANCEL);
        }));
        // Fewer than six records, a null entry among six, and a null array are each refused with
        // -1.
        EXPECT_EQ(manager->ShowUserDisplay(pointers, 5), -1);
        pointers[3] = nullptr;
        EXPECT_EQ(manager->ShowUserDisplay(pointers, 6), -1);
        EXPECT_EQ(manager->ShowUserDisplay(nullptr, 6), -1);
    }
    // The watch script was in scope for all three calls, so any dialog that opened would have set
    // the flag.
    EXPECT_FALSE(opened);
    // The records started zeroed, so an unchanged show flag means the refused calls wrote nothing.
    for (const tagListDisplay& record : records) EXPECT_EQ(record.dwShowFlag, 0u);
    pointers[3] = &records[3];
    CDialogScript script;
    script.Then(S::On("用户显示", [&](HWND d) {
        S::Press(d, IDOK);
    }));
    // With all six pointers valid, the dialog opens and the call returns IDOK.
    EXPECT_EQ(manager->ShowUserDisplay(pointers, 6), IDOK);
    EXPECT_TRUE(script.Finished());
}

INSTANTIATE_TEST_SUITE_P(BothLibraries, ChatItemManager, ::testing::Values("framekit.dll", "element.dll"));

}  // namespace
