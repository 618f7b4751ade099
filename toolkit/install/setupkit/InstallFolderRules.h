#pragma once
// The installer's rules for the folder typed into its folder box: a drive
// letter or a drive root gets the folder "trgame", an existing folder that
// holds files and is not already ours gets "trgame" below it, and every
// missing level is made. Only a full path ("X:\...") is taken, and the rules
// see it in its normal form (WindowsPath.h: "." and ".." resolved, one kind
// of separator, no trailing dots or blanks on a name), which is also the
// only form written: "C:\Projects\trgame\..\" names C:\Projects, and is
// judged as that folder. The final folder must leave room for the names
// below it (at most 259 characters). Portable: the disk is reached through
// IInstallFolderFacts.

#include <string>
#include <vector>

class IInstallFolderFacts {
public:
    virtual ~IInstallFolderFacts() = default;
    // Paths end without a backslash, except a drive root ("C:\").
    virtual bool FolderExists(const std::string& path) = 0;
    virtual bool FolderIsEmpty(const std::string& path) = 0;
    virtual bool MakeFolder(const std::string& path) = 0;
};

// String ids of the refusals.
constexpr unsigned kRefuseCannotCreate = 155;
constexpr unsigned kRefuseEmptyFolder = 166;
constexpr std::size_t kMaxInstallFolder = 259;

struct tagFolderChoice {
    unsigned refusal = 0;     // 0 when accepted, else the string id to show
    std::string folder;       // the accepted folder, normalised, with its trailing backslash
    std::vector<std::string> unmade;  // levels that could not be made (logged with 152)
};

tagFolderChoice ChooseInstallFolder(const std::string& typed, IInstallFolderFacts& facts);

// Makes every missing level of `folder` from the drive down; the path must be
// 3 to 260 characters. Levels that cannot be made are appended to `unmade`.
bool CreateFolderPath(const std::string& folder, IInstallFolderFacts& facts, std::vector<std::string>& unmade);

