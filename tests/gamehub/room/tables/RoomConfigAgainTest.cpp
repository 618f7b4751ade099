// A real room view under Wine reading its configuration (3/100) again, as a
// room server may at any time: the same configuration leaves the grid as it
// is and reads no file; another one lays the same grid out again, as the
// first one did, from the table files read the first time.
#include "DemoRoom.h"
#include "GlobalUnits.h"
#include "ListServer.h"
#include "RoomFrameDouble.h"
#include "RoomPackets.h"
#include "RoomTemplateIds.h"
#include "RoomViewFactory.h"
#include "RoomViewItem.h"
#include "ShellObjects.h"
#include "TableFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The installed files, every path read noted.
class CCountingTableFiles : public ITableResourceFiles {
public:
    std::string GetWorkDirectory() override { return m_Disk.GetWorkDirectory(); }
    std::string GetResourceDirectory() override { return m_Disk.GetResourceDirectory(); }
    bool LoadDocument(const std::string& path, CMarkup& document) override
    {
        m_Opened.push_back(path);
        return m_Disk.LoadDocument(path, document);
    }
    bool LoadPicture(const std::string& path, tagTablePicture& picture) override
    {
        m_Opened.push_back(path);
        return m_Disk.LoadPicture(path, picture);
    }
    void FreePicture(tagTablePicture& picture) override { m_Disk.FreePicture(picture); }

    std::vector<std::string> m_Opened;

private:
    CTableFiles m_Disk;
};

class RoomConfigAgain : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.hFrame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 1000, 700, nullptr, nullptr,
                                       nullptr, nullptr);
        frame.InsertTypeAndKind(1, 10, "演示斗地主", "DemoCards.exe");
        CListServer* server = frame.InsertServer(1, 10, 77, "DemoCards.exe");
        room = CreateRoomViewItem(frame);
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(room->InitRoomViewItem(server));
        SetWindowPos(room->GetWindowHandle(), nullptr, 0, 0, 1000, 700, SWP_NOZORDER);
        Grid().SetTableFiles(&files);
        ASSERT_TRUE(Read(1, 100, {}));
    }
    void TearDown() override
    {
        if (room != nullptr) {
            room->CloseRoomView();
            room->Release();
        }
        DestroyWindow(frame.hFrame);
        g_GlobalUnits.GetLogonUserData().dwUserID = 0;
    }

    CTableFrame& Grid() { return dynamic_cast<CRoomViewItem*>(room)->GetTables().GetTableFrame(); }
    bool Read(WORD main, WORD sub, RoomBytes payload)
    {
        IClientSocketSink* sink = &dynamic_cast<CRoomViewItem*>(room)->GetConnection();
        return sink->OnSocketRead(tagCommand{main, sub}, payload.data(), WORD(payload.size()), nullptr);
    }
    bool ReadConfig(WORD tables, WORD chairs)
    {
        tagRoomConfig config{};
        config.wServerType = 1;
        config.wTableCount = tables;
        config.wChairCount = chairs;
        return Read(3, 100, RoomRecordBytes(config));
    }

    CProcessRoomFrame frame;
    IRoomViewShell* room = nullptr;
    CCountingTableFiles files;
};

TEST_F(RoomConfigAgain, TheSameConfigurationKeepsTheGridAnotherLaysItOutAgainWithoutTheDisk)
{
    ASSERT_TRUE(ReadConfig(4, 4));
    EXPECT_FALSE(files.m_Opened.empty());
    ASSERT_TRUE(Read(1, 103, {}));
    // The logged-on user, seated.
    g_GlobalUnits.GetLogonUserData().dwUserID = 8;
    tagRoomUserRecord bob{};
    bob.dwUserID = 8;
    std::snprintf(bob.szName, sizeof(bob.szName), "bob");
    bob.wTableID = 1;
    bob.wChairID = 2;
    bob.cbUserStatus = 2;  // seated
    const std::vector<BYTE> enter = EncodeUserEnter(bob, 0);
    ASSERT_TRUE(Read(2, 100, RoomBytes(enter.begin(), enter.end())));
    ASSERT_TRUE(Read(4, 100, RoomCountedBytes(4, "\0\0\0\0\0\0\0\1", 8)));  // table 3 plays
    const HWND window = GetDlgItem(room->GetWindowHandle(), IDC_ROOM_TABLE_FRAME);
    ITableView* table1 = Grid().GetTableView(1);
    ASSERT_NE(Grid().GetChairUser(1, 2), nullptr);

    files.m_Opened.clear();
    for (int again = 0; again < 3; ++again) ASSERT_TRUE(ReadConfig(4, 4));
    EXPECT_EQ(GetDlgItem(room->GetWindowHandle(), IDC_ROOM_TABLE_FRAME), window);
    EXPECT_EQ(Grid().GetTableView(1), table1);
    EXPECT_NE(Grid().GetChairUser(1, 2), nullptr);
    EXPECT_TRUE(Grid().IsTablePlaying(3));
    EXPECT_TRUE(files.m_Opened.empty());

    // More tables: the same window laid out again for them, from what was read.
    const int rows = Grid().GetLayout().GetRows();
    ASSERT_TRUE(ReadConfig(60, 4));
    EXPECT_EQ(GetDlgItem(room->GetWindowHandle(), IDC_ROOM_TABLE_FRAME), window);
    EXPECT_EQ(Grid().GetTableCount(), 60);
    ASSERT_NE(Grid().GetTableView(59), nullptr);
    EXPECT_GT(Grid().GetLayout().GetRows(), rows);
    EXPECT_TRUE(Grid().HasScrollBar());
    // As for the first configuration, the tables start empty and idle.
    EXPECT_EQ(Grid().GetChairUser(1, 2), nullptr);
    EXPECT_FALSE(Grid().IsTablePlaying(3));
    // One table has no bar.
    ASSERT_TRUE(ReadConfig(1, 4));
    EXPECT_EQ(Grid().GetTableCount(), 1);
    EXPECT_FALSE(Grid().HasScrollBar());
    EXPECT_EQ(GetDlgItem(room->GetWindowHandle(), IDC_ROOM_TABLE_FRAME), window);
    EXPECT_TRUE(files.m_Opened.empty());
}

}  // namespace
