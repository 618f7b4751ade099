// A room's table files: each read once, a layout read again from what is kept.
#include "FakeTableFiles.h"
#include "KeptTableFiles.h"
#include "TableResource.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// What a loaded layout says, pictures by the file they came from.
std::string Summary(const CTableResource& r)
{
    std::ostringstream out;
    out << r.m_wWidth << "x" << r.m_wHeight << " " << r.m_crBackColor << " " << r.m_ptTable.x << "," << r.m_ptTable.y
        << " " << r.m_nTableLayer << " " << r.m_rcTableNumber.left << " " << r.m_crTableNumber << " "
        << r.m_nChairFrameCount << " " << r.m_nPlayerCount << " " << r.m_crName << " " << r.m_ptLock.x << ","
        << r.m_ptLock.y;
    for (int i = 0; i < kTableChairs; ++i)
        out << " [" << r.m_ptChair[i].x << "," << r.m_ptChair[i].y << " " << r.m_nChairFrame[i] << " "
            << r.m_nChairLayer[i] << " " << r.m_ptPlayer[i].x << "," << r.m_ptPlayer[i].y << " "
            << r.m_nPlayerWaitLayer[i] << " " << r.m_nPlayerWaitFrame[i] << " " << r.m_nPlayerPlayFrame[i] << " "
            << r.m_rcHot[i].left << "," << r.m_rcHot[i].bottom << " " << r.m_rcName[i].right << " "
            << r.m_uNameStyle[i] << " " << r.m_ptHand[i].x << "," << r.m_ptHand[i].y << "]";
    for (const tagTablePicture* p :
         {&r.m_ImageNormal, &r.m_ImagePlaying, &r.m_ImageChair, &r.m_ImageHand, &r.m_ImageLock})
        out << " " << CFakeTableFiles::PathOf(*p) << " " << p->nWidth << "x" << p->nHeight;
    return out.str();
}

std::vector<std::string> Names(const std::vector<std::string>& paths)
{
    std::vector<std::string> names;
    for (const std::string& path : paths) names.push_back(path.substr(path.find_last_of('\\') + 1));
    return names;
}

TEST(KeptTableFiles, ALayoutReadAgainOpensNoFileAndReadsTheSame)
{
    CFakeTableFiles disk;
    {
        CKeptTableFiles kept(&disk);
        kept.KeepFor("Sample");
        CTableResource first(&kept), again(&kept);
        ASSERT_TRUE(first.LoadTableResource("Sample", 4, 0, 0));
        const std::vector<std::string> opened = disk.m_Opened;
        ASSERT_TRUE(again.LoadTableResource("Sample", 4, 0, 0));
        EXPECT_EQ(disk.m_Opened, opened);
        EXPECT_EQ(Summary(again), Summary(first));
        EXPECT_EQ(disk.m_nHeld, 5);
        // The resources let their copies go; the store keeps the pictures.
        first.UnloadTableResource();
        again.UnloadTableResource();
        EXPECT_EQ(disk.m_nHeld, 5);
        ASSERT_TRUE(again.LoadTableResource("Sample", 4, 0, 0));
        EXPECT_EQ(disk.m_Opened, opened);
        again.UnloadTableResource();
    }
    EXPECT_EQ(disk.m_nHeld, 0);
}

TEST(KeptTableFiles, EachFileOfTheFolderIsReadOnceWhicheverLayoutAsks)
{
    CFakeTableFiles disk;
    CKeptTableFiles kept(&disk);
    CTableResource resource(&kept);
    kept.KeepFor("dezi");
    // Chairs per table choose the layout; flag 0x8000 the chair picture.
    struct Load {
        WORD chairs;
        DWORD flags;
        bool loads;
    } loads[] = {{2, 0, true}, {3, 0, true}, {2, 0, true}, {5, 0, false}, {3, 0x8000, true}, {3, 0, true}};
    for (const Load& load : loads)
        EXPECT_EQ(resource.LoadTableResource("dezi", load.chairs, load.flags, 0), load.loads) << load.chairs;
    EXPECT_EQ(Names(disk.m_Opened), (std::vector<std::string>{"TableConfig2.xml", "TableNormal.png",
                                                               "TablePlaying.png", "Chair.png", "Hand.png", "Lock.png",
                                                               "TableConfig3.xml", "ChairEx.png"}));
    EXPECT_EQ(resource.m_nPlayerCount, 3);

    // A file that could not be read is not looked for again.
    resource.UnloadTableResource();
    kept.KeepFor("Sample");
    EXPECT_EQ(disk.m_nHeld, 0);  // another folder: the first one's pictures went
    disk.m_Missing = {"Lock.png"};
    disk.m_Opened.clear();
    EXPECT_FALSE(resource.LoadTableResource("Sample", 4, 0, 0));
    const size_t opened = disk.m_Opened.size();
    disk.m_Missing.clear();
    EXPECT_FALSE(resource.LoadTableResource("Sample", 4, 0, 0));
    EXPECT_EQ(disk.m_Opened.size(), opened);
    // The same folder asked for again keeps what it has.
    kept.KeepFor("Sample");
    EXPECT_FALSE(resource.LoadTableResource("Sample", 4, 0, 0));
    EXPECT_EQ(disk.m_Opened.size(), opened);
}

}  // namespace
