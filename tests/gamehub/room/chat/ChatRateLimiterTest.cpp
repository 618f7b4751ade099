// The chat's limit on fast talkers over tick counts the test gives.
#include "ChatRateLimiter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each OnSend result is rendered as "send", as "rest" for a Paused gate, or as "pause" for any
// other gate. The seconds left are appended whenever the gate is not Send.
std::string Gates(CChatRateLimiter& limiter, const std::vector<DWORD>& times)
{
    std::string gates;
    for (DWORD now : times) {
        tagChatGate gate = limiter.OnSend(now);
        if (!gates.empty()) gates += ' ';
        gates += gate.Gate == enChatGate::Send ? "send" : (gate.Gate == enChatGate::Paused ? "rest" : "pause");
        if (gate.Gate != enChatGate::Send) gates += std::to_string(gate.nSecondsLeft);
    }
    return gates;
}

TEST(ChatRateLimiter, SixQuickSendsPauseForSixtySeconds)
{
    // Over the tick count's wrap: a lobby running for 50 days keeps working.
    for (DWORD start : {100000u, 0xFFFFFFFFu - 3000u}) {
        // The limiter is made 100000 ticks before the first send, so that send lies far outside
        // 1500 ms of it. The second start sits 3000 ticks below the wrap, so the six sends cross
        // 0xFFFFFFFF.
        CChatRateLimiter limiter(start - 100000);
        std::vector<DWORD> quick;
        for (int i = 0; i < 6; ++i) quick.push_back(start + DWORD(i) * 1000);
        // Sends two to six each fall within 1500 ms and are counted, and the fifth counted one
        // starts the 60-second pause.
        EXPECT_EQ(Gates(limiter, quick), "send send send send send pause60") << start;
        EXPECT_EQ(limiter.GetFastCount(), 5);
        const DWORD paused = start + 5000;
        // Thirty seconds into the pause, 30 seconds are left. At 59999 ms the 999 ms remaining
        // round down to 0.
        EXPECT_EQ(Gates(limiter, {paused + 30000, paused + 59999}), "rest30 rest0") << start;
        EXPECT_EQ(limiter.GetFastCount(), 5) << "only the end of the pause resets the count";
        EXPECT_EQ(Gates(limiter, {paused + 60000}), "send") << start;
        EXPECT_EQ(limiter.GetFastCount(), 0);
    }
}

// Only the second send of each pair falls within 1500 ms of the one before, and the slow gaps do
// not reset the count. The fifth counted send, at 51000, starts the pause.
TEST(ChatRateLimiter, OnlySendsWithin1500MsOfTheLastCount)
{
    CChatRateLimiter limiter(0);
    // Fast pairs with slow sends between them: the count only grows.
    EXPECT_EQ(Gates(limiter, {10000, 11500, 20000, 21000, 30000, 31000, 40000, 41500, 50000, 51000}),
              "send send send send send send send send send pause60");
    CChatRateLimiter fresh(0);
    EXPECT_EQ(Gates(fresh, {1000}), "send");
    // The tick given at construction acts as the previous send, so a send 1000 ms later counts.
    EXPECT_EQ(fresh.GetFastCount(), 1) << "a send within 1500 ms of the room's making counts";
}

TEST(ChatRateLimiter, ThePauseText)
{
    EXPECT_EQ(CChatRateLimiter::PauseText(30), "对不起,您说话的速度太快了，暂时休息60秒,还有30秒！");
}

}  // namespace
