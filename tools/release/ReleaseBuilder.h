#pragma once
// A release for the update server, made from the staged install folder:
//   - every plain file of the folder and every Lua script of script/ under
//     its version-suffixed name ("gamehub.exe" -> "gamehub_7.exe"; the
//     updater and the lobby take the installed name back with MakeLocalName);
//   - res/ as the package res_<version>.zip, its entries relative to res;
//   - the version list verify.xml that lists them all;
//   - update.dat, the update list that a lobby with every file stale writes;
//   - verinfo.ini, the install folder's record of the package just made.
// Names that cannot survive that round trip (an "_" in the installed name,
// a character outside the plain set) are left out and reported.

#include <string>
#include <vector>

struct tagReleaseItem {
    std::string serverName;
    std::string localName;
    std::string digest;  // MD5 text
    std::size_t size = 0;
};

class CReleaseBuilder {
public:
    // The server name of an installed name, or "" when it has none.
    static std::string ServerName(const std::string& localName, const std::string& version);

    // Writes the release into outFolder (created when missing).
    bool Make(const std::string& stagedFolder, const std::string& outFolder, const std::string& version);

    const std::vector<tagReleaseItem>& Items() const { return m_Items; }
    const std::vector<std::string>& Skipped() const { return m_Skipped; }
    const std::string& Error() const { return m_strError; }

    static std::string VersionList(const std::vector<tagReleaseItem>& items);
    static std::string UpdateList(const std::vector<tagReleaseItem>& items);

private:
    bool AddFile(const std::string& path, const std::string& localName, const std::string& outFolder,
                 const std::string& version);
    bool Write(const std::string& path, const std::string& bytes);

    std::vector<tagReleaseItem> m_Items;
    std::vector<std::string> m_Skipped;
    std::string m_strError;
};
