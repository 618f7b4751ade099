#pragma once
// The updater's core, portable and driven from outside: the list, the first
// pass (primary source per file, the secondary one after a network error),
// at most one retry pass for failed downloads from the second host and
// address, one re-fetch from there for a first-pass file that fails its MD5
// check, then the installation and the lobby's start. The window (or a
// test) runs the downloads and the work on the downloaded files that it asks
// for, off the window's thread, and hands back their results.
//
// Changes to the behaviour it was specified with, each a fault mended:
// - a retry source with an empty host or address 0 is skipped; with none
//   left the file fails at once; a download that cannot start fails (class 4);
// - answering No to string 156 installs only the files that passed their
//   check;
// - a package's key in verinfo.ini is written only once it opened and every
//   item was extracted;
// - when moving a new file in fails, the ".bak" goes back to the target;
// - the sharing-violation re-check stops after 10 tries, an unreadable
//   download fails;
// - a URL or path that would not fit its field is refused and logged;
// - the list argument must name a plain file of the program folder
//   ("\update.dat"); a list above kMaxListBytes is refused whole, and at
//   most kMaxLoggedSkips refused lines are logged one by one;
// - a line is refused unless every name derived from its listed name is
//   plain (IsInstallableUpdateName);
// - checking the digests and installing run on the worker (CVerifyWork,
//   CInstallWork); a package is unpacked from its file, never read whole.

#include "InstallFiles.h"
#include "UpdateTypes.h"
#include "VerifyWork.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// What the core asks of its window.
class IUpdateShell {
public:
    // Starts the download thread on the request; false when it did not start.
    virtual bool StartDownload(tagUpdateRequest& request) = 0;
    // Runs the work on the worker; the window calls OnWorkDone once it has
    // ended. False when it did not start.
    virtual bool StartWork(std::shared_ptr<CUpdateWork> work) = 0;
    virtual void WriteLog(const std::string& line) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // Yes/No with the question icon and caption "异常"; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The portal's download page.
    virtual void OpenPortal() = 0;
    // Starts the lobby ("gamehub.exe -n"); false when it did not start.
    virtual bool StartLobby(const std::string& path) = 0;
    // Closes the window: nothing else happens after it.
    virtual void Close() = 0;
    // The progress or status changed (timer-free shells redraw).
    virtual void OnStatus() {}

protected:
    ~IUpdateShell() = default;
};

// The texts of the string table that the core shows.
struct tagUpdateTexts {
    std::string unsupported;   // 150
    std::string lostArgument;  // 151
    std::string busy;          // 154
    std::string noFolder;      // 155, with %s
    std::string abnormal;      // 156
};

// What the window shows: the bytes of the phase under way and the installed
// name of its item.
struct tagUpdateProgress {
    std::uint64_t total = 0;
    std::uint64_t done = 0;
    std::string name;
};

class CUpdateSession {
public:
    // The lobby writes a few KiB; a longer list is refused whole.
    static constexpr std::uint64_t kMaxListBytes = 64 * 1024;
    // Refused lines logged one by one; the rest are counted in one line.
    static constexpr std::size_t kMaxLoggedSkips = 16;

    // programFolder with a trailing backslash; ownName the updater's file name.
    CUpdateSession(IUpdateShell& shell, IInstallFiles& files, tagUpdateTexts texts, std::string programFolder,
                   std::string ownName);

    // The list's path from the updater's argument: a backslash (or slash)
    // and a plain file name, in the program folder; "" for anything else.
    static std::string ListPathFromArgument(const std::string& programFolder, const std::string& argument);

    // Reads the list named by the argument; a refused argument is logged and
    // then ends as a missing list does (string 151 logged and shown).
    bool LoadUpdateListArgument(const std::string& argument);
    // Reads the list; false (and the reason shown or logged) when nothing is to fetch.
    bool LoadUpdateList(const std::string& path);
    // Takes the decoded nexusEx.dat (null when it is missing or does not
    // decode), makes the update folder and starts the first download.
    // False when the window must close (string 155 was shown).
    bool Start(const std::vector<BYTE>* nexus);
    // One download ended.
    void OnLoopResult(DWORD code, const std::string& text);
    // The work handed to StartWork has ended.
    void OnWorkDone();
    // The window closes: a work under way is asked to stop, nothing further starts.
    void Abandon();

    tagUpdateProgress Progress() const;
    tagUpdateRequest& Request() { return m_Request; }
    const std::string& StatusName() const { return m_strStatusName; }
    const std::deque<FileItem*>& Pending() const { return m_PendingItems; }
    const std::vector<FileItem*>& Finished() const { return m_FinishedItems; }
    bool IsClosed() const { return m_bClosed; }
    const std::string& UpdateFolder() const { return m_strUpdateFolder; }

private:
    enum class Source { Primary = 1, Secondary = 2 };
    enum class Phase { Downloading, Verifying, Installing };

    void ReportMissingList();
    bool PrepareRequest(const FileItem& item, Source source);
    // Prepares the first pending item from the primary source (or the
    // secondary when the primary is unusable) and starts it; a file that
    // cannot be fetched fails at once and the next one is tried.
    void FetchFirstPending();
    void FailItem(const std::string& name, const std::string& why);
    void OnUpdateFinish();
    bool StartRetryPass();
    void StartWork(std::shared_ptr<CUpdateWork> work, Phase phase);
    void OnVerified(const CVerifyWork& work);
    void StartLobby();
    void CloseWith(const std::string& message, const std::string& log);
    FileItem* TakeFinished(FileItem* item);

    IUpdateShell& m_Shell;
    IInstallFiles& m_Files;
    tagUpdateTexts m_Texts;
    std::string m_strProgramFolder;
    std::string m_strOwnName;
    std::string m_strUpdateFolder;
    bool m_bNoRetry = false;
    tagServerAddress m_Address;
    std::string m_strPrimary;
    std::string m_strSecondary;
    tagUpdateRequest m_Request;
    std::string m_strStatusName;
    std::vector<std::unique_ptr<FileItem>> m_Items;  // owns every item
    std::vector<FileItem*> m_FinishedItems;
    std::deque<FileItem*> m_PendingItems;
    Phase m_Phase = Phase::Downloading;
    std::shared_ptr<CUpdateWork> m_pWork;  // the work under way, or the last one
    bool m_bClosed = false;
};
