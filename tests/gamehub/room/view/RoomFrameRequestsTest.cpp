// The room's requests to the main frame: each posted with what the frame
// matches it by (1034 the room view object, 1035 its IRoomViewItem, which
// differ for a room with a base of its own first).
#include "RoomFrameDouble.h"
#include "RoomFrameRequests.h"
#include "RoomViewShell.h"
#include "WindowMessages.h"

#include <gtest/gtest.h>

namespace {

// A base before the room's interfaces, as a dialog-derived room view has.
struct tagWindowPart {
    virtual ~tagWindowPart() = default;
    int nState = 0;
};

class CAskingRoom : public tagWindowPart, public IRoomViewShell {
public:
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(const IID&, DWORD) override { return nullptr; }
    HWND GetWindowHandle() override { return nullptr; }
    bool IsRoomView() override { return true; }
    void CloseRoomView() override {}
    const tagGameKindItem* GetKindRecord() override { return nullptr; }
    const tagGameServerItem* GetServerRecord() override { return nullptr; }
    bool InitRoomViewItem(CListServer*) override { return true; }
    void ReleaseServerItem(const CListServer*) override {}
    bool ConnectServer() override { return true; }
    bool GetRoomTitle(char*, std::size_t) override { return false; }
    bool UpdateUserRelation(BYTE, DWORD) override { return true; }
    void LayoutControls(int, int) override {}
    bool ShowGameWindow(int) override { return false; }
    bool IsGameClientRunning() override { return false; }
    WORD GetServerType() override { return 0; }
    void SetLayoutOnce(bool) override {}
    bool GetLayoutOnce() override { return true; }
};

TEST(RoomFrameRequests, CarryWhatTheFrameMatchesThemBy)
{
    CRoomFrameDouble frame;
    CAskingRoom room;
    CRoomFrameRequests requests(frame, room);
    const auto object = reinterpret_cast<WPARAM>(static_cast<tagWindowPart*>(&room));
    const auto item = reinterpret_cast<WPARAM>(static_cast<IRoomViewItem*>(&room));
    ASSERT_NE(object, item);

    EXPECT_TRUE(requests.AskForTab());
    EXPECT_TRUE(requests.AskToClose());
    EXPECT_TRUE(requests.ReportBossKeyChanged());
    EXPECT_EQ(frame.posted, (std::vector<tagPostedRequest>{{WM_ROOM_VIEW_ACTIVE, object, 0},
                                                           {WM_ROOM_VIEW_CLOSE, item, 0},
                                                           {WM_BOSS_KEY_CHANGED, 0, 0}}));
    EXPECT_TRUE(frame.calls.empty());
}

}  // namespace
