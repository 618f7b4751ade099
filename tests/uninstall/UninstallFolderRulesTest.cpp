/*
 * Checks ChooseUninstallFolder on a fake drive. It takes a folder from the registry's install
 * location, or from the uninstaller's own path when there is no location, and it names a refusal
 * when the folder is not acceptable. Refused cases must also come with an empty folder.
 * RegistryValueText, which turns the bytes read from the registry into text, is checked at the
 * end.
 */
#include "FakeFileSystem.h"
#include "UninstallFolderRules.h"

#include <gtest/gtest.h>

namespace {

// This is the uninstaller's path. Its folder is the planted install, which is used as the fallback
// when the entry gives no folder.
const char kProgram[] = "C:\\Program Files\\trgame\\uninstall.exe";

// A machine with an install in C:\Program Files\trgame and the shell's
// folders that must never be emptied.
class UninstallFolderRules : public ::testing::Test {
protected:
    UninstallFolderRules()
    {
        for (const char* folder : {"C:\\Windows", "C:\\Windows\\System32", "C:\\Program Files", "C:\\Users",
                                   "C:\\Users\\player", "C:\\Users\\player\\Desktop", "C:\\Users\\player\\Documents",
                                   "C:\\Users\\player\\AppData", "C:\\Users\\player\\AppData\\Local\\Temp",
                                   "D:\\Games", "D:\\Data"})
            m_drive.AddFolder(folder);
        PlantInstall("C:\\Program Files\\trgame");
        // C:\Users and D:\Games are left unprotected. This way the first can be refused only for
        // holding a protected folder, and the second can be accepted.
        m_drive.SetProtected({"C:\\Windows", "C:\\Windows\\System32", "C:\\Program Files", "C:\\Users\\player",
                              "C:\\Users\\player\\Desktop", "C:\\Users\\player\\Documents",
                              "C:\\Users\\player\\AppData", "C:\\Users\\player\\AppData\\Local\\Temp"});
    }
    void PlantInstall(const std::string& folder)
    {
        m_drive.AddFolder(folder);
        m_drive.AddFile(folder + "\\gamehub.exe");
        m_drive.AddFile(folder + "\\uninstall.exe");
    }
    // Passes the location as text read from the registry, with kProgram as the uninstaller unless
    // another is given.
    tagUninstallFolder Choose(const std::string& location, const std::string& program = kProgram)
    {
        return ChooseUninstallFolder({RegistryTextState::Text, location}, program, m_drive);
    }

    CFakeFileSystem m_drive;
};

TEST_F(UninstallFolderRules, TakesTheEntrysFolderWithOneTrailingBackslash)
{
    // These are four spellings: with and without a trailing backslash, in lower case with forward
    // slashes, and with a doubled backslash. Each gives the same folder, ending in exactly one
    // backslash.
    for (const char* location : {"C:\\Program Files\\trgame\\", "C:\\Program Files\\trgame",
                                 "c:/program files/trgame/", "C:\\Program Files\\trgame\\\\"}) {
        tagUninstallFolder choice = Choose(location);
        EXPECT_EQ(choice.refusal, FolderRefusal::None) << location;
        // The case is the one given; the file system ignores it.
        EXPECT_TRUE(SamePath(choice.folder, "C:\\Program Files\\trgame\\")) << location << choice.folder;
    }
}

TEST_F(UninstallFolderRules, WithoutAnEntryTakesTheProgramsOwnFolder)
{
    // A missing entry and an entry with empty text both fall back to the folder of kProgram.
    for (RegistryTextState state : {RegistryTextState::Missing, RegistryTextState::Text}) {
        tagUninstallFolder choice = ChooseUninstallFolder({state, ""}, kProgram, m_drive);
        EXPECT_EQ(choice.refusal, FolderRefusal::None);
        EXPECT_EQ(choice.folder, "C:\\Program Files\\trgame\\");
    }
    // Run from a drive root, with our install beside it, it refuses.
    PlantInstall("D:\\");
    EXPECT_EQ(ChooseUninstallFolder({}, "D:\\uninstall.exe", m_drive).refusal, FolderRefusal::DriveRoot);
}

TEST_F(UninstallFolderRules, RefusesFoldersThatAreNotOursToEmpty)
{
    // Each refused folder holds the lobby and the uninstaller, so that only
    // the rule under test can refuse it.
    for (const char* folder : {"C:\\Windows", "C:\\Windows\\System32", "C:\\Program Files", "C:\\Users\\player",
                               "C:\\Users\\player\\Desktop", "C:\\Users", "D:\\Games"})
        PlantInstall(folder);
    // D:\Linked leads to a real install, so only the link itself can cause a refusal. C:\Program
    // Files\Jump puts a link in the middle of a path whose end is a real install.
    PlantInstall("D:\\Real");
    m_drive.AddLink("D:\\Linked", "D:\\Real", true);
    PlantInstall("D:\\Real\\trgame");
    m_drive.AddLink("C:\\Program Files\\Jump", "D:\\Real", true);
    // D:\Data holds the lobby but no uninstaller, and the table expects NotOurInstall for it.
    m_drive.AddFile("D:\\Data\\gamehub.exe");
    // The short name makes C:\PROGRA~1 reach the protected C:\Program Files, and the table expects
    // it refused as protected.
    m_drive.AddShortName("C:\\PROGRA~1", "C:\\Program Files");
    // "trgame\.." resolves to C:\Program Files and is refused as protected. "C:\Users" holds the
    // protected C:\Users\player. "D:" has no path after the drive, so it is not a full path. A
    // path naming a file gives NoFolder.
    const struct {
        tagInstallLocation location;
        FolderRefusal refusal;
    } cases[] = {
        {{RegistryTextState::Unreadable, ""}, FolderRefusal::Unreadable},
        {{RegistryTextState::Text, "C:\\"}, FolderRefusal::DriveRoot},
        {{RegistryTextState::Text, "D:"}, FolderRefusal::NotFullPath},
        {{RegistryTextState::Text, "C:\\Windows\\"}, FolderRefusal::ProtectedFolder},
        {{RegistryTextState::Text, "c:\\windows\\system32"}, FolderRefusal::ProtectedFolder},
        {{RegistryTextState::Text, "C:\\Program Files\\trgame\\.."}, FolderRefusal::ProtectedFolder},
        {{RegistryTextState::Text, "C:\\PROGRA~1"}, FolderRefusal::ProtectedFolder},
        {{RegistryTextState::Text, "C:\\Users\\player\\"}, FolderRefusal::ProtectedFolder},
        {{RegistryTextState::Text, "C:\\Users\\player\\Desktop"}, FolderRefusal::ProtectedFolder},
        {{RegistryTextState::Text, "C:\\Users"}, FolderRefusal::HoldsProtected},
        {{RegistryTextState::Text, "D:\\Linked"}, FolderRefusal::Link},
        {{RegistryTextState::Text, "D:\\Linked\\trgame"}, FolderRefusal::Link},
        {{RegistryTextState::Text, "C:\\Program Files\\Jump\\trgame\\"}, FolderRefusal::Link},
        {{RegistryTextState::Text, "D:\\Data"}, FolderRefusal::NotOurInstall},
        {{RegistryTextState::Text, "D:\\Nowhere"}, FolderRefusal::NoFolder},
        {{RegistryTextState::Text, "D:\\Games\\gamehub.exe"}, FolderRefusal::NoFolder},
        {{RegistryTextState::Text, "trgame"}, FolderRefusal::NotFullPath},
        {{RegistryTextState::Text, "\\\\server\\share\\trgame"}, FolderRefusal::NotFullPath},
    };
    // Each case must give its own refusal and leave the folder empty.
    for (const auto& c : cases) {
        tagUninstallFolder choice = ChooseUninstallFolder(c.location, kProgram, m_drive);
        EXPECT_EQ(choice.refusal, c.refusal) << c.location.text;
        EXPECT_EQ(choice.folder, "") << c.location.text;
    }
    // D:\Games itself, holding our install and no protected folder, is fine.
    EXPECT_EQ(Choose("D:\\Games").folder, "D:\\Games\\");
}

TEST_F(UninstallFolderRules, RefusesAFolderTooLongForItsTrailingBackslash)
{
    // "D:\" and names up to 258 characters leave room for the backslash.
    std::string fits = "D:\\" + std::string(255, 'a');
    // fits is 3 + 255 = 258 characters, or 259 with its backslash, and it is taken. over is 259
    // characters, or 260 with its backslash, and it is refused as TooLong.
    std::string over = fits + 'b';
    PlantInstall(fits);
    PlantInstall(over);
    EXPECT_EQ(Choose(fits).folder, fits + '\\');
    EXPECT_EQ(Choose(over).refusal, FolderRefusal::TooLong);
}

// terminated is 16 bytes long and includes the zero after "C:\trgame\". The text ends at that
// zero, and a length of 0 gives empty text.
TEST(RegistryValueText, StopsAtTheZeroOrTheEndOfWhatWasRead)
{
    const char terminated[] = "C:\\trgame\\\0junk";
    EXPECT_EQ(RegistryValueText(terminated, sizeof(terminated)), "C:\\trgame\\");
    // Written without its terminating zero: the bytes read, no further.
    const char unterminated[] = {'C', ':', '\\', 'x'};
    EXPECT_EQ(RegistryValueText(unterminated, sizeof(unterminated)), "C:\\x");
    EXPECT_EQ(RegistryValueText(terminated, 0), "");
}

}  // namespace
