#include "FakeFileSystem.h"
#include "TreeRemover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Records the pacing points, progress reports and listings of a walk, and
// runs what the test wants done when a folder has been listed.
class CRecordingObserver : public IRemovalObserver {
public:
    void BeforeFile() override { events.push_back("pace"); }
    void EntryDone(unsigned done, unsigned count) override
    {
        events.push_back(std::to_string(done) + "/" + std::to_string(count));
    }
    void Listed(const std::string& relative) override
    {
        listed.push_back(relative);
        if (onListed) onListed(relative);
    }
    std::vector<std::string> events, listed;
    std::function<void(const std::string&)> onListed;
};

// An install with files, a nested folder, a read-only file, and neighbours
// the walk must not touch.
class TreeRemoval : public ::testing::Test {
protected:
    TreeRemoval() { Plant(); }
    void Plant()
    {
        for (const char* folder : {"C:\\Games", "C:\\Games\\trgame", "C:\\Games\\trgame\\res",
                                   "C:\\Games\\trgame\\res\\room", "C:\\Games\\trgame2", "C:\\Keep"})
            m_drive.AddFolder(folder);
        for (const char* file : {"C:\\Games\\trgame\\gamehub.exe", "C:\\Games\\trgame\\uninstall.exe",
                                 "C:\\Games\\trgame\\res\\a.png", "C:\\Games\\trgame\\res\\room\\b.png",
                                 "C:\\Games\\trgame2\\save.dat", "C:\\Keep\\letter.txt", "C:\\Keep\\photo.jpg"})
            m_drive.AddFile(file);
        m_drive.AddFile("C:\\Games\\trgame\\res\\room\\fixed.ini", true);
    }
    // The whole removal as the worker runs it; whether it finished.
    bool Remove(const std::string& folder = "C:\\Games\\trgame\\")
    {
        CTreeRemover remover(m_drive, folder);
        if (!remover.Open()) return false;
        remover.RemoveEntries(m_observer);
        remover.RemoveInstallFolder();
        return remover.Finished();
    }
    void ExpectNeighboursKept()
    {
        for (const char* path : {"C:\\Games", "C:\\Games\\trgame2\\save.dat", "C:\\Keep\\letter.txt",
                                 "C:\\Keep\\photo.jpg"})
            EXPECT_TRUE(m_drive.Exists(path)) << path;
        for (const std::string& call : m_drive.Calls()) {
            if (call.rfind("hold ", 0) != 0) {
                EXPECT_EQ(call.find("C:\\Keep"), std::string::npos) << call;
            }
        }
    }

    CFakeFileSystem m_drive;
    CRecordingObserver m_observer;
};

TEST_F(TreeRemoval, EmptiesAndRemovesTheInstallFolderOnly)
{
    EXPECT_TRUE(Remove());
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame"));
    ExpectNeighboursKept();
    // The read-only file lost its attribute before its deletion.
    const auto& calls = m_drive.Calls();
    auto writable = std::find(calls.begin(), calls.end(), "writable C:\\Games\\trgame\\res\\room\\fixed.ini");
    auto deleted = std::find(calls.begin(), calls.end(), "delete C:\\Games\\trgame\\res\\room\\fixed.ini");
    EXPECT_TRUE(writable != calls.end() && writable < deleted);
    EXPECT_EQ(m_observer.listed, (std::vector<std::string>{"", "res", "res\\room"}));
}

TEST_F(TreeRemoval, RemovesLinksAndNeverWhatTheyLeadTo)
{
    m_drive.AddLink("C:\\Games\\trgame\\res\\keep", "C:\\Keep", true);
    m_drive.AddLink("C:\\Games\\trgame\\letter.lnk", "C:\\Keep\\letter.txt", false);
    m_drive.AddLink("C:\\Games\\trgame\\top", "C:\\Keep", true);
    EXPECT_TRUE(Remove());
    ExpectNeighboursKept();
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame"));
}

TEST_F(TreeRemoval, LeavesNamesThatAreNoSingleEntryAndSaysSo)
{
    // A listing that names the parent, the folder itself, or a way out.
    for (const char* name : {"..", ".", "..\\trgame2", "res\\..\\..\\trgame2\\save.dat", "x/../../../Keep", "a:b"})
        m_drive.AddListedName("C:\\Games\\trgame", tagFolderEntry{name, std::string(name).find("save") == std::string::npos});
    m_drive.AddListedName("C:\\Games\\trgame\\res", tagFolderEntry{"..\\..\\..\\Keep", true});
    EXPECT_FALSE(Remove());
    ExpectNeighboursKept();
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame\\res"));
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame\\gamehub.exe"));
}

// "..." and " " are folders of their own when reached by their listed names;
// a file system that opens such a name as the folder itself (as a path
// made again from text does) must not send the walk round for ever.
TEST_F(TreeRemoval, FoldersNamedByDotsAndBlanksAreRemovedAndNoneIsEnteredTwice)
{
    for (const char* file : {"C:\\Games\\trgame\\...\\inside.txt", "C:\\Games\\trgame\\ \\blank.txt",
                             "C:\\Games\\trgame\\res\\. .\\deep\\x.txt"})
        m_drive.AddFile(file);
    EXPECT_TRUE(Remove());
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame"));
    ExpectNeighboursKept();

    m_drive = CFakeFileSystem();
    Plant();
    m_drive.AddFile("C:\\Games\\trgame\\res\\a.png");
    m_drive.AddAlias("C:\\Games\\trgame\\res", "...");
    m_drive.AddAlias("C:\\Games\\trgame", " ");
    EXPECT_FALSE(Remove());
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame\\res\\a.png"));
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame\\gamehub.exe"));
    ExpectNeighboursKept();
}

// A sub-folder swapped for a link between the listing of its folder and the
// walk into it is not entered, whether the handle shows the link (Windows)
// or follows it and only its id gives it away (Wine). A folder the walk
// holds cannot be swapped at all.
TEST_F(TreeRemoval, AFolderSwappedForALinkAfterTheListingIsNotEntered)
{
    for (bool handlesHideLinks : {false, true}) {
        SCOPED_TRACE(handlesHideLinks ? "the handle follows the link" : "the handle shows the link");
        m_drive = CFakeFileSystem();
        for (const char* folder : {"C:\\Games\\trgame\\res\\sub", "C:\\Games\\trgame2", "C:\\Keep"})
            m_drive.AddFolder(folder);
        for (const char* file : {"C:\\Games\\trgame\\gamehub.exe", "C:\\Games\\trgame\\res\\sub\\a.png",
                                 "C:\\Games\\trgame2\\save.dat", "C:\\Keep\\letter.txt", "C:\\Keep\\photo.jpg"})
            m_drive.AddFile(file);
        m_drive.m_bHandlesHideLinks = handlesHideLinks;
        m_observer = CRecordingObserver();
        std::vector<bool> swaps;
        m_observer.onListed = [&](const std::string& relative) {
            if (relative == "res") swaps.push_back(m_drive.SwapForLink("C:\\Games\\trgame\\res\\sub", "C:\\Keep"));
            if (relative == "") swaps.push_back(m_drive.SwapForLink("C:\\Games\\trgame", "C:\\Keep"));
        };
        Remove();
        EXPECT_EQ(swaps, (std::vector<bool>{false, true}));  // the held install folder could not be swapped
        ExpectNeighboursKept();
        EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame\\gamehub.exe"));
    }
}

TEST_F(TreeRemoval, TheWalkStopsAtItsDepthAndSaysSo)
{
    std::string deep = "C:\\Games\\trgame\\deep";
    for (unsigned level = 0; level < CTreeRemover::kMaxDepth + 5; ++level) deep += "\\d";
    m_drive.AddFile(deep + "\\bottom.txt");
    EXPECT_FALSE(Remove());
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame\\gamehub.exe"));
    EXPECT_TRUE(m_drive.Exists(deep + "\\bottom.txt"));
    ExpectNeighboursKept();
}

TEST_F(TreeRemoval, AFileInUseStaysWithTheFoldersThatHoldIt)
{
    m_drive.AddLockedFile("C:\\Games\\trgame\\res\\room\\busy.dll");
    EXPECT_TRUE(Remove());  // walked to its end: only the file in use stays
    EXPECT_TRUE(m_drive.Exists("C:\\Games\\trgame\\res\\room\\busy.dll"));
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame\\res\\room\\b.png"));
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame\\gamehub.exe"));
}

TEST_F(TreeRemoval, PacesBeforeEachTopFileAndReportsEachTopEntry)
{
    Remove();
    // Top entries in listing order: gamehub.exe, res, uninstall.exe.
    const std::vector<std::string> expected = {"pace", "1/3", "2/3", "pace", "3/3"};
    EXPECT_EQ(m_observer.events, expected);
}

TEST_F(TreeRemoval, AnUnusableFolderOrOneReachedThroughALinkRemovesNothing)
{
    m_drive.AddFile("C:\\root.txt");
    m_drive.AddLink("C:\\Linked", "C:\\Games", true);
    m_drive.AddLink("C:\\Games\\trgame\\res\\jump", "C:\\Keep", true);
    for (const char* folder : {"C:\\", "", "Games\\trgame", "C:\\Games\\*", "C:\\Linked\\trgame",
                               "C:\\Games\\trgame\\res\\jump", "C:\\Nowhere", "C:\\Games\\trgame\\gamehub.exe"}) {
        CTreeRemover remover(m_drive, folder);
        EXPECT_FALSE(remover.Open()) << folder;
        EXPECT_TRUE(remover.TopEntries().empty()) << folder;
    }
    EXPECT_TRUE(m_drive.Exists("C:\\root.txt"));
    ExpectNeighboursKept();
    EXPECT_TRUE(m_drive.Exists("C:\\Games\\trgame\\gamehub.exe"));
}

}  // namespace
