/*
 * Checks each chat send against a count of fast sends and a timed pause, and formats the pause's
 * notice.
 */
#include "ChatRateLimiter.h"

#include "BoundedText.h"

tagChatGate CChatRateLimiter::OnSend(DWORD now)
{
    if (m_bPaused) {
        const DWORD rested = now - m_dwChatPauseTime;
        // Seconds left are truncated: 500 ms rested leaves 59500 ms, shown as 59.
        if (rested < kPause) return tagChatGate{enChatGate::Paused, int((kPause - rested) / 1000)};
        m_bPaused = false;
        m_wFastChatCount = 0;
    }
    // A send compares with the last send; before any send, the construction time counts as the
    // last.
    if (now - m_dwLastChatTime <= kFastGap) ++m_wFastChatCount;
    m_dwLastChatTime = now;
    if (m_wFastChatCount >= kFastSends) {
        m_bPaused = true;
        m_dwChatPauseTime = now;
        return tagChatGate{enChatGate::PauseStarted, int(kPause / 1000)};
    }
    return tagChatGate{};
}

std::string CChatRateLimiter::PauseText(int secondsLeft)
{
    char text[128];
    FormatGbk(text, sizeof(text), "对不起,您说话的速度太快了，暂时休息60秒,还有%d秒！", secondsLeft);
    return text;
}
