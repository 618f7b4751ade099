#include "FakeFileSystem.h"
#include "TreeRemover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records the pacing points and progress reports of a walk.
class CRecordingObserver : public IRemovalObserver {
public:
    void BeforeFile() override { events.push_back("pace"); }
    void EntryDone(unsigned done, unsigned count) override
    {
        events.push_back(std::to_string(done) + "/" + std::to_string(count));
    }
    std::vector<std::string> events;
};

// An install with files, a nested folder, a read-only file, links to a
// folder and to a file outside it, and neighbours the walk must not touch.
class TreeRemoval : public ::testing::Test {
protected:
    TreeRemoval()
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
    void Remove(CTreeRemover& remover)
    {
        remover.RemoveEntries(remover.TopEntries(), m_observer);
        remover.RemoveInstallFolder();
    }
    void ExpectNeighboursKept()
    {
        for (const char* path : {"C:\\Games", "C:\\Games\\trgame2\\save.dat", "C:\\Keep\\letter.txt",
                                 "C:\\Keep\\photo.jpg"})
            EXPECT_TRUE(m_drive.Exists(path)) << path;
    }

    CFakeFileSystem m_drive;
    CRecordingObserver m_observer;
};

TEST_F(TreeRemoval, EmptiesAndRemovesTheInstallFolderOnly)
{
    CTreeRemover remover(m_drive, "C:\\Games\\trgame\\");
    Remove(remover);
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame"));
    ExpectNeighboursKept();
    // The read-only file lost its attribute before its deletion.
    const auto& calls = m_drive.Calls();
    auto writable = std::find(calls.begin(), calls.end(), "writable C:\\Games\\trgame\\res\\room\\fixed.ini");
    auto deleted = std::find(calls.begin(), calls.end(), "delete C:\\Games\\trgame\\res\\room\\fixed.ini");
    EXPECT_TRUE(writable != calls.end() && writable < deleted);
}

TEST_F(TreeRemoval, RemovesLinksAndNeverWhatTheyLeadTo)
{
    m_drive.AddLink("C:\\Games\\trgame\\res\\keep", "C:\\Keep", true);
    m_drive.AddLink("C:\\Games\\trgame\\letter.lnk", "C:\\Keep\\letter.txt", false);
    m_drive.AddLink("C:\\Games\\trgame\\top", "C:\\Keep", true);
    CTreeRemover remover(m_drive, "C:\\Games\\trgame");
    Remove(remover);
    ExpectNeighboursKept();
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame"));
    for (const std::string& call : m_drive.Calls()) EXPECT_EQ(call.find("C:\\Keep"), std::string::npos) << call;
}

TEST_F(TreeRemoval, LeavesNamesThatClimbOutOfTheFolder)
{
    // A listing that names the parent, the folder itself, or a way out.
    for (const char* name : {"..", ".", "..\\trgame2", "res\\..\\..\\trgame2\\save.dat", "x/../../../Keep"})
        m_drive.AddListedName("C:\\Games\\trgame", tagFolderEntry{name, std::string(name).find("save") == std::string::npos});
    m_drive.AddListedName("C:\\Games\\trgame\\res", tagFolderEntry{"..\\..\\..\\Keep", true});
    CTreeRemover remover(m_drive, "C:\\Games\\trgame");
    Remove(remover);
    ExpectNeighboursKept();
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame\\res"));
}

TEST_F(TreeRemoval, AFileInUseStaysWithTheFoldersThatHoldIt)
{
    m_drive.AddLockedFile("C:\\Games\\trgame\\res\\room\\busy.dll");
    CTreeRemover remover(m_drive, "C:\\Games\\trgame");
    Remove(remover);
    EXPECT_TRUE(m_drive.Exists("C:\\Games\\trgame\\res\\room\\busy.dll"));
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame\\res\\room\\b.png"));
    EXPECT_FALSE(m_drive.Exists("C:\\Games\\trgame\\gamehub.exe"));
    EXPECT_FALSE(remover.DeleteTree("C:\\Games\\trgame\\res"));
}

TEST_F(TreeRemoval, PacesBeforeEachTopFileAndReportsEachTopEntry)
{
    CTreeRemover remover(m_drive, "C:\\Games\\trgame");
    Remove(remover);
    // Top entries in listing order: gamehub.exe, res, uninstall.exe.
    const std::vector<std::string> expected = {"pace", "1/3", "2/3", "pace", "3/3"};
    EXPECT_EQ(m_observer.events, expected);
}

TEST_F(TreeRemoval, AnUnusableFolderGuardsEverything)
{
    m_drive.AddFile("C:\\root.txt");
    for (const char* folder : {"C:\\", "", "Games\\trgame", "C:\\Games\\*"}) {
        CTreeRemover remover(m_drive, folder);
        Remove(remover);
        EXPECT_FALSE(remover.DeleteTree("C:\\Keep")) << folder;
    }
    EXPECT_TRUE(m_drive.Exists("C:\\root.txt"));
    ExpectNeighboursKept();
    EXPECT_TRUE(m_drive.Exists("C:\\Games\\trgame\\gamehub.exe"));
}

}  // namespace
