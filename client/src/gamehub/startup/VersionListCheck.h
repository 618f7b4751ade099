#pragma once
// The start-up check's comparison of the version list with the installed
// files, and the update list ("update.dat") it makes of the stale ones.
//
// The list comes over plain HTTP or UDP, so every item is checked before its
// name reaches a path or the update list: its line must be one the updater
// reads (CUpdateList::ReadLine: a plain update name, an MD5 text, a positive
// decimal size), and the installed name it stands for a plain name too. Any
// other item is skipped and noted. An installed file that cannot be read
// is stale and noted.
//
// The installed name of "res_3.zip" is "res.zip" (MakeLocalName): a ".zip"
// package is current when verinfo.ini records its key under "res", a ".lua"
// script is compared in "script", any other file in the program folder.

#include "SyncProtocol.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class DigestRead { Missing, Unreadable, Read };

class CVersionListCheck {
public:
    // The MD5 text of a file (its path joined under the program folder).
    using FileDigest = std::function<DigestRead(const std::string& path, std::string& digest)>;
    // The value verinfo.ini's section "Version" holds for the package; false
    // when the file or the key is missing.
    using PackageDigest = std::function<bool(const std::string& package, std::string& digest)>;

    CVersionListCheck(std::string programFolder, FileDigest fileDigest, PackageDigest packageDigest);

    // The version list's XML: false, with the reader's error text, when it
    // does not parse or lacks "manifest" or "gameplaza"; the items are
    // checked otherwise. Text up to the first NUL counts.
    bool CheckDocument(std::string_view document, std::string& error);
    // The UDP reply's payload: false when its size is not a multiple of 64.
    bool CheckRecords(const void* payload, std::size_t size);
    // One listed file.
    void CheckItem(const std::string& name, const std::string& key, const std::string& size);

    // The stale files' lines "name,key,size\r\n" in list order.
    const std::string& UpdateList() const { return m_strUpdateList; }
    bool HasStale() const { return !m_strUpdateList.empty(); }
    // What the failure log should hear: skipped items, unreadable files.
    const std::vector<std::string>& Notes() const { return m_Notes; }

private:
    bool IsCurrent(const std::string& name, const std::string& key);

    std::string m_strProgramFolder;
    FileDigest m_FileDigest;
    PackageDigest m_PackageDigest;
    std::string m_strUpdateList;
    std::vector<std::string> m_Notes;
};
