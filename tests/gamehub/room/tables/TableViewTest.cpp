// One table: its chairs, flags and watchers, and the drawing of its cell.
#include "FakeRankTier.h"
#include "FakeTableFrame.h"
#include "PlayerPictureCache.h"
#include "RecordingCanvas.h"
#include "RoomTestUsers.h"
#include "TableView.h"
#include "UserItem.h"

#include <gtest/gtest.h>

namespace {

// Two chairs: chair 0 drawn in pass 0, chair 1 in pass 2; the players in
// passes 1 and 3; the table in pass 1.
const char* const kTwoChairs =
    "<Taloria><TableConfig PlayerCount='2' Width='100' Height='80' BackColor='RGB(0,0,255)'>"
    "<Table X='10' Y='10' Layer='1' Normal='N.png' Playing='P.png'/>"
    "<TableNumber X='25' Y='60' Color='RGB(255,255,255)'/>"
    "<Chair Pic='Chair.png' Count='4'><Pos X='0' Y='0' PlayIndex='0' WaitLayer='0'/>"
    "<Pos X='60' Y='0' PlayIndex='2' WaitLayer='2'/></Chair>"
    "<Player><Pos X='2' Y='2' WaitLayer='1' WaitIndex='0' PlayIndex='8'/>"
    "<Pos X='62' Y='2' WaitLayer='3' WaitIndex='1' PlayIndex='9'/></Player>"
    "<Name Color='RGB(255,255,0)'><Rect Left='0' Top='40' Right='50' Bottom='55' Style='4'/>"
    "<Rect Left='50' Top='40' Right='100' Bottom='55' Style='0'/></Name>"
    "<Hand><Pos X='5' Y='30'/><Pos X='65' Y='30'/></Hand><Lock X='40' Y='20'/>"
    "</TableConfig></Taloria>";

// The fixture loads kTwoChairs for table 0 with two chairs. The local user is 99, so bob (user 7,
// face 7, status 3) is never the local user unless a test says so. The shared picture cache is
// pointed at the same fake files.
class TableView : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Files.m_Documents["W:\\game\\Two\\TableConfig.xml"] = kTwoChairs;
        ASSERT_TRUE(m_Resource.LoadTableResource("Two", 2, 0, 0));
        CPlayerPictureCache::Shared().SetResourceFiles(&m_Files);
        m_View.SetupTable(0, 2, &m_Frame);
        m_View.SetFrameState(&m_State);
        m_State.dwLocalUserID = 99;
        m_State.wServerType = 1;
        m_Bob = TestUser(7, "bob");
        m_Bob.wFaceID = 7;
        m_Bob.cbUserStatus = 3;
        m_BobItem.SetUserRecord(&m_Bob);
    }
    void TearDown() override
    {
        // The picture cache is shared by the whole process, so it is cleared and detached here.
        // Otherwise a later test would find pictures, and files, left behind by this one.
        CPlayerPictureCache::Shared().Clear();
        CPlayerPictureCache::Shared().SetResourceFiles(nullptr);
        m_Resource.UnloadTableResource();
    }
    // Draw runs a whole draw on a recording canvas and returns each call it made as a string, in
    // order.
    std::vector<std::string> Draw(bool showUsers = true)
    {
        CRecordingCanvas canvas;
        m_View.DrawTableView(&canvas, &m_Resource, showUsers);
        return canvas.m_Calls;
    }

    CFakeTableFiles m_Files;
    CTableResource m_Resource{&m_Files};
    CFakeTableFrame m_Frame;
    tagTableFrameState m_State;
    CTableView m_View;
    tagRoomUserRecord m_Bob;
    CUserItem m_BobItem;
};

// Bob sits in chair 1, and bSitdownFocus is on but draws no frame because bob is not the local
// user.
TEST_F(TableView, DrawsEachPassInOrder)
{
    m_Frame.m_Option.bSitdownFocus = true;
    ASSERT_TRUE(m_View.SetChairUser(1, &m_BobItem, false));
    const std::string hand = "picture Hand.png at 65,30 part 0,0 100x80";
    const std::string name = "text 'bob' in 50,40,100,55 00FFFF format A012";
    // BackColor RGB(0,0,255) is recorded as FF0000, the parsed low-byte-red value. Chair frames
    // are 40 wide: chair 1's PlayIndex 2 gives part 80,0. Player frames are 2 wide, so bob's wait
    // frame 1 gives part 2,0.
    std::vector<std::string> expected = {
        "fill 0,0,100,80 FF0000",
        "picture Chair.png at 0,0 part 0,0 40x40", hand, name,       // pass 0
        "picture N.png at 10,10 part 0,0 100x80", hand, name,        // pass 1
        "picture Chair.png at 60,0 part 80,0 40x40", hand, name,     // pass 2
        "picture 7.png at 62,2 part 2,0 2x20", hand, name,           // pass 3: bob's wait frame 1
    };
    // The hand and bob's name are drawn once in each of the eight passes, passes 4 to 7 included,
    // even though nothing else is drawn in them.
    for (int pass = 4; pass < 8; ++pass) expected.insert(expected.end(), {hand, name});
    // The number shows table 0 as 1 and is drawn last, in a rect from X 25 to 75 and from Y 60
    // down to the cell's bottom at 80.
    expected.push_back("text '— 1 —' in 25,60,75,80 FFFFFF format 125");
    EXPECT_EQ(Draw(), expected);
    // Without users shown: the background, the chairs, the table, the number.
    EXPECT_EQ(Draw(false), (std::vector<std::string>{expected[0], expected[1], expected[4], expected[7],
                                                      expected.back()}));
}

// The hand is counted by its picture: eight draws means one per pass while bob is ready.
TEST_F(TableView, HandOnlyAtAnIdleTableForAReadyUser)
{
    m_View.SetChairUser(1, &m_BobItem, false);
    auto hands = [&] {
        CRecordingCanvas canvas;
        m_View.DrawTableView(&canvas, &m_Resource, true);
        return canvas.With("Hand.png").size();
    };
    EXPECT_EQ(hands(), 8u);
    m_BobItem.GetUserRecord()->cbUserStatus = 2;  // seated, not ready
    EXPECT_EQ(hands(), 0u);
    // With status 0x13 bob is still drawn as ready, so only the low bits of the status decide.
    m_BobItem.GetUserRecord()->cbUserStatus = 0x13;  // ready, whatever the high bits
    EXPECT_EQ(hands(), 8u);
    // At a playing table no hand is drawn.
    m_View.SetTablePlaying(true);
    EXPECT_EQ(hands(), 0u);
    // Playing: the playing table and bob's play frame.
    CRecordingCanvas canvas;
    m_View.DrawTableView(&canvas, &m_Resource, true);
    EXPECT_EQ(canvas.With("P.png").size(), 1u);
    // Play frame 9 at a frame width of 2 gives part 18,0.
    EXPECT_EQ(canvas.With("picture 7.png at 62,2 part 18,0 2x20").size(), 1u);
}

// nTableDisplay 0 to 6 picks the name text: the name, the nick, the level from the fake tier, the
// score, text400, text401, or an empty text. Each is drawn once per pass, eight times in all.
TEST_F(TableView, NameByTableDisplayAndTheLevelLine)
{
    CFakeRankTier level;
    m_Frame.m_pLevel = &level;
    m_BobItem.GetUserRecord()->lScore = 1234;
    std::snprintf(m_BobItem.GetUserRecord()->szText400, 32, "t400");
    std::snprintf(m_BobItem.GetUserRecord()->szText401, 32, "t401");
    m_View.SetChairUser(1, &m_BobItem, false);
    const char* names[] = {"bob", "bob_nick", "level1234/1", "1234", "t400", "t401", ""};
    for (int display = 0; display <= 6; ++display) {
        m_Frame.m_Option.nTableDisplay = display;
        CRecordingCanvas canvas;
        m_View.DrawTableView(&canvas, &m_Resource, true);
        EXPECT_EQ(canvas.With(std::string("text '") + names[display] + "' in 50,40,100,55").size(), 8u) << display;
        // The second line under the name, in the name's style; not twice the level.
        size_t second = canvas.With("text 'level1234/1' in 50,55,100,70 00FFFF format A012").size();
        EXPECT_EQ(second, display == 2 ? 0u : 8u) << display;
    }
    // No second line at a playing table.
    m_Frame.m_Option.nTableDisplay = 0;
    // At a playing table the line under the name is not drawn at all.
    m_View.SetTablePlaying(true);
    CRecordingCanvas canvas;
    m_View.DrawTableView(&canvas, &m_Resource, true);
    EXPECT_TRUE(canvas.With("in 50,55").empty());
}

TEST_F(TableView, LockWatchersAndTheFocusFrame)
{
    // Bob is added twice as a watcher of chair 0, so the watcher count is 2.
    m_View.SetTableLocked(true);
    m_View.SetChairUser(0, &m_BobItem, true);
    m_View.SetChairUser(0, &m_BobItem, true);
    std::vector<std::string> calls = Draw();
    // The lock picture comes third from last. The last call is the watcher count, drawn at the
    // right end of the number's row.
    EXPECT_EQ(calls[calls.size() - 3], "picture Lock.png at 40,20 part 0,0 100x80");
    EXPECT_EQ(calls.back(), "text '(2)' in 75,60,100,80 00E6FF format 125");

    // The logged-on user seated with SitdownFocus: a frame around the cell, last.
    m_State.dwLocalUserID = 7;
    m_View.SetChairUser(0, &m_BobItem, false);
    EXPECT_EQ(Draw().back(), "frame 0,0,100,80 51DBF9");
    m_Frame.m_Option.bSitdownFocus = false;
    EXPECT_NE(Draw().back(), "frame 0,0,100,80 51DBF9");
}

// Chair 8 and 0xFFFF are both refused. A refused call asks for no repaint and leaves both the
// chair and the watcher count as they were.
TEST_F(TableView, ChairsPastTheEighthAreRefused)
{
    EXPECT_FALSE(m_View.SetChairUser(8, &m_BobItem, false));
    EXPECT_FALSE(m_View.SetChairUser(0xFFFF, &m_BobItem, true));
    EXPECT_TRUE(m_Frame.m_Updates.empty());
    EXPECT_EQ(m_View.GetChairUser(8), nullptr);
    EXPECT_EQ(m_View.GetTableState()->wWatchCount, 0);
}

// Removing a watcher when there are none leaves the count at 0 rather than wrapping it to 0xFFFF.
TEST_F(TableView, WatchersNeverGoBelowNone)
{
    m_View.SetChairUser(0, nullptr, true);
    EXPECT_EQ(m_View.GetTableState()->wWatchCount, 0);
    m_View.SetChairUser(0, &m_BobItem, true);
    m_View.SetChairUser(0, nullptr, true);
    m_View.SetChairUser(0, nullptr, true);
    EXPECT_EQ(m_View.GetTableState()->wWatchCount, 0);
    EXPECT_EQ(m_View.GetChairUser(0), nullptr);
}

// However many watchers a server seats, the count stops at its top: one
// more does not wrap it to none, and one leaving takes one off.
TEST_F(TableView, TheWatcherCountStopsAtItsTop)
{
    // Starting from 0xFFFE, two more watchers stop the count at 0xFFFF, and removing one brings it
    // back to 0xFFFE.
    m_View.SetWatchCount(0xFFFE);
    m_View.SetChairUser(0, &m_BobItem, true);
    m_View.SetChairUser(0, &m_BobItem, true);
    EXPECT_EQ(m_View.GetTableState()->wWatchCount, 0xFFFF);
    m_View.SetChairUser(0, nullptr, true);
    EXPECT_EQ(m_View.GetTableState()->wWatchCount, 0xFFFE);
}

// A table of four chairs with chairs 1 and 3 taken has two free chairs, and the last free chair
// reported is 2. With all four taken the count is 0 and the chair is 0xFFFF.
TEST_F(TableView, FreeChairsCountTheTablesOwnChairs)
{
    CUserItem others[8];
    CTableView table;
    table.SetupTable(3, 4, nullptr);
    for (WORD chair : {WORD(1), WORD(3)}) table.SetChairUser(chair, &others[chair], false);
    WORD last = 0;
    EXPECT_EQ(table.GetFreeChairCount(&last), 2);
    EXPECT_EQ(last, 2);
    for (WORD chair : {WORD(0), WORD(2)}) table.SetChairUser(chair, &others[chair], false);
    EXPECT_EQ(table.GetFreeChairCount(&last), 0);
    EXPECT_EQ(last, 0xFFFF);
    // A server that says twelve chairs: the eight a table holds.
    CTableView big;
    // A table set up with 12 chairs counts only 8 free, and reports 7 as the last free chair.
    big.SetupTable(0, 12, nullptr);
    EXPECT_EQ(big.GetFreeChairCount(&last), 8);
    EXPECT_EQ(last, 7);
}

TEST_F(TableView, ChangesAskTheFrameToRepaint)
{
    m_View.SetChairUser(1, &m_BobItem, false);
    m_View.SetTableFocus(true);
    m_View.SetTableFocus(true);
    m_View.SetHoverChair(1);
    m_View.SetTablePlaying(true);
    m_View.SetTableLocked(true);
    m_View.SetTableLocked(true);
    m_View.SetWatchCount(5);
    // The eight calls produce five repaint requests for table 0, and three of them are marked
    // forced. The watcher count set directly is 5.
    EXPECT_EQ(m_Frame.m_Updates, (std::vector<std::string>{"0", "0 forced", "0 forced", "0 forced", "0"}));
    EXPECT_EQ(m_View.GetTableState()->wWatchCount, 5);
    EXPECT_EQ(m_View.GetHoverChair(), 1);
}

TEST_F(TableView, FramesPastTheirPicturesDrawNothing)
{
    m_View.SetChairUser(1, &m_BobItem, false);
    // Chair index 4 is past the last of the chair picture's four frames (0 to 3), so chair 0 is
    // not drawn. Wait frame 32 is likewise past the end of bob's picture, so bob is not drawn.
    m_Resource.m_nChairFrame[0] = 4;  // the chair picture holds four frames
    m_Resource.m_nPlayerWaitFrame[1] = 32;
    std::vector<std::string> calls = Draw();
    for (const std::string& call : calls) {
        EXPECT_EQ(call.find("Chair.png at 0,0"), std::string::npos);
        EXPECT_EQ(call.find("7.png"), std::string::npos);
    }
    // A layout without chair frames draws no chair at all.
    m_Resource.m_nChairFrameCount = 0;
    CRecordingCanvas canvas;
    m_View.DrawTableView(&canvas, &m_Resource, true);
    EXPECT_TRUE(canvas.With("Chair.png").empty());
}

// Bob's picture is chosen by his face id alone, as 7.png under res\Table\Player. The face variants
// 0, 2 and 255 all use that same file.
TEST_F(TableView, APlayerPictureIsOneFileWhateverItsVariant)
{
    m_View.SetChairUser(1, &m_BobItem, false);
    auto drawVariants = [&] {
        size_t drawn = 0;
        for (BYTE variant : {BYTE(0), BYTE(2), BYTE(255)}) {
            m_BobItem.GetUserRecord()->cbFaceVariant = variant;
            CRecordingCanvas canvas;
            m_View.DrawTableView(&canvas, &m_Resource, true);
            drawn += canvas.With("picture 7.png").size();
        }
        return drawn;
    };
    // A missing file is looked for once, whichever variant asks.
    m_Files.m_Missing = {"7.png"};
    m_Files.m_Opened.clear();
    EXPECT_EQ(drawVariants(), 0u);
    EXPECT_EQ(m_Files.m_Opened, (std::vector<std::string>{"W:\\game\\res\\Table\\Player\\7.png"}));
    // A file found is decoded once and drawn for every variant.
    CPlayerPictureCache::Shared().Clear();
    m_Files.m_Missing.clear();
    m_Files.m_Opened.clear();
    // Once the file is found, it is opened once, holds one cache entry, and is drawn once for each
    // of the three variants.
    EXPECT_EQ(drawVariants(), 3u);
    EXPECT_EQ(m_Files.m_Opened.size(), 1u);
    EXPECT_EQ(CPlayerPictureCache::Shared().GetPictureCount(), 1);
}

// The cache keeps at most kMaxPictures pictures and lets the least recently used go. After faces 0
// to bound+19, faces 0 to 19 are gone and their pictures are freed.
TEST(PlayerPictureCache, KeepsTheLastUsedPicturesUpToItsBoundAndEachMissOnce)
{
    CFakeTableFiles files;
    CPlayerPictureCache cache;
    cache.SetResourceFiles(&files);
    const int bound = CPlayerPictureCache::kMaxPictures;
    for (int face = 0; face < bound + 20; ++face) ASSERT_NE(cache.GetPicture(WORD(face)), nullptr) << face;
    EXPECT_EQ(cache.GetPictureCount(), bound);
    EXPECT_EQ(files.m_nHeld, bound);  // those let go are freed
    // The first twenty went, the last used stayed.
    files.m_Opened.clear();
    // Faces 20 to bound+19 are exactly the bound entries still held, so asking for them opens no
    // file. Face 0 must then be opened again.
    for (int face = bound + 19; face >= 20; --face) cache.GetPicture(WORD(face));
    EXPECT_TRUE(files.m_Opened.empty());
    ASSERT_NE(cache.GetPicture(0), nullptr);
    EXPECT_EQ(files.m_Opened.size(), 1u);

    // Missing files: each looked for once, however often it is asked for.
    cache.Clear();
    EXPECT_EQ(files.m_nHeld, 0);
    // 1000 missing faces asked for three times each open 1000 files in all, so a miss is
    // remembered, yet misses are not counted as pictures.
    for (int face = 0; face < 1000; ++face) files.m_Missing.insert(std::to_string(face) + ".png");
    files.m_Opened.clear();
    for (int round = 0; round < 3; ++round)
        for (int face = 0; face < 1000; ++face) EXPECT_EQ(cache.GetPicture(WORD(face)), nullptr);
    EXPECT_EQ(files.m_Opened.size(), 1000u);
    EXPECT_EQ(cache.GetPictureCount(), 0);
}

TEST(TableViewStyle, NameStylesToTextFormats)
{
    struct Case {
        UINT style, format;
    } cases[] = {
        {0x00, 0xA012}, {0x04, 0xA010}, {0x02, 0xA011}, {0x06, 0xA010}, {0x10, 0xA012},
        {0x20, 0xA016}, {0x40, 0xA01A}, {0x30, 0xA012}, {0x24, 0xA014}, {0x62, 0xA015},
    };
    // From the table: 0x04 overrides 0x02, since 0x06 gives the same 0xA010 as 0x04. 0x20 alone
    // gives 0xA016, but 0x30 gives the same 0xA012 as no style at all.
    for (const Case& c : cases) EXPECT_EQ(CTableView::NameFormat(c.style), c.format) << std::hex << c.style;
}

}  // namespace
