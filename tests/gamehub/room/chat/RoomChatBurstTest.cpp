// The room's chat when the room brings its views up to date once a burst
// (CRoomChat::ViewsStale): the views' drawing held for the burst, a burst's
// first lines written at once, a flood's later lines waiting (the newest of
// them only) until a refresh finds no new line or the flood's draw is due;
// on the room host under Wine, with the chat's clock moved by the test.
#include "ChatHost.h"
#include "RoomWindowsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr DWORD kBurstLocalUser = 1;

class RoomChatBurst : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartStagedSkin(); }
    static void TearDownTestSuite() { UninitSkinUi(); }

    void SetUp() override
    {
        m_Host = std::make_unique<CChatHost>();
        ASSERT_TRUE(m_Host->OpenChat(kBurstLocalUser));
        // Wide enough that a line is a row: the view keeps all of them.
        for (int view = 0; view < 2; ++view)
            SetWindowPos(View(view), nullptr, 0, 0, 900, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        Chat().ViewsStale = [this] { ++m_nStale; };
    }
    void TearDown() override
    {
        m_Host->DestroyWindow();
        m_Host.reset();
    }

    CRoomChat& Chat() { return *m_Host->m_Chat; }
    HWND View(int view) { return m_Host->m_Views[view].GetSafeHwnd(); }
    static std::string Line(int i) { return "line-" + std::to_string(1000 + i); }
    // Lines from..to-1, each into both views, as the session writes them.
    void Write(int from, int to)
    {
        for (int i = from; i < to; ++i) Chat().InsertSystemLine(kChatViewBoth, Line(i).c_str());
    }
    bool Shows(int view, int i) { return m_Host->ViewText(view).find(Line(i)) != std::string::npos; }

    std::unique_ptr<CChatHost> m_Host;
    int m_nStale = 0;
};

// The lines go in at once; the view is drawn at the first refresh after a
// quiet moment, or when a stream's draw is due.
TEST_F(RoomChatBurst, ABurstsLinesGoInAtOnceWhileTheShownViewIsDrawnWhenTheyStop)
{
    Write(0, 3);
    EXPECT_EQ(m_nStale, 1) << "one refresh asked for the burst";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shows(0, i) && Shows(1, i)) << i;
    // The shown view reads hidden while held; the hidden one is left alone.
    EXPECT_TRUE(m_Host->m_Views[0].IsDrawingHeld());
    EXPECT_FALSE(IsWindowVisible(View(0)));
    EXPECT_FALSE(m_Host->m_Views[1].IsDrawingHeld());
    // A line a moment ago: held, and the refresh asked again.
    m_Host->m_Site.dwNow += CRoomChat::kQuietMilliseconds - 1;
    Chat().FlushViews(false);
    EXPECT_TRUE(m_Host->m_Views[0].IsDrawingHeld());
    EXPECT_EQ(m_nStale, 2);
    m_Host->m_Site.dwNow += 1;
    Chat().FlushViews(false);
    EXPECT_TRUE(GetWindowLongA(View(0), GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongA(View(1), GWL_STYLE) & WS_VISIBLE) << "the hidden view shows after the burst";
    EXPECT_EQ(m_nStale, 2);

    // A line before every refresh: drawn once the stream's draw is due.
    const DWORD step = CRoomChat::kQuietMilliseconds / 2, started = m_Host->m_Site.dwNow;
    for (int line = 100; m_Host->m_Site.dwNow - started < CRoomChat::kFloodDrawMilliseconds; ++line) {
        Write(line, line + 1);
        m_Host->m_Site.dwNow += step;
        Chat().FlushViews(false);
        EXPECT_EQ(m_Host->m_Views[0].IsDrawingHeld(), m_Host->m_Site.dwNow - started < CRoomChat::kFloodDrawMilliseconds)
            << line;
    }
    EXPECT_FALSE(m_Host->m_Views[0].IsDrawingHeld());
}

// A flood: the lines past a burst's first ones wait, the newest of them
// kept, and are written when the view is drawn. The order of the lines
// holds throughout.
TEST_F(RoomChatBurst, AFloodsLaterLinesWaitTheNewestKeptUntilItsDrawIsDue)
{
    const int burst = CRoomChat::kBurstLines, kept = int(CRoomChat::kFloodLines);
    Write(0, burst + 3 * kept);
    EXPECT_TRUE(Shows(0, burst - 1));
    EXPECT_FALSE(Shows(0, burst));
    EXPECT_EQ(Chat().GetWaitingLines(0), std::size_t(kept));
    EXPECT_EQ(Chat().GetWaitingLines(1), std::size_t(kept));
    // Lines a moment ago and the draw not due: they wait, and the refresh is
    // asked for again.
    const int asked = m_nStale;
    m_Host->m_Site.dwNow += CRoomChat::kQuietMilliseconds - 1;
    Chat().FlushViews(false);
    EXPECT_EQ(m_nStale, asked + 1);
    EXPECT_FALSE(Shows(0, burst + 3 * kept - 1));
    EXPECT_TRUE(m_Host->m_Views[0].IsDrawingHeld());
    // A quiet moment: the newest waiting lines go in, after the burst's first.
    m_Host->m_Site.dwNow += 1;
    Chat().FlushViews(false);
    for (int view = 0; view < 2; ++view) {
        const std::string text = m_Host->ViewText(view);
        EXPECT_EQ(text.find(Line(burst)), std::string::npos) << view << ": a dropped line shows";
        EXPECT_EQ(text.find(Line(burst + 2 * kept - 1)), std::string::npos) << view;
        EXPECT_LT(text.find(Line(burst - 1)), text.find(Line(burst + 2 * kept))) << view;
        EXPECT_NE(text.find(Line(burst + 3 * kept - 1)), std::string::npos) << view;
        EXPECT_EQ(Chat().GetWaitingLines(view), 0u);
    }
    EXPECT_FALSE(m_Host->m_Views[0].IsDrawingHeld());
}

// Whatever waits goes in when the room wants its views whole (it places
// its windows), and a clear empties the lines waiting for its view.
TEST_F(RoomChatBurst, AWholeFlushWritesWhatWaitsAndAClearDropsIt)
{
    const int burst = CRoomChat::kBurstLines;
    Write(0, burst + 2);
    Chat().FlushViews(true);
    EXPECT_TRUE(Shows(0, burst + 1));
    EXPECT_TRUE(GetWindowLongA(View(0), GWL_STYLE) & WS_VISIBLE);

    Write(100, 100 + burst + 2);
    Chat().ClearFirstChatView();
    EXPECT_EQ(Chat().GetWaitingLines(0), 0u);
    EXPECT_EQ(Chat().GetWaitingLines(1), 2u);
    Chat().FlushViews(true);
    EXPECT_FALSE(Shows(0, 100 + burst + 1));
    EXPECT_TRUE(Shows(1, 100 + burst + 1));
}

}  // namespace
