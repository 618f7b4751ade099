// gamehub.exe in a room of the platform peer, its chat view's save dialog
// open (the system's own) when the room server closes the room, as a kick
// does: Save pressed afterwards writes nothing through the gone view, and the
// lobby answers and exits through its exit window.
#include "RoomEndToEndFixture.h"
#include "WindowMessages.h"

namespace {

using namespace room_e2e;

// The save dialog: a shown, enabled common dialog with a file name box (the
// combo box of the newer dialogs, 0x47C, or the older edit, 0x480).
bool IsSaveDialog(HWND window)
{
    return IsWindowVisible(window) && IsWindowEnabled(window) &&
           (GetDlgItem(window, 0x47C) != nullptr || GetDlgItem(window, 0x480) != nullptr);
}

class RoomChatSave : public RoomEndToEnd {};

TEST_F(RoomChatSave, AKickWhileTheSaveDialogIsOpenLeavesNothingWrittenAndTheLobbyRunning)
{
    ASSERT_NE(StartLoggedOn(), nullptr);
    HWND room = EnterNewcomerRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(WaitShown(room));
    const std::string chosen = lobby_->File("saved-chat.rtf");
    DeleteFileA(chosen.c_str());

    // The chat view's menu, then special actions > save.
    PostMessageA(room, WM_ROOM_CHAT_MENU, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return ProcessWindow(lobby_->Id(), "#32768", true) != nullptr; }, 10000))
        << ShownWindowsOf(lobby_->Id());
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})
        PostMessageA(room, WM_KEYDOWN, key, 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = FindProcessWindow(lobby_->Id(), "#32770", IsSaveDialog)) != nullptr; },
                        60000))
        << ShownWindowsOf(lobby_->Id());
    HWND name = GetDlgItem(dialog, 0x47C) != nullptr ? GetDlgItem(dialog, 0x47C) : GetDlgItem(dialog, 0x480);
    SendMessageA(name, WM_SETTEXT, 0, LPARAM(chosen.c_str()));

    // The room server closes the room while the dialog is open; then Save.
    const int closes = Number(peer_.Command("count closes"), 1);
    ASSERT_EQ(peer_.Command("at room:1 room system closeroom 你已被请出房间"), "ok");
    EXPECT_TRUE(WaitFor([&] { return Number(peer_.Command("count closes"), 1) > closes; }, 10000));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(room); }, 10000)) << "the room released inside the dialog";
    ASSERT_TRUE(IsWindow(dialog));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, 10000)) << ShownWindowsOf(lobby_->Id());

    ASSERT_TRUE(Answers());
    EXPECT_EQ(lobby_->WaitExit(0), STILL_ACTIVE);
    EXPECT_EQ(RoomWindowOf(frame_), nullptr);
    EXPECT_EQ(GetFileAttributesA(chosen.c_str()), INVALID_FILE_ATTRIBUTES) << "written through the gone view";
    EXPECT_EQ(GetFileAttributesA((chosen + ".partial").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(BoxText(), "");
    EXPECT_TRUE(ExitThroughExitWindow()) << ShownWindowsOf(lobby_->Id());
}

}  // namespace
