#include "InstallFolderRules.h"
#include "WindowsPath.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// A folder that holds files, so long that "trgame\" below it is too long.
const std::string kLongFull = "D:\\" + std::string(250, 'f');

// Folders as a set of paths; a folder holds files when it is in `full`.
class CFakeFolders : public IInstallFolderFacts {
public:
    bool FolderExists(const std::string& path) override { return m_Folders.count(path) != 0; }
    bool FolderIsEmpty(const std::string& path) override { return m_Full.count(path) == 0; }
    bool MakeFolder(const std::string& path) override
    {
        std::string parent = FolderOfPath(path);
        if (parent.size() > 3) parent.pop_back();
        if (m_Locked.count(path) || !FolderExists(parent)) return false;
        m_Folders.insert(path);
        m_Made.push_back(path);
        return true;
    }
    std::set<std::string> m_Folders{"C:\\", "D:\\", "C:\\Program Files", "D:\\Games", "D:\\Empty",
                                    "D:\\Games\\trgame", kLongFull};
    std::set<std::string> m_Full{"D:\\Games", "C:\\Program Files", kLongFull};
    std::set<std::string> m_Locked;
    std::vector<std::string> m_Made;
};

TEST(InstallFolderRules, AcceptedFoldersAndWhereTheyLead)
{
    const struct {
        const char* typed;
        const char* folder;
        std::vector<std::string> made;
    } cases[] = {
        {"D", "D:\\trgame\\", {"D:\\trgame"}},
        {"D:", "D:\\trgame\\", {"D:\\trgame"}},
        {"D:\\", "D:\\trgame\\", {"D:\\trgame"}},
        // Holds files and is not ours: the folder goes below it.
        {"D:\\Games", "D:\\Games\\trgame\\", {}},
        {"C:\\Program Files\\", "C:\\Program Files\\trgame\\", {"C:\\Program Files\\trgame"}},
        {"D:\\Empty", "D:\\Empty\\", {}},
        // Already ours, by name (case matters).
        {"D:\\Games\\trgame\\", "D:\\Games\\trgame\\", {}},
        {"D:\\New\\Deep\\Place", "D:\\New\\Deep\\Place\\", {"D:\\New", "D:\\New\\Deep", "D:\\New\\Deep\\Place"}},
        // The normal form is judged and taken: "." and ".." resolved, one
        // kind of separator, no trailing dots or blanks on a name.
        {"D:\\Games\\trgame\\..\\", "D:\\Games\\trgame\\", {}},
        {"D:\\Games\\trgame\\..", "D:\\Games\\trgame\\", {}},
        {"C:\\Program Files\\trgame\\..\\", "C:\\Program Files\\trgame\\", {"C:\\Program Files\\trgame"}},
        {"D:\\Empty\\trgame\\.\\", "D:\\Empty\\trgame\\", {"D:\\Empty\\trgame"}},
        {"D:\\Empty\\.\\", "D:\\Empty\\", {}},
        {"D:\\Empty\\x\\..\\", "D:\\Empty\\", {}},
        {"D:/Empty/", "D:\\Empty\\", {}},
        {"d:/Games\\trgame//", "D:\\Games\\trgame\\", {}},
        {"D:\\Empty. . \\", "D:\\Empty\\", {}},
        {"D:\\Empty\\ \\", "D:\\Empty\\", {}},
        {"D:\\Games\\trgame.\\", "D:\\Games\\trgame\\", {}},
        {"D:\\..\\..\\", "D:\\trgame\\", {"D:\\trgame"}},
        {"D:\\Games\\..\\trgame\\..\\Empty", "D:\\Empty\\", {}},
        {"D:\\New\\trgame\\..\\Deep", "D:\\New\\Deep\\", {"D:\\New", "D:\\New\\Deep"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CFakeFolders folders;
        tagFolderChoice choice = ChooseInstallFolder(c.typed, folders);
        EXPECT_EQ(choice.refusal, 0u);
        EXPECT_EQ(choice.folder, c.folder);
        EXPECT_EQ(folders.m_Made, c.made);
    }
}

// "D:\Games\Saves\trgame\..\" names D:\Games\Saves, which holds files and is
// not ours; trgame cannot be made below it (a file of that name is there),
// so it is refused, although the typed text holds "trgame\".
TEST(InstallFolderRules, WhereTrgameCannotBeMadeTheFolderIsRefused)
{
    CFakeFolders folders;
    folders.m_Locked.insert("D:\\Games\\Saves\\trgame");
    folders.m_Folders.insert("D:\\Games\\Saves");
    folders.m_Full.insert("D:\\Games\\Saves");
    tagFolderChoice choice = ChooseInstallFolder("D:\\Games\\Saves\\trgame\\..\\", folders);
    EXPECT_EQ(choice.refusal, kRefuseCannotCreate);
    EXPECT_TRUE(choice.folder.empty());
}

// A GBK name whose trail byte has a backslash's value is one level.
TEST(InstallFolderRules, LevelsEndWhereACharacterStarts)
{
    CFakeFolders folders;
    const std::string typed = "D:\\\x81\x5C\\trgame";
    tagFolderChoice choice = ChooseInstallFolder(typed, folders);
    EXPECT_EQ(choice.refusal, 0u);
    EXPECT_EQ(folders.m_Made, (std::vector<std::string>{"D:\\\x81\x5C", typed}));
}

TEST(InstallFolderRules, Refusals)
{
    const struct {
        std::string typed;
        unsigned refusal;
    } cases[] = {
        {"", kRefuseEmptyFolder},
        // Not full paths: relative, rootless, a drive without its backslash.
        {"Games", kRefuseCannotCreate},
        {"Games\\trgame", kRefuseCannotCreate},
        {"\\Games", kRefuseCannotCreate},
        {"D:Games", kRefuseCannotCreate},
        {"..\\..\\x", kRefuseCannotCreate},
        {"\\\\server\\share\\trgame", kRefuseCannotCreate},
        {"\\\\?\\D:\\trgame", kRefuseCannotCreate},
        {"D:\\Games\\tr*", kRefuseCannotCreate},
        {"D:\\Games::$INDEX_ALLOCATION", kRefuseCannotCreate},
        {"1", kRefuseCannotCreate},
        // The final folder would pass 259 characters.
        {"D:\\" + std::string(256, 'a'), kRefuseCannotCreate},
        {kLongFull, kRefuseCannotCreate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CFakeFolders folders;
        tagFolderChoice choice = ChooseInstallFolder(c.typed, folders);
        EXPECT_EQ(choice.refusal, c.refusal);
        EXPECT_TRUE(choice.folder.empty());
        EXPECT_TRUE(folders.m_Made.empty());
    }
}

TEST(InstallFolderRules, ALongestFolderIsTakenAndALevelThatCannotBeMadeIsReported)
{
    CFakeFolders folders;
    std::string longest = "D:\\" + std::string(255, 'c');  // 259 with its backslash
    EXPECT_EQ(ChooseInstallFolder(longest, folders).folder, longest + "\\");

    folders.m_Locked.insert("D:\\Locked");
    tagFolderChoice choice = ChooseInstallFolder("D:\\Locked\\Inner", folders);
    EXPECT_EQ(choice.refusal, kRefuseCannotCreate);
    EXPECT_EQ(choice.unmade, std::vector<std::string>{"D:\\Locked"});
}

}  // namespace
