/*
 * Installs the downloaded items one after another, choosing a rule per item: the updater's own
 * file, a Lua script, a zip package or any other file. Progress runs through CUpdateWork. The
 * constructor sets the total from the listed sizes, and Run adds each item's size once it is done.
 * A package instead swaps its listed size for its unpacked sizes and counts bytes as they are
 * written. A stop request ends the loop between items and, inside a package, fails the item being
 * written.
 */
#include "InstallWork.h"

#include "UpdateNames.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // Each byte goes through tolower on unsigned char, so only single-byte case differences match:
    // "A.LUA" equals "a.lua".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The extension from the last ".", "" when there is none.
std::string Extension(const std::string& name)
{
    // "a.tar.zip" gives ".zip", and "readme" gives "".
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot);
}

std::vector<std::string> Names(const std::vector<tagInstallItem>& items)
{
    std::vector<std::string> names;
    for (const tagInstallItem& item : items) names.push_back(item.localName);
    return names;
}

// The package's items land through the updater's files; what they write is
// counted as progress, and a stop fails the item being written (its target
// stays as it was).
class CCountingFiles : public IZipFileSystem {
public:
    using Count = std::function<bool(std::size_t)>;

    CCountingFiles(IInstallFiles& files, Count count) : m_Files(files), m_Count(std::move(count)) {}
    std::string CurrentFolder() override { return m_Files.CurrentFolder(); }
    bool MakeFolder(const std::string& path) override { return m_Files.MakeFolder(path); }
    std::unique_ptr<IZipOutputFile> CreateOutput(const std::string& target, DWORD attributes) override
    {
        std::unique_ptr<IZipOutputFile> output = m_Files.CreateOutput(target, attributes);
        if (output == nullptr) return nullptr;
        return std::make_unique<COutput>(std::move(output), m_Count);
    }

private:
    class COutput : public IZipOutputFile {
    public:
        COutput(std::unique_ptr<IZipOutputFile> inner, const Count& count) : m_pInner(std::move(inner)), m_Count(count) {}
        // The count runs first; when it returns false, nothing more is written and the item's
        // Write fails.
        bool Write(const void* data, std::size_t size) override { return m_Count(size) && m_pInner->Write(data, size); }
        bool Commit(const tagZipFileTimes& times) override { return m_pInner->Commit(times); }

    private:
        std::unique_ptr<IZipOutputFile> m_pInner;
        const Count& m_Count;
    };

    IInstallFiles& m_Files;
    Count m_Count;
};

}  // namespace

CInstallWork::CInstallWork(std::string programFolder, std::string ownName, std::vector<tagInstallItem> items)
    : CUpdateWork(Names(items)), m_strProgramFolder(std::move(programFolder)), m_strOwnName(std::move(ownName)),
      m_Items(std::move(items))
{
    std::uint64_t total = 0;
    for (const tagInstallItem& item : m_Items) total += item.size;
    SetTotal(total);
}

void CInstallWork::Run(IInstallFiles& files, const Log& log)
{
    for (std::size_t i = 0; i < m_Items.size() && !StopRequested(); ++i) {
        const tagInstallItem& item = m_Items[i];
        SetCurrent(i);
        std::string extension = Extension(item.serverName);
        // The own-name check uses the local name, while the other rules go by the server name's
        // extension.
        if (SameIgnoringCase(item.localName, m_strOwnName)) {
            // Staged under the own name plus "_", not over the installed copy.
            if (!files.Move(item.source, m_strProgramFolder + m_strOwnName + "_"))
                log("cannot move in " + m_strOwnName + "_");
        } else if (SameIgnoringCase(extension, ".lua")) {
            if (!files.Move(item.source, m_strProgramFolder + "script\\" + item.localName))
                log("cannot move in script\\" + item.localName);
        } else if (SameIgnoringCase(extension, ".zip")) {
            InstallPackage(files, log, item);
            // Skips AddDone because the package's bytes were already added while unpacking.
            continue;  // counted as it is written
        } else {
            InstallPlain(files, log, item.source, m_strProgramFolder + item.localName);
        }
        AddDone(item.size);
    }
}

void CInstallWork::InstallPlain(IInstallFiles& files, const Log& log, const std::string& source,
                                const std::string& target)
{
    std::string backup = target + ".bak";
    // A run cut off after moving the old file aside left only its .bak.
    if (!files.Exists(target) && files.Exists(backup)) files.Move(backup, target);
    // When the target is free, the plain move is enough and the .bak path is never used.
    if (files.Move(source, target)) return;
    // Clears any old backup before the target takes that name.
    files.Delete(backup);
    if (!files.Move(target, backup)) {
        log("cannot replace " + target);
        return;
    }
    if (!files.Move(source, target)) {
        // Puts the old file back under its own name.
        files.Move(backup, target);
        log("cannot move in " + target);
        return;
    }
    files.Delete(backup);  // a file still in use stays behind under this name
    // The backup path is logged whether or not the delete worked.
    log(backup);
}

void CInstallWork::InstallPackage(IInstallFiles& files, const Log& log, const tagInstallItem& item)
{
    const std::string key = PackageFolderName(item.localName);
    const std::string targetFolder = m_strProgramFolder + key;
    // Each written block adds to progress; returning false once a stop is requested makes the
    // current Write fail.
    CCountingFiles counted(files, [this](std::size_t bytes) {
        AddDone(bytes);
        return !StopRequested();
    });
    // A missing source skips OpenPackage and is logged like a package that does not open.
    HZIPPACKAGE zip = files.Exists(item.source) ? files.OpenPackage(item.source, counted) : nullptr;
    if (zip == nullptr) {
        log("package does not open: " + item.source);
        return;
    }
    CZipPackage::SetWriteLimit(zip, kPackageWriteLimit);
    bool whole = true;
    tagZipItem count{};
    // Index -1 describes the package as a whole; its index field then serves as the item count for
    // both loops.
    CZipPackage::GetItem(zip, -1, count);
    // The progress counts what is unpacked, not the package's own bytes.
    std::uint64_t unpacked = 0;
    for (int i = 0; i < count.index; ++i) {
        tagZipItem entry{};
        // Items that cannot be read, or that report no size, add nothing.
        if (CZipPackage::GetItem(zip, i, entry) == kZipOk && entry.uncompressedSize > 0)
            unpacked += std::uint64_t(entry.uncompressedSize);
    }
    ReplaceInTotal(item.size, unpacked);
    for (int i = 0; i < count.index; ++i) {
        tagZipItem entry{};
        DWORD code = CZipPackage::GetItem(zip, i, entry);
        // Extracts into the folder named by the package's key, under the entry's own name.
        if (code == kZipOk) code = CZipPackage::ExtractItem(zip, i, (targetFolder + "\\" + entry.name).c_str());
        if (code != kZipOk) {
            char number[16];
            // For example, code 0x200 is logged as "#0x200" after the item's name.
            std::snprintf(number, sizeof(number), "#0x%X", unsigned(code));
            log("package item not installed: " + std::string(entry.name) + number);
            whole = false;
        }
        // Checked after every item, so a stop leaves the remaining items unextracted and the
        // package unrecorded.
        if (StopRequested()) {
            whole = false;
            break;
        }
    }
    CZipPackage::Close(zip);
    if (!whole || item.digest.empty()) log("package " + key + " not recorded in verinfo.ini");
    else if (!files.WriteIni(m_strProgramFolder + "verinfo.ini", "Version", key, item.digest))
        log("cannot write verinfo.ini");
    // Once the package has opened, its archive is deleted whatever the outcome.
    files.Delete(item.source);
}
