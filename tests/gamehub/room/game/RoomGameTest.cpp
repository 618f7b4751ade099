// The room's game part in a real room view under Wine, over the frame's
// double: the block it shares with its game (made new under a name nobody
// could make first) and what a game's own requests change. The program runs
// from the room view's folder, the demo games beside it.
#include "GlobalAttemper.h"
#include "GlobalUnits.h"
#include "LoggedOnRoom.h"
#include "RoomViewFactory.h"
#include "ShareBlock.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "WaitFor.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The demo game's "加为好友" button: friend (1) to the first other player at its table.
constexpr WPARAM kDemoGameSetFriend = 102;

struct CRoomCloser {
    void operator()(CRoomViewItem* room) const
    {
        room->CloseRoomView();
        room->Release();
    }
};
using RoomPtr = std::unique_ptr<CRoomViewItem, CRoomCloser>;

class RoomGame : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitSkinUi(SKINUI_LEVEL);
        g_GlobalUnits.InitDirectories(g_GlobalAttemper);
        CSkinAttribute::SetResourceDirectory(g_GlobalUnits.GetResDirectory().c_str());
    }
    static void TearDownTestSuite() { UninitSkinUi(); }

    RoomPtr Open()
    {
        IRoomViewShell* shell = CreateRoomViewItem(frame);
        if (shell == nullptr) return nullptr;
        RoomPtr room(dynamic_cast<CRoomViewItem*>(shell));
        if (!shell->InitRoomViewItem(frame.Server())) return nullptr;
        return room;
    }
    // The local user and three players at table 0: the logon's end starts
    // the demo game for his seat; null unless it announced itself.
    RoomPtr OpenWithGame()
    {
        RoomPtr room = Open();
        if (room == nullptr) return nullptr;
        table = MakeGeneratedRoom(4, 10, 11);
        for (std::size_t i = 0; i < table.Users.size(); ++i) {
            table.Users[i].wTableID = 0;
            table.Users[i].wChairID = WORD(i);
            table.Users[i].cbUserStatus = US_SIT;
        }
        g_GlobalUnits.GetLogonUserData().dwUserID = table.dwLocalUserID;
        ReadRoomConfiguration(*room, table);
        RoomBytes users;
        for (const tagRoomUserRecord& user : table.Users) {
            const std::vector<BYTE> record = EncodeUserEnter(user, 0);
            users.insert(users.end(), record.begin(), record.end());
        }
        ReadRoomPacket(*room, MAIN_RS_USER, SUB_RS_USER_ENTER, users);
        ReadRoomPacket(*room, MAIN_RS_LOGON, SUB_RS_LOGON_FINISH);
        CGameClientLink& link = room->GetGameClientLink();
        if (!PumpUntil([&] { return link.GetGameWindow() != nullptr; }, 30000)) return nullptr;
        return room;
    }

    CGameRoomFrame frame{"DemoCards.exe"};
    tagDemoRoom table;
};

// Another program of the user makes first every name that the time and the
// C library's generator, seeded with the time and a count of rooms opened,
// would give: the room opens all the same, under a name of its own.
TEST_F(RoomGame, NamesMadeFirstFromTheTimeAndTheSeededGeneratorAreNotUsed)
{
    std::set<std::string> made;
    struct tagMappings {
        std::vector<HANDLE> handles;
        ~tagMappings()
        {
            for (HANDLE handle : handles) CloseHandle(handle);
        }
    } mappings;
    const DWORD now = DWORD(time(nullptr));
    for (DWORD second = now; second < now + 4; ++second)
        for (unsigned opened = 1; opened <= 64; ++opened) {
            srand(unsigned(second) ^ opened);
            const std::string name = FormatShareName(CGameRoomFrame::kServerAddress, CGameRoomFrame::kServerPort, second,
                                                             unsigned(rand()));
            if (made.insert(name).second)
                mappings.handles.push_back(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                      kShareBlockSize, name.c_str()));
        }
    RoomPtr room = Open();
    ASSERT_NE(room, nullptr);
    const std::string name = room->GetShareName();
    EXPECT_EQ(name.rfind("0x816777343" "4001", 0), 0u) << name;
    EXPECT_EQ(made.count(name), 0u) << name;
    // The block under that name is the room's own.
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    ASSERT_NE(mapping, nullptr);
    const BYTE* block = static_cast<const BYTE*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, kShareBlockSize));
    ASSERT_NE(block, nullptr);
    DWORD roomWindow = 0;
    std::memcpy(&roomWindow, block + 10, 4);
    EXPECT_EQ(HWND(UINT_PTR(roomWindow)), room->GetWindowHandle());
    UnmapViewOfFile(block);
    CloseHandle(mapping);
}

// Only the user menu's marks reach every open room through the frame; a
// game's changes its own room.
TEST_F(RoomGame, ARelationTheGameSetsStaysInItsRoom)
{
    RoomPtr room = OpenWithGame();
    ASSERT_NE(room, nullptr);
    const auto friends = [&] {
        int count = 0;
        for (const tagRoomUserRecord& user : table.Users)
            if (room->GetUserRecordByID(user.dwUserID)->cbRelation == 1) ++count;
        return count;
    };
    ASSERT_EQ(friends(), 0);
    frame.posted.clear();
    SendMessageA(room->GetGameClientLink().GetGameWindow(), WM_COMMAND, kDemoGameSetFriend, 0);
    ASSERT_TRUE(PumpUntil([&] { return friends() == 1; })) << friends();
    // What the room posted has been posted by now: the game's send has returned.
    for (const tagPostedRequest& request : frame.posted) EXPECT_NE(request.message, WM_USER_RELATION);
}

}  // namespace
