/*
 * Builds an update-server release from a staged install folder. Make sends each top-level file
 * except verinfo.ini and update.dat, and each .lua file in script/, through AddFile. AddFile
 * renames the file with ServerName, hashes it with MD5, records a tagReleaseItem and copies it
 * out. res/ is packed into one ZIP package. Once every item is collected, the item list is
 * rendered as verify.xml by VersionList and as update.dat by UpdateList, and verinfo.ini records
 * the package digest. Make clears m_Items and m_Skipped on each call, and m_strError carries the
 * message of the step that made it return false.
 */
#include "ReleaseBuilder.h"
#include "MD5Checksum.h"
#include "UpdateNames.h"
#include "ZipWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes. It is false when the file cannot be opened or the stream hits a
// hard error; reaching end of file is not a failure.
bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Lists the regular files directly in folder, sorted by path so items come out in the same order
// on every run. A missing folder or a listing error ends the loop with whatever was gathered, so a
// missing script/ simply yields nothing.
std::vector<fs::path> SortedFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code failure;
    for (fs::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure))
        if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Inserts "_version" before the first dot, so "gamehub.exe" with version "7" gives
// "gamehub_7.exe". The suffixed name is used only when it is plain and MakeLocalName maps it back
// to localName. Otherwise the name itself is kept if it already maps to itself; if not, "" marks
// it as skipped.
std::string CReleaseBuilder::ServerName(const std::string& localName, const std::string& version)
{
    if (!IsPlainUpdateName(localName)) return "";
    std::size_t dot = localName.find('.');
    if (dot != std::string::npos) {
        std::string suffixed = localName.substr(0, dot) + "_" + version + localName.substr(dot);
        if (IsPlainUpdateName(suffixed) && MakeLocalName(suffixed) == localName) return suffixed;
    }
    return MakeLocalName(localName) == localName ? localName : "";
}

// Truncates and writes in one go. The stream state checked after close covers open, write and
// flush failures alike.
bool CReleaseBuilder::Write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) m_strError = "cannot write " + path;
    return bool(out);
}

bool CReleaseBuilder::AddFile(const std::string& bytesPath, const std::string& localName, const std::string& outFolder,
                              const std::string& version)
{
    // An empty server name is not an error: the file is listed in m_Skipped and the build goes on.
    std::string serverName = ServerName(localName, version);
    if (serverName.empty()) {
        m_Skipped.push_back(localName);
        return true;
    }
    std::string bytes;
    if (!ReadFile(bytesPath, bytes)) {
        m_strError = "cannot read " + bytesPath;
        return false;
    }
    // The item is recorded before its copy is written, so a failed write still leaves it in
    // m_Items.
    m_Items.push_back({serverName, localName, CMD5Checksum::GetMD5(bytes.data(), bytes.size()), bytes.size()});
    return Write(outFolder + "/" + serverName, bytes);
}

bool CReleaseBuilder::Make(const std::string& stagedFolder, const std::string& outFolder, const std::string& version)
{
    m_Items.clear();
    m_Skipped.clear();
    std::error_code failure;
    // create_directories sets no error when outFolder already exists.
    fs::create_directories(outFolder, failure);
    if (failure || !fs::is_directory(stagedFolder)) {
        m_strError = failure ? "cannot create " + outFolder : stagedFolder + " is not a folder";
        return false;
    }
    // verinfo.ini and update.dat are generated further down, so staged copies of them are not
    // shipped as items.
    for (const fs::path& file : SortedFiles(stagedFolder))
        if (file.filename() != "verinfo.ini" && file.filename() != "update.dat" &&
            !AddFile(file.string(), file.filename().string(), outFolder, version))
            return false;
    for (const fs::path& file : SortedFiles(fs::path(stagedFolder) / "script"))
        if (file.extension() == ".lua" && !AddFile(file.string(), file.filename().string(), outFolder, version))
            return false;

    // verinfo.ini gets a "res=" line only when a res/ folder was packed.
    std::string verinfo = "[Version]\r\n";
    fs::path res = fs::path(stagedFolder) / "res";
    if (fs::is_directory(res)) {
        std::vector<tagZipEntrySource> entries;
        std::string package;
        if (!CZipWriter::ReadFolder(res.string(), entries, m_strError) || !CZipWriter::Build(entries, package)) {
            if (m_strError.empty()) m_strError = "cannot pack " + res.string();
            return false;
        }
        // The package's local name is "res.zip", so with version 7 it is written out as res_7.zip.
        tagReleaseItem item{ServerName("res.zip", version), "res.zip", CMD5Checksum::GetMD5(package.data(), package.size()),
                            package.size()};
        m_Items.push_back(item);
        verinfo += "res=" + item.digest + "\r\n";
        if (!Write(outFolder + "/" + item.serverName, package)) return false;
    }
    // The lists are written last so they cover every item, including the package. The && chain
    // stops at the first failed write.
    return Write(outFolder + "/verify.xml", VersionList(m_Items)) && Write(outFolder + "/update.dat", UpdateList(m_Items)) &&
           Write(outFolder + "/verinfo.ini", verinfo);
}

// One <item> element per item, in m_Items order, with CRLF line ends. Attribute values are
// inserted as they are.
std::string CReleaseBuilder::VersionList(const std::vector<tagReleaseItem>& items)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<manifest>\r\n<gameplaza>\r\n";
    for (const tagReleaseItem& item : items)
        xml += "<item key=\"" + item.digest + "\" name=\"" + item.serverName + "\" size=\"" + std::to_string(item.size) +
               "\"/>\r\n";
    return xml + "</gameplaza>\r\n</manifest>\r\n";
}

// One CRLF-ended line per item: server name, MD5 text and byte size, separated by commas, for
// example "gamehub_7.exe,<digest>,1024".
std::string CReleaseBuilder::UpdateList(const std::vector<tagReleaseItem>& items)
{
    std::string list;
    for (const tagReleaseItem& item : items)
        list += item.serverName + "," + item.digest + "," + std::to_string(item.size) + "\r\n";
    return list;
}
