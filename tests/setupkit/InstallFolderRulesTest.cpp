#include "InstallFolderRules.h"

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
        if (m_Locked.count(path) || !FolderExists(path.substr(0, std::max<size_t>(path.rfind('\\'), 3))))
            return false;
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
