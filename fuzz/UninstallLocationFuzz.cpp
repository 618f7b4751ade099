// Arbitrary bytes as the uninstall entry's "InstallLocation", read the way
// the uninstaller reads the value. A normalised path is stable, lies within
// itself and its drive, and ends with a backslash only at the root. On a
// drive where every path exists and holds our install, the folder rules
// either refuse or give a folder that is normalised, fits MAX_PATH with one
// trailing backslash and neither is nor holds a protected folder; the batch
// file's text for it has its 17 lines.
#include "FuzzTarget.h"
#include "UninstallBatch.h"
#include "UninstallFolderRules.h"
#include "WindowsPath.h"

namespace {

const char* const kProtected[] = {"C:\\Windows", "C:\\Users\\player", "D:\\Data\\Temp"};

class CEverythingExists : public IInstallFolderFacts {
public:
    std::string ResolvedPath(const std::string& path) override { return NormaliseFullPath(path); }
    bool IsFolder(const std::string&) override { return true; }
    bool IsLink(const std::string& path) override { return path.find("link") != std::string::npos; }
    bool IsFile(const std::string&) override { return true; }
    std::vector<std::string> ProtectedFolders() override { return {std::begin(kProtected), std::end(kProtected)}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text = RegistryValueText(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(text.find('\0') == std::string::npos);
    std::string normalised = NormaliseFullPath(text);
    if (!normalised.empty()) {
        FUZZ_CHECK(NormaliseFullPath(normalised) == normalised);
        FUZZ_CHECK(IsPathWithin(normalised, normalised));
        FUZZ_CHECK(IsPathWithin(normalised, normalised.substr(0, 3)));
        FUZZ_CHECK(!EndsWithBackslash(normalised) || IsDriveRoot(normalised));
    }
    CEverythingExists facts;
    tagUninstallFolder choice =
        ChooseUninstallFolder({RegistryTextState::Text, text}, "C:\\Program Files\\trgame\\uninstall.exe", facts);
    if (choice.refusal != FolderRefusal::None) {
        FUZZ_CHECK(choice.folder.empty());
        return 0;
    }
    std::string folder = choice.folder.substr(0, choice.folder.size() - 1);
    FUZZ_CHECK(EndsWithBackslash(choice.folder) && choice.folder.size() <= kMaxInstallFolder);
    FUZZ_CHECK(NormaliseFullPath(folder) == folder && !IsDriveRoot(folder));
    for (const char* guarded : kProtected) FUZZ_CHECK(!IsPathWithin(guarded, folder));
    std::string batch = UninstallBatchText(choice.folder);
    size_t lines = 0;
    for (size_t at = 0; (at = batch.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    FUZZ_CHECK(lines == 17);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    return {
        "C:\\Program Files\\trgame\\",
        std::string("D:\\Games\\trgame\0junk", 20),
        "c:/users/player/../Player/Desktop",
        "E:\\\x81\x5C\\trgame",
        "C:\\Windows\\..\\trgame\\.\\",
        "\\\\server\\share\\trgame",
        "D:\\100% fun\\trgame",
    };
}
