/*
 * Runs one update from list to lobby through callbacks. LoadUpdateList fills m_Items, which owns
 * every FileItem, and queues raw pointers in m_PendingItems. FetchFirstPending starts one download
 * at a time, and each OnLoopResult moves the front item to m_FinishedItems with m_bDone 1 or 0.
 * OnUpdateFinish allows one retry pass and then hands the finished items to a CVerifyWork;
 * OnVerified either re-fetches one file or starts a CInstallWork, whose end starts the lobby. Once
 * m_bClosed is set, later callbacks return without acting.
 */
#include "UpdateSession.h"
#include "InstallWork.h"
#include "PlainName.h"
#include "ServerAddress.h"
#include "ServerDefaults.h"
#include "UpdateList.h"
#include "UpdateNames.h"
#include "ZipPackage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Compares byte by byte through tolower, so "Game.PAK" matches "game.pak"; unequal lengths fail
// before any compare.
bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Refuses N or more characters so the NUL still fits: in a 64-byte field a 63-character name fits
// and a 64-character one is refused.
template <std::size_t N>
bool CopyField(char (&field)[N], const std::string& text)
{
    if (text.size() >= N) return false;
    std::memcpy(field, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

// The update folder is appended straight to programFolder, which therefore must end with a
// backslash.
CUpdateSession::CUpdateSession(IUpdateShell& shell, IInstallFiles& files, tagUpdateTexts texts,
                               std::string programFolder, std::string ownName)
    : m_Shell(shell), m_Files(files), m_Texts(std::move(texts)), m_strProgramFolder(std::move(programFolder)),
      m_strOwnName(std::move(ownName)), m_strUpdateFolder(m_strProgramFolder + "update\\")
{
}

std::string CUpdateSession::ListPathFromArgument(const std::string& programFolder, const std::string& argument)
{
    // The lobby passes "\update.dat", which the program folder takes without
    // a separator of its own.
    if (argument.size() < 2 || (argument[0] != '\\' && argument[0] != '/')) return "";
    std::string name = argument.substr(1);
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    if (!IsPlainName(name) || folder.empty() || folder.size() + 1 + name.size() >= 260) return "";
    return folder + "\\" + name;
}

void CUpdateSession::ReportMissingList()
{
    m_Shell.WriteLog(m_Texts.lostArgument);
    m_Shell.ShowMessage(m_Texts.lostArgument);
}

bool CUpdateSession::LoadUpdateListArgument(const std::string& argument)
{
    std::string path = ListPathFromArgument(m_strProgramFolder, argument);
    if (path.empty()) {
        m_Shell.WriteLog("update list refused, not a file of the program folder: " + argument.substr(0, 120));
        ReportMissingList();
        return false;
    }
    return LoadUpdateList(path);
}

bool CUpdateSession::LoadUpdateList(const std::string& path)
{
    if (path.empty()) return false;
    std::uint64_t size = 0;
    // A list that cannot be found or sized ends like a missing argument; an oversized one below is
    // only logged, not shown.
    if (!m_Files.Exists(path) || !m_Files.FileSize(path, size)) {
        ReportMissingList();
        return false;
    }
    if (size > kMaxListBytes) {
        m_Shell.WriteLog("update list refused: " + std::to_string(size) + " bytes, more than " +
                         std::to_string(kMaxListBytes));
        return false;
    }
    std::string text;
    if (!m_Files.ReadAll(path, text, std::size_t(kMaxListBytes))) {
        ReportMissingList();
        return false;
    }
    std::vector<std::string> rejected;
    std::vector<std::unique_ptr<FileItem>> items = CUpdateList::Read(text, rejected);
    // With 20 refused lines, the first 16 are logged one by one and one more line reports "4 more
    // lines skipped".
    for (std::size_t i = 0; i < rejected.size() && i < kMaxLoggedSkips; ++i)
        m_Shell.WriteLog("update list line skipped: " + rejected[i]);
    if (rejected.size() > kMaxLoggedSkips)
        m_Shell.WriteLog("update list: " + std::to_string(rejected.size() - kMaxLoggedSkips) + " more lines skipped");
    std::uint64_t total = 0;
    for (std::unique_ptr<FileItem>& item : items) {
        total += item->m_dwSize;
        // The pending pointer stays valid after the unique_ptr moves into m_Items, because moving
        // the owner does not move the FileItem.
        m_PendingItems.push_back(item.get());
        m_Items.push_back(std::move(item));
    }
    // Sizes are summed in 64 bits and clamped to the DWORD progress range instead of wrapping.
    m_Request.m_dwTotal = DWORD(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
    *m_Request.m_pReceived = 0;
    return !m_PendingItems.empty();
}

bool CUpdateSession::Start(const std::vector<BYTE>* nexus)
{
    std::string folder = m_strProgramFolder + "update";
    // The parsed addresses are used only when nexus is given, parses and the folder is made;
    // otherwise the built-in hosts serve and m_bNoRetry rules out the retry pass.
    bool read = nexus != nullptr && CServerAddress::Parse(*nexus, m_Address) && m_Files.MakeFolder(folder);
    if (read) {
        m_strPrimary = CServerAddress::HostBase(m_Address.szFirstHost);
        m_strSecondary = CServerAddress::AddressBase(m_Address.dwFirstAddress);
    } else {
        m_bNoRetry = true;
        m_Address = tagServerAddress{};
        if (!m_Files.MakeFolder(folder)) {
            char text[512];
            std::snprintf(text, sizeof(text), m_Texts.noFolder.c_str(), folder.c_str());
            m_Shell.WriteLog(text);
            m_Shell.ShowMessage(text);
            m_bClosed = true;
            m_Shell.Close();
            return false;
        }
        m_strPrimary = "http://" HUB_DEFAULT_UPDATE_HOST "/";
        m_strSecondary = "http://" HUB_DEFAULT_UPDATE_ADDRESS "/";
    }
    // The first download step can already close the session, for instance through OnUpdateFinish
    // when no item can be fetched, so the result reads m_bClosed.
    FetchFirstPending();
    return !m_bClosed;
}

bool CUpdateSession::PrepareRequest(const FileItem& item, Source source)
{
    const std::string& base = source == Source::Primary ? m_strPrimary : m_strSecondary;
    if (base.empty()) return false;
    tagUpdateRequest& r = m_Request;
    // Each field is copied only if it fits with its NUL: 64 bytes for the name, 255 for the URL
    // and the local path.
    if (!CopyField(r.m_szName, item.m_szServerName) || !CopyField(r.m_szURL, base + item.m_szServerName) ||
        !CopyField(r.m_szLocalPath, m_strUpdateFolder + item.m_szServerName)) {
        m_Shell.WriteLog("too long to fetch: " + base + item.m_szServerName);
        return false;
    }
    r.m_nSource = DWORD(source);
    r.m_dwExpected = item.m_dwSize;
    m_strStatusName = item.m_szLocalName;
    m_Shell.OnStatus();
    return true;
}

void CUpdateSession::FailItem(const std::string& name, const std::string& why)
{
    m_Shell.WriteLog(why + " " + name);
    // Only the first case-insensitive match moves to m_FinishedItems with m_bDone 0; a name that
    // is not pending is only logged.
    for (auto it = m_PendingItems.begin(); it != m_PendingItems.end(); ++it) {
        if (!SameText((*it)->m_szServerName, name)) continue;
        (*it)->m_bDone = 0;
        m_FinishedItems.push_back(*it);
        m_PendingItems.erase(it);
        return;
    }
}

void CUpdateSession::FetchFirstPending()
{
    // Loops only while items fail to prepare; once a download starts it returns, and OnLoopResult
    // resumes the queue.
    while (!m_bClosed && !m_PendingItems.empty()) {
        FileItem& item = *m_PendingItems.front();
        if (PrepareRequest(item, Source::Primary) || PrepareRequest(item, Source::Secondary)) {
            if (!m_Shell.StartDownload(m_Request))
                OnLoopResult(LoopCode(kLoopOther, 0), "the download thread did not start");
            return;
        }
        FailItem(item.m_szServerName, "no source to fetch from:");
    }
    if (!m_bClosed) OnUpdateFinish();
}

void CUpdateSession::OnLoopResult(DWORD code, const std::string& text)
{
    if (m_bClosed) return;
    std::string name = m_Request.m_szName;
    auto found = std::find_if(m_PendingItems.begin(), m_PendingItems.end(),
                              [&](const FileItem* item) { return SameText(item->m_szServerName, name); });
    if (code == 0) {
        if (found != m_PendingItems.end()) {
            (*found)->m_bDone = 1;
            m_FinishedItems.push_back(*found);
            m_PendingItems.erase(found);
        }
    } else {
        char number[16];
        // LoopCode(2, 5) is logged as "#0x20005" after the text or the name; the upper 16 bits
        // give the class.
        std::snprintf(number, sizeof(number), "#0x%X", unsigned(code));
        m_Shell.WriteLog((text.empty() ? name : text) + number);
        DWORD kind = code >> 16;
        // A network error on the primary source retries the same item from the secondary when that
        // can be prepared; otherwise the item fails below.
        if (kind == kLoopNetwork && m_Request.m_nSource == DWORD(Source::Primary) && found != m_PendingItems.end() &&
            PrepareRequest(**found, Source::Secondary)) {
            if (!m_Shell.StartDownload(m_Request))
                OnLoopResult(LoopCode(kLoopOther, 0), "the download thread did not start");
            return;
        }
        if (kind == kLoopFile) m_Shell.ShowMessage(text);
        // Classes 1 to 4 fail the item; a code of any other class leaves it at the front of the
        // queue.
        if (kind >= kLoopCheck && kind <= kLoopOther && found != m_PendingItems.end()) {
            (*found)->m_bDone = 0;
            m_FinishedItems.push_back(*found);
            m_PendingItems.erase(found);
        }
    }
    if (m_PendingItems.empty()) {
        OnUpdateFinish();
        return;
    }
    // The next download starts only when the front item has changed; if the item just tried is
    // still in front, the session closes with string 150.
    if (!SameText(m_PendingItems.front()->m_szServerName, name)) FetchFirstPending();
    else CloseWith(m_Texts.unsupported, m_Texts.unsupported);
}

bool CUpdateSession::StartRetryPass()
{
    // m_bNoRetry is set first so OnUpdateFinish never starts a second retry pass; m_nPass 1 marks
    // each pending item as fetched from the retry sources.
    m_bNoRetry = true;
    m_strPrimary = CServerAddress::HostBase(m_Address.szSecondHost);
    m_strSecondary = CServerAddress::AddressBase(m_Address.dwSecondAddress);
    for (FileItem* item : m_PendingItems) item->m_nPass = 1, item->m_bDone = 0;
    FetchFirstPending();
    return true;
}

void CUpdateSession::OnUpdateFinish()
{
    if (m_bClosed) return;
    // Example: A and C succeed and B fails; m_FinishedItems becomes A, C, and B goes back to
    // pending for a pass from the second host and address.
    if (!m_bNoRetry && m_PendingItems.empty()) {
        std::vector<FileItem*> kept;
        for (FileItem* item : m_FinishedItems) {
            if (item->m_bDone != 1) m_PendingItems.push_back(item);
            else kept.push_back(item);
        }
        if (!m_PendingItems.empty()) {
            m_FinishedItems = kept;
            StartRetryPass();
            return;
        }
    }
    for (const FileItem* item : m_FinishedItems)
        if (item->m_bDone == 0) return CloseWith(m_Texts.busy, m_Texts.busy + "#error#" + item->m_szServerName);
    std::string script = m_strProgramFolder + "script";
    CZipPackage::CreateFolders(m_Files, "", script + "\\");
    if (!m_Files.IsFolder(script)) return CloseWith(m_Texts.busy, m_Texts.busy + "#error#szConf[LEN_PATH]");

    std::vector<tagVerifyItem> items;
    // Verify items follow m_FinishedItems in order; OnVerified maps verdicts and RefetchIndex back
    // onto that order, so the list must not change while the work runs.
    for (const FileItem* item : m_FinishedItems)
        items.push_back({item->m_szServerName, item->m_szLocalName, item->m_szMD5,
                         m_strUpdateFolder + item->m_szServerName, item->m_dwSize, item->m_nPass == 0});
    StartWork(std::make_shared<CVerifyWork>(std::move(items)), Phase::Verifying);
}

void CUpdateSession::StartWork(std::shared_ptr<CUpdateWork> work, Phase phase)
{
    m_pWork = work;
    m_Phase = phase;
    m_Shell.OnStatus();
    if (!m_Shell.StartWork(std::move(work))) CloseWith(m_Texts.busy, m_Texts.busy + "#error#worker");
}

void CUpdateSession::OnWorkDone()
{
    if (m_bClosed || m_pWork == nullptr) return;
    // The local copy keeps the finished work alive while OnVerified runs, even after StartWork
    // replaces m_pWork with the install work.
    std::shared_ptr<CUpdateWork> work = m_pWork;
    if (m_Phase == Phase::Verifying) {
        m_Phase = Phase::Downloading;
        OnVerified(static_cast<const CVerifyWork&>(*work));
    } else if (m_Phase == Phase::Installing) {
        m_Phase = Phase::Downloading;
        StartLobby();
    }
}

void CUpdateSession::Abandon()
{
    if (m_pWork != nullptr) m_pWork->RequestStop();
    // m_bClosed makes OnLoopResult, OnWorkDone and OnUpdateFinish ignore any result still
    // arriving.
    m_bClosed = true;
}

void CUpdateSession::OnVerified(const CVerifyWork& work)
{
    if (work.Stopped()) return CloseWith(m_Texts.busy, m_Texts.busy + "#error#stopped");
    const std::vector<CVerifyWork::tagVerdict>& verdicts = work.Verdicts();
    if (work.RefetchIndex() >= 0) {
        // Fetched once more from the second host; the check comes again.
        FileItem* item = m_FinishedItems[std::size_t(work.RefetchIndex())];
        m_PendingItems.push_back(TakeFinished(item));
        *m_Request.m_pReceived = 0;
        m_Request.m_dwTotal = item->m_dwSize;
        StartRetryPass();
        return;
    }
    std::vector<tagInstallItem> verified;
    bool failed = false;
    // Bounded by both sizes; a verdict that did not match sets failed and leaves the file out of
    // the install list.
    for (std::size_t i = 0; i < verdicts.size() && i < m_FinishedItems.size(); ++i) {
        const FileItem* item = m_FinishedItems[i];
        if (!verdicts[i].matched) {
            failed = true;
            continue;
        }
        verified.push_back({item->m_szServerName, item->m_szLocalName, m_strUpdateFolder + item->m_szServerName,
                            verdicts[i].digest, item->m_dwSize});
    }
    // Yes opens the portal and closes without installing; No, or no failure at all, installs only
    // the verified files.
    if (failed && m_Shell.AskYesNo(m_Texts.abnormal)) {
        m_Shell.OpenPortal();
        m_bClosed = true;
        m_Shell.Close();
        return;
    }
    StartWork(std::make_shared<CInstallWork>(m_strProgramFolder, m_strOwnName, std::move(verified)), Phase::Installing);
}

FileItem* CUpdateSession::TakeFinished(FileItem* item)
{
    m_FinishedItems.erase(std::remove(m_FinishedItems.begin(), m_FinishedItems.end(), item), m_FinishedItems.end());
    return item;
}

tagUpdateProgress CUpdateSession::Progress() const
{
    // While verifying or installing, the work's own counters are shown; during downloads the
    // received count is loaded atomically because the download thread adds to it.
    if (m_Phase != Phase::Downloading && m_pWork != nullptr)
        return {m_pWork->Total(), m_pWork->Done(), m_pWork->CurrentName()};
    return {m_Request.m_dwTotal, m_Request.m_pReceived->load(), m_strStatusName};
}

void CUpdateSession::StartLobby()
{
    std::string lobby = m_strProgramFolder + "gamehub.exe";
    if (!m_Files.Exists(lobby)) return CloseWith(m_Texts.busy, m_Texts.busy + "#error#App");
    if (!m_Shell.StartLobby(lobby)) m_Shell.WriteLog("cannot start " + lobby);
    m_bClosed = true;
    m_Shell.Close();
}

void CUpdateSession::CloseWith(const std::string& message, const std::string& log)
{
    m_Shell.WriteLog(log);
    m_Shell.ShowMessage(message);
    m_bClosed = true;
    m_Shell.Close();
}
