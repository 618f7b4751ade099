// The status window's owner, text, animation and cancel timer, without its
// window.
#include "TransitStatus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Builds distinct, non-null fake handles that these tests use only as owner identities, with no
// real windows behind them.
HWND Window(int n)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1000 + n));
}

TEST(TransitStatus, TheAnimationRunsFourteenFramesRound)
{
    CTransitStatus status;
    // The starting offset is included, so 14 NextFrame calls give 15 entries, the last being the
    // wrap back to 0.
    std::vector<int> offsets{status.GetFrameOffset()};
    for (int i = 0; i < 14; ++i) offsets.push_back(status.NextFrame());
    EXPECT_EQ(offsets, (std::vector<int>{0, 40, 80, 120, 160, 200, 240, 280, 320, 360, 400, 440, 480, 520, 0}));
    // A new window starts from the first frame.
    status.NextFrame();
    status.ShowStatus(Window(1), "正在连接房间请稍候...");
    EXPECT_EQ(status.GetFrameOffset(), 0);
}

TEST(TransitStatus, EachOwnerHasItsFullCancelTime)
{
    CTransitStatus status;
    // Each step's description doubles as the text it shows, so the text check can reuse it.
    struct Step {
        const char* what;
        int owner;
        bool create, startTimer;
    } steps[] = {
        {"the first show creates the window and starts the timer", 1, true, true},
        {"the same owner with a new text keeps the one timer", 1, false, false},
        {"a new owner restarts it", 2, false, true},
        {"and keeps it while it changes its text", 2, false, false},
    };
    for (const Step& s : steps) {
        // The show result tells the window layer whether to create the window and whether to start
        // a new cancel timer.
        tagTransitShow show = status.ShowStatus(Window(s.owner), s.what);
        EXPECT_EQ(show.bCreate, s.create) << s.what;
        EXPECT_EQ(show.bStartCancelTimer, s.startTimer) << s.what;
        EXPECT_EQ(status.GetOwner(), Window(s.owner)) << s.what;
        EXPECT_EQ(status.GetText(), s.what);
    }
}

TEST(TransitStatus, OnlyItsOwnerOrNobodyHidesIt)
{
    CTransitStatus status;
    // With nothing shown, a named owner cannot hide, but a null owner still reports success.
    EXPECT_FALSE(status.HideStatus(Window(1)));  // nothing shown, nobody's window
    EXPECT_TRUE(status.HideStatus(nullptr));

    status.ShowStatus(Window(1), "正在验证用户登录信息...");
    EXPECT_FALSE(status.HideStatus(Window(2)));
    EXPECT_TRUE(status.IsShown());
    EXPECT_EQ(status.GetOwner(), Window(1));
    EXPECT_TRUE(status.HideStatus(Window(1)));
    EXPECT_FALSE(status.IsShown());
    EXPECT_EQ(status.GetOwner(), nullptr);

    status.ShowStatus(Window(3), "正在下载服务信息...");
    EXPECT_TRUE(status.HideStatus(nullptr));
    // After a hide, showing again creates the window anew, even for the same owner with an empty
    // text.
    EXPECT_TRUE(status.ShowStatus(Window(3), "").bCreate);
}

}  // namespace
