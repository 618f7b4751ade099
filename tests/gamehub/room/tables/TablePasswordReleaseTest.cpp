// A real room view under Wine, in the room, whose locked table's password
// dialog is open when the frame closes and releases the room (as a kick
// does): the dialog's OK then reaches nothing of the room, and the typed
// password is not kept in the room's options.
#include "DemoCardsRoomView.h"
#include "DemoRoom.h"
#include "GlobalUnits.h"
#include "ShellObjects.h"
#include "RoomPackets.h"
#include "RoomTemplateIds.h"
#include "RoomViewItem.h"
#include "ServerOption.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <functional>

namespace {

std::function<void()> g_WhileAsked;

void CALLBACK RunWhileAsked(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowA(nullptr, "输入密码");
    if (dialog == nullptr || !IsWindowVisible(dialog)) return;
    KillTimer(nullptr, timer);
    if (g_WhileAsked) g_WhileAsked();
}

bool Read(IRoomViewShell* room, WORD main, WORD sub, RoomBytes payload)
{
    IClientSocketSink* sink = &dynamic_cast<CRoomViewItem*>(room)->GetConnection();
    return sink->OnSocketRead(tagCommand{main, sub}, payload.data(), WORD(payload.size()), nullptr);
}

TEST(TablePasswordRelease, OkAfterTheRoomWasReleasedInsideTheDialogReachesNothingOfIt)
{
    CProcessRoomFrame frame;
    IRoomViewShell* room = MakeDemoCardsRoomView(frame);
    ASSERT_NE(room, nullptr);
    HWND window = room->GetWindowHandle();
    ASSERT_TRUE(Read(room, 1, 100, {}));
    tagRoomConfig config{};
    config.wServerType = 1;
    config.wTableCount = 4;
    config.wChairCount = 4;
    ASSERT_TRUE(Read(room, 3, 100, RoomRecordBytes(config)));
    ASSERT_TRUE(Read(room, 4, 100, RoomCountedBytes(1, "\1\0", 2)));  // table 0 locked
    ASSERT_TRUE(Read(room, 1, 103, {}));
    g_GlobalUnits.GetLogonUserData().dwUserID = 7;
    tagRoomUserRecord me{};
    me.dwUserID = 7;
    std::snprintf(me.szName, sizeof(me.szName), "me");
    me.wTableID = me.wChairID = 0xFFFF;
    me.cbUserStatus = 1;
    const std::vector<BYTE> enter = EncodeUserEnter(me, 0);
    ASSERT_TRUE(Read(room, 2, 100, RoomBytes(enter.begin(), enter.end())));
    CServerOption* option = dynamic_cast<CRoomViewItem*>(room)->GetServerOption();
    ASSERT_NE(option, nullptr);
    option->m_szPassword[0] = '\0';

    bool asked = false;
    g_WhileAsked = [&] {
        asked = true;
        HWND dialog = FindWindowA(nullptr, "输入密码");
        SetDlgItemTextA(dialog, IDC_CYPHER_PASSWORD, "typed");
        // The frame closes the room and releases it, as after a kick.
        frame.pClosedRoom = room;
        room->CloseRoomView();
        room->Release();
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
    UINT_PTR timer = SetTimer(nullptr, 0, 50, RunWhileAsked);
    SendMessageA(window, WM_ROOM_CHAIR_CLICK, 0, 2);
    KillTimer(nullptr, timer);
    g_WhileAsked = nullptr;
    EXPECT_TRUE(asked);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_STREQ(option->m_szPassword, "");
    EXPECT_EQ(FindWindowA(nullptr, "输入密码"), nullptr);
    DestroyWindow(frame.hFrame);
    g_GlobalUnits.GetLogonUserData().dwUserID = 0;
}

}  // namespace
