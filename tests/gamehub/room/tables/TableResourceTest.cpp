// A game's table layout, read from its layout file and pictures.
#include "FakeTableFiles.h"
#include "TableResource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The resource reads its layout and pictures through CFakeTableFiles. m_nHeld counts the pictures
// currently held and m_Opened lists the files opened, which lets each test check both what was
// read and what was released.
class TableResource : public ::testing::Test {
protected:
    // m_Opened is cleared before each load, so front() is the first file that this load opened.
    // Several tests load more than once on the same resource, which means each load must stand on
    // its own.
    bool Load(const char* folder, WORD chairs = 4, DWORD flags = 0)
    {
        m_Files.m_Opened.clear();
        return m_Resource.LoadTableResource(folder, chairs, flags, 0);
    }
    // Every test ends by unloading, including tests whose loads failed, and no picture may still
    // be held afterwards.
    void TearDown() override
    {
        m_Resource.UnloadTableResource();
        EXPECT_EQ(m_Files.m_nHeld, 0);
    }

    CFakeTableFiles m_Files;
    // Members are built in declaration order and destroyed in reverse, so m_Files exists before
    // m_Resource takes its address and outlives it.
    CTableResource m_Resource{&m_Files};
};

// Values come from the Sample layout. The chair picture is taken from the shared res\Table folder,
// while the table, hand and lock pictures come from the game's own folder.
TEST_F(TableResource, ReadsTheSampleLayout)
{
    ASSERT_TRUE(Load("Sample"));
    const CTableResource& r = m_Resource;
    EXPECT_EQ(r.m_wWidth, 180);
    EXPECT_EQ(r.m_wHeight, 150);
    EXPECT_EQ(r.m_crBackColor, 0x446622u);
    EXPECT_EQ(r.m_ptTable.x, 40);
    EXPECT_EQ(r.m_nTableLayer, 1);
    EXPECT_EQ(CFakeTableFiles::PathOf(r.m_ImageNormal), "W:\\game\\Sample\\TableNormal.png");
    EXPECT_EQ(CFakeTableFiles::PathOf(r.m_ImagePlaying), "W:\\game\\Sample\\TablePlaying.png");
    EXPECT_EQ(r.m_rcTableNumber.left, 65);
    EXPECT_EQ(r.m_rcTableNumber.right, 115);
    EXPECT_EQ(r.m_rcTableNumber.bottom, 148);
    EXPECT_EQ(r.m_crTableNumber, 0xFFFFFFu);
    EXPECT_EQ(CFakeTableFiles::PathOf(r.m_ImageChair), "W:\\game\\res\\Table\\Chair.png");
    EXPECT_EQ(r.m_nChairFrameCount, 4);
    EXPECT_EQ(r.m_ptChair[3].x, 30);
    EXPECT_EQ(r.m_nChairFrame[2], 2);
    EXPECT_EQ(r.m_nChairLayer[1], 1);
    EXPECT_EQ(r.m_ptPlayer[1].x, 11);
    EXPECT_EQ(r.m_nPlayerWaitLayer[1], 2);
    EXPECT_EQ(r.m_nPlayerWaitFrame[3], 3);
    EXPECT_EQ(r.m_nPlayerPlayFrame[3], 11);
    EXPECT_EQ(r.m_nPlayerCount, 4);
    EXPECT_EQ(r.m_rcHot[1].left, 20);
    EXPECT_EQ(r.m_rcHot[1].bottom, 38);
    EXPECT_EQ(r.m_rcName[3].right, 150);
    EXPECT_EQ(r.m_uNameStyle[3], 36u);
    EXPECT_EQ(r.m_crName, 0x00FFFFu);
    EXPECT_EQ(r.m_ptHand[2].y, 15);
    EXPECT_EQ(CFakeTableFiles::PathOf(r.m_ImageHand), "W:\\game\\Sample\\Hand.png");
    EXPECT_EQ(CFakeTableFiles::PathOf(r.m_ImageLock), "W:\\game\\Sample\\Lock.png");
    EXPECT_EQ(r.m_ptLock.x, 82);
    EXPECT_EQ(r.m_ptLock.y, 65);
    // Five pictures are held: the normal table, the playing table, the chair, the hand and the
    // lock.
    EXPECT_EQ(m_Files.m_nHeld, 5);
    // The layout file is the first file a load opens.
    EXPECT_EQ(m_Files.m_Opened.front(), "W:\\game\\Sample\\TableConfig.xml");
}

// After unloading, every value read is back to zero, every picture is null and IsLoaded reports
// false. A later failed load therefore cannot show stale values.
TEST_F(TableResource, UnloadingFreesEveryPictureAndZeroesEveryValue)
{
    ASSERT_TRUE(Load("Sample"));
    m_Resource.UnloadTableResource();
    EXPECT_EQ(m_Files.m_nHeld, 0);
    EXPECT_FALSE(m_Resource.IsLoaded());
    EXPECT_EQ(m_Resource.m_crBackColor, 0u);
    EXPECT_EQ(m_Resource.m_rcHot[1].bottom, 0);
    EXPECT_EQ(m_Resource.m_nChairFrameCount, 0);
    EXPECT_TRUE(m_Resource.m_ImageLock.IsNull());
}

// Elements are searched in a fixed order. In "ChairFirst" the Chair element comes before
// TableNumber and so is skipped, yet the load still succeeds and the later number and hot rects
// are read.
TEST_F(TableResource, ElementsAreFoundInTheirOrder)
{
    // A Chair before TableNumber is not found: no chair frames, still loaded.
    ASSERT_TRUE(Load("ChairFirst"));
    EXPECT_EQ(m_Resource.m_nChairFrameCount, 0);
    EXPECT_TRUE(m_Resource.m_ImageChair.IsNull());
    EXPECT_EQ(m_Resource.m_rcTableNumber.left, 65);
    EXPECT_EQ(m_Resource.m_rcHot[3].left, 60);
    // Without TableNumber the Chair after Table is found.
    ASSERT_TRUE(Load("NoNumber"));
    EXPECT_EQ(m_Resource.m_nChairFrameCount, 4);
    EXPECT_EQ(m_Resource.m_rcTableNumber.right, 0);
    // Without Player the later elements are still read.
    ASSERT_TRUE(Load("NoPlayer"));
    EXPECT_EQ(m_Resource.m_nPlayerCount, 0);
    EXPECT_EQ(m_Resource.m_ptPlayer[1].x, 0);
    EXPECT_EQ(m_Resource.m_rcHot[2].left, 40);
    EXPECT_EQ(m_Resource.m_rcName[2].left, 60);
    EXPECT_EQ(m_Resource.m_ptHand[3].x, 37);
    EXPECT_EQ(m_Resource.m_ptLock.x, 82);
    // Without Chair: nothing to draw chairs from, no failure.
    ASSERT_TRUE(Load("NoChair"));
    EXPECT_EQ(m_Resource.m_nChairFrameCount, 0);
}

// The chair-indexed lists take only as many entries as the player count allows, and never more
// than eight. In "NoPlayers" nothing past chair 0 is read, although m_nPlayerCount comes from the
// Player element.
TEST_F(TableResource, PlayerCountBoundsEveryChairListToEight)
{
    ASSERT_TRUE(Load("NoPlayers"));
    EXPECT_EQ(m_Resource.m_ptChair[1].x, 0);
    EXPECT_EQ(m_Resource.m_rcHot[1].left, 0);
    EXPECT_EQ(m_Resource.m_nPlayerCount, 4);  // the Player element's own count

    // In "TwoOfFour", entries 0 and 1 are read and entry 2 stays zero, for the chair, name and
    // hand lists alike.
    ASSERT_TRUE(Load("TwoOfFour"));
    EXPECT_EQ(m_Resource.m_ptChair[1].x, 10);
    EXPECT_EQ(m_Resource.m_ptChair[2].x, 0);
    EXPECT_EQ(m_Resource.m_rcName[1].left, 30);
    EXPECT_EQ(m_Resource.m_rcName[2].left, 0);
    EXPECT_EQ(m_Resource.m_ptHand[2].x, 0);

    // A count of 9 is kept as given, but the lists stop at index 7: chair 7 at x 70 and hot rect 7
    // at left 140 are the last entries read.
    ASSERT_TRUE(Load("NineChairs"));
    EXPECT_EQ(m_Resource.m_ptChair[7].x, 70);
    EXPECT_EQ(m_Resource.m_rcHot[7].left, 140);
    EXPECT_EQ(m_Resource.m_nPlayerCount, 9);
}

// A layout whose width is zero fails to load, and the failure leaves nothing held and IsLoaded
// false.
TEST_F(TableResource, ACellOfNoWidthCannotBeLaidOut)
{
    EXPECT_FALSE(Load("ZeroWidth"));
    EXPECT_FALSE(m_Resource.IsLoaded());
    EXPECT_EQ(m_Files.m_nHeld, 0);
}

TEST_F(TableResource, AMissingPictureFailsTheWholeLoad)
{
    // Whichever picture is missing, the whole load fails and is rolled back. Nothing is held, and
    // values already read, such as the width and the chair positions, are back to zero.
    for (const char* picture : {"Hand.png", "Lock.png", "TablePlaying.png", "Chair.png"}) {
        m_Files.m_Missing = {picture};
        EXPECT_FALSE(Load("Sample")) << picture;
        EXPECT_EQ(m_Files.m_nHeld, 0) << picture;
        EXPECT_EQ(m_Resource.m_wWidth, 0) << picture;
        EXPECT_EQ(m_Resource.m_ptChair[1].x, 0) << picture;
    }
    m_Files.m_Missing.clear();
    // A folder with no layout file fails as well.
    EXPECT_FALSE(Load("Absent"));
}

// In the "Colours" layout, each colour that is not an exact RGB text reads as 0.
TEST_F(TableResource, ColoursOfOtherTextsAreBlack)
{
    ASSERT_TRUE(Load("Colours"));
    EXPECT_EQ(m_Resource.m_crBackColor, 0u);   // "rgb(1,2,3)"
    EXPECT_EQ(m_Resource.m_crTableNumber, 0u); // "RGB(300,0,0)"
    EXPECT_EQ(m_Resource.m_crName, 0u);        // absent
    struct Case {
        const char* text;
        DWORD colour;
    } cases[] = {{"RGB(1,2,3)", 0x030201}, {"RGB(255,255,255)", 0xFFFFFF}, {"RGB(1,2)", 0}, {"RGB(1,2,3)x", 0},
                 {"", 0}, {"RGB(-1,0,0)", 0}, {"RGB( 9, 8, 7)", 0x070809}, {"#FF0000", 0}};
    // Only an exact "RGB(r,g,b)" with each part from 0 to 255 parses, and r lands in the low byte:
    // "RGB(1,2,3)" gives 0x030201. Spaces after the commas are accepted. Lower case, a missing
    // part, trailing text, a negative part, an empty text and a hex form all give 0.
    for (const Case& c : cases) EXPECT_EQ(CTableResource::ParseColour(c.text), c.colour) << c.text;
}

TEST_F(TableResource, DeziChoosesItsFileByChairs)
{
    // For the dezi game the file is TableConfig<chairs>.xml, for 2 to 4 chairs. Each file's last
    // chair sits at x 10 × (chairs - 1); for 3 chairs, chair 2 is at x 20.
    for (WORD chairs : {WORD(2), WORD(3), WORD(4)}) {
        ASSERT_TRUE(Load("dezi", chairs)) << chairs;
        EXPECT_EQ(m_Files.m_Opened.front(), "W:\\game\\dezi\\TableConfig" + std::to_string(chairs) + ".xml");
        EXPECT_EQ(m_Resource.m_ptChair[chairs - 1].x, 10 * (chairs - 1));
    }
    // Any other chair count fails before a single file is opened, and "DEZI" is matched as dezi
    // whatever its case.
    for (WORD chairs : {WORD(0), WORD(1), WORD(5), WORD(8)}) {
        EXPECT_FALSE(Load("DEZI", chairs)) << chairs;
        EXPECT_TRUE(m_Files.m_Opened.empty()) << chairs;  // no file opened
    }
    std::string file;
    EXPECT_TRUE(CTableResource::ChooseLayoutFile("Dezi", 3, file));
    EXPECT_EQ(file, "TableConfig3.xml");
    // Other games use TableConfig.xml whatever the chair count is.
    EXPECT_TRUE(CTableResource::ChooseLayoutFile("DemoCards", 7, file));
    EXPECT_EQ(file, "TableConfig.xml");
}

// kTableFlagChairEx switches the chair picture to ChairEx.png. A flags value of 0x7FFF still takes
// Chair.png.
TEST_F(TableResource, FlagChairExTakesTheOtherChairPicture)
{
    ASSERT_TRUE(Load("Sample", 4, kTableFlagChairEx));
    EXPECT_EQ(CFakeTableFiles::PathOf(m_Resource.m_ImageChair), "W:\\game\\res\\Table\\ChairEx.png");
    ASSERT_TRUE(Load("Sample", 4, 0x7FFF));
    EXPECT_EQ(CFakeTableFiles::PathOf(m_Resource.m_ImageChair), "W:\\game\\res\\Table\\Chair.png");
}

// A picture name in the layout that climbs out of its folder, names a drive or is empty fails the
// whole load.
TEST_F(TableResource, NamesFromTheFileStayPlainFileNames)
{
    const std::string path = "W:\\game\\Odd\\TableConfig.xml";
    const char* layouts[] = {
        "<Taloria><TableConfig Width='9' Height='9'><Table Normal='..\\..\\x.png' Playing='p.png'/></TableConfig></Taloria>",
        "<Taloria><TableConfig Width='9' Height='9'><Chair Pic='C:\\Chair.png' Count='2'/></TableConfig></Taloria>",
        "<Taloria><TableConfig Width='9' Height='9'><Table Normal='' Playing='p.png'/></TableConfig></Taloria>",
    };
    for (const char* layout : layouts) {
        m_Files.m_Documents[path] = layout;
        EXPECT_FALSE(Load("Odd")) << layout;
    }
    // A layout that gives only the size loads. A folder of ".." or "" is refused.
    m_Files.m_Documents[path] = "<Taloria><TableConfig Width='9' Height='9'/></Taloria>";
    EXPECT_TRUE(Load("Odd"));
    EXPECT_FALSE(Load("..", 4));
    EXPECT_FALSE(Load("", 4));
}

}  // namespace
