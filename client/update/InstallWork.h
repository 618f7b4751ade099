#pragma once
// Installs the checked downloads, in order, each by its rule: the updater's
// own new copy as "update.exe_" (the lobby puts it in place), a Lua script
// into "script\", a package unpacked into the folder named after it, any
// other file moved over the installed one. Every move replaces its target
// (MoveFileEx with replace, copy allowed and write through); a target that
// cannot be replaced is moved aside to ".bak" first and, when the new file
// then cannot move in either, moved back. A package is read from its file as
// it is unpacked, never whole; its key in verinfo.ini is written only once
// every item was extracted.

#include "UpdateWork.h"

struct tagInstallItem {
    std::string serverName;
    std::string localName;
    std::string source;  // the checked download
    std::string digest;  // its MD5 as computed (a package's verinfo.ini value)
    std::uint64_t size = 0;
};

class CInstallWork : public CUpdateWork {
public:
    // The most that one package may write when unpacked.
    static constexpr std::uint64_t kPackageWriteLimit = 1ull << 30;

    // programFolder with a trailing backslash; ownName the updater's file name.
    CInstallWork(std::string programFolder, std::string ownName, std::vector<tagInstallItem> items);
    void Run(IInstallFiles& files, const Log& log) override;

private:
    void InstallPlain(IInstallFiles& files, const Log& log, const std::string& source, const std::string& target);
    void InstallPackage(IInstallFiles& files, const Log& log, const tagInstallItem& item);

    const std::string m_strProgramFolder;
    const std::string m_strOwnName;
    const std::vector<tagInstallItem> m_Items;
};
