// A real room view under Wine whose chat view menu's save dialog is open
// when the frame closes the room, or closes and releases it (as a kick
// does): the save then writes nothing through the gone view, and the file
// chosen keeps what it held; a room still held saves its chat there.
#include "DemoCardsRoomView.h"
#include "FileDialog.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

std::function<void()> g_InsideSave;
std::string g_SavePath;
int g_Asked = 0;

BOOL AnswerSave(bool open, OPENFILENAMEA* request)
{
    ++g_Asked;
    if (open || request->nMaxFile <= g_SavePath.size()) return FALSE;
    if (g_InsideSave) g_InsideSave();
    g_SavePath.copy(request->lpstrFile, g_SavePath.size());
    request->lpstrFile[g_SavePath.size()] = '\0';
    return TRUE;
}

BOOL CALLBACK FindOpenMenu(HWND window, LPARAM found)
{
    char name[16] = "";
    GetClassNameA(window, name, sizeof(name));
    if (lstrcmpA(name, "#32768") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND g_KeysTo = nullptr;

// The view menu, once open: special actions > save.
void CALLBACK ChooseSave(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND open = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindOpenMenu, LPARAM(&open));
    if (open == nullptr) return;
    KillTimer(nullptr, timer);
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})
        PostMessageA(g_KeysTo, WM_KEYDOWN, key, 0);
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ChatSaveRelease, ASaveDialogOutlivingItsRoomWritesNothing)
{
    char base[MAX_PATH];
    GetTempPathA(sizeof(base), base);
    g_SavePath = std::string(base) + "chatsave" + std::to_string(GetCurrentProcessId()) + ".rtf";
    const std::string older = "older chat, kept";
    const HubFileDialogProc system = HubSetFileDialogProc(AnswerSave);
    enum { Held, Closed, Released };
    for (const int inside : {Held, Closed, Released}) {
        SCOPED_TRACE(inside);
        CProcessRoomFrame frame;
        IRoomViewShell* room = MakeDemoCardsRoomView(frame);
        ASSERT_NE(room, nullptr);
        HWND window = room->GetWindowHandle();

        std::ofstream(g_SavePath, std::ios::binary) << older;
        g_Asked = 0;
        g_InsideSave = [&] {
            if (inside == Held) return;
            frame.pClosedRoom = room;
            room->CloseRoomView();
            if (inside == Released) room->Release();
        };
        g_KeysTo = window;
        const UINT_PTR timer = SetTimer(nullptr, 0, 30, ChooseSave);
        SendMessageA(window, WM_ROOM_CHAT_MENU, 0, 0);
        KillTimer(nullptr, timer);
        g_InsideSave = nullptr;
        EXPECT_EQ(g_Asked, 1);
        const std::string bytes = Bytes(g_SavePath);
        if (inside == Held) {
            EXPECT_EQ(bytes.rfind("{\\rtf", 0), 0u) << bytes.substr(0, 40);
        } else {
            EXPECT_EQ(bytes, older);
            EXPECT_FALSE(IsWindow(window));
        }
        EXPECT_EQ(GetFileAttributesA((g_SavePath + ".partial").c_str()), INVALID_FILE_ATTRIBUTES);
        if (inside != Released) room->Release();
        DestroyWindow(frame.hFrame);
    }
    HubSetFileDialogProc(system);
    DeleteFileA(g_SavePath.c_str());
}

}  // namespace
