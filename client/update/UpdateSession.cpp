#include "UpdateSession.h"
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

bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The extension from the last ".", "" when there is none.
std::string Extension(const std::string& name)
{
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot);
}

std::string WithoutExtension(const std::string& name)
{
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

template <std::size_t N>
bool CopyField(char (&field)[N], const std::string& text)
{
    if (text.size() >= N) return false;
    std::memcpy(field, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

CUpdateSession::CUpdateSession(IUpdateShell& shell, IInstallFiles& files, tagUpdateTexts texts,
                               std::string programFolder, std::string ownName)
    : m_Shell(shell), m_Files(files), m_Texts(std::move(texts)), m_strProgramFolder(std::move(programFolder)),
      m_strOwnName(std::move(ownName)), m_strUpdateFolder(m_strProgramFolder + "update\\")
{
}

bool CUpdateSession::LoadUpdateList(const std::string& path)
{
    std::string text;
    if (path.empty()) return false;
    if (!m_Files.Exists(path) || !m_Files.ReadAll(path, text)) {
        m_Shell.WriteLog(m_Texts.lostArgument);
        m_Shell.ShowMessage(m_Texts.lostArgument);
        return false;
    }
    std::vector<std::string> rejected;
    std::vector<std::unique_ptr<FileItem>> items = CUpdateList::Read(text, rejected);
    for (const std::string& line : rejected) m_Shell.WriteLog("update list line skipped: " + line);
    std::uint64_t total = 0;
    for (std::unique_ptr<FileItem>& item : items) {
        total += item->m_dwSize;
        m_PendingItems.push_back(item.get());
        m_Items.push_back(std::move(item));
    }
    m_Request.m_dwTotal = DWORD(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
    m_Request.m_dwReceived = 0;
    return !m_PendingItems.empty();
}

bool CUpdateSession::Start(const std::vector<BYTE>* nexus)
{
    std::string folder = m_strProgramFolder + "update";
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
    FetchFirstPending();
    return !m_bClosed;
}

bool CUpdateSession::PrepareRequest(const FileItem& item, Source source)
{
    const std::string& base = source == Source::Primary ? m_strPrimary : m_strSecondary;
    if (base.empty()) return false;
    tagUpdateRequest& r = m_Request;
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
        std::snprintf(number, sizeof(number), "#0x%X", unsigned(code));
        m_Shell.WriteLog((text.empty() ? name : text) + number);
        DWORD kind = code >> 16;
        if (kind == kLoopNetwork && m_Request.m_nSource == DWORD(Source::Primary) && found != m_PendingItems.end() &&
            PrepareRequest(**found, Source::Secondary)) {
            if (!m_Shell.StartDownload(m_Request))
                OnLoopResult(LoopCode(kLoopOther, 0), "the download thread did not start");
            return;
        }
        if (kind == kLoopFile) m_Shell.ShowMessage(text);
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
    if (!SameText(m_PendingItems.front()->m_szServerName, name)) FetchFirstPending();
    else CloseWith(m_Texts.unsupported, m_Texts.unsupported);
}

bool CUpdateSession::StartRetryPass()
{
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

    std::vector<FileItem*> verified;
    bool failed = false;
    for (std::size_t i = 0; i < m_FinishedItems.size(); ++i) {
        FileItem* item = m_FinishedItems[i];
        int checked = CheckFileMD5(*item);
        if (checked < 0) return;  // a re-fetch runs; the finish comes again
        if (checked > 0) verified.push_back(item);
        else failed = true;
    }
    if (failed && m_Shell.AskYesNo(m_Texts.abnormal)) {
        m_Shell.OpenPortal();
        m_bClosed = true;
        m_Shell.Close();
        return;
    }
    Install(verified);
    StartLobby();
}

FileItem* CUpdateSession::TakeFinished(FileItem* item)
{
    m_FinishedItems.erase(std::remove(m_FinishedItems.begin(), m_FinishedItems.end(), item), m_FinishedItems.end());
    return item;
}

int CUpdateSession::CheckFileMD5(FileItem& item)
{
    std::string path = m_strUpdateFolder + item.m_szServerName;
    for (int tries = 1;; ++tries) {
        std::string digest = m_Files.Digest(path);
        if (digest.empty()) {
            m_Shell.WriteLog(item.m_szServerName + " cannot be read");
            break;
        }
        if (SameText(digest, item.m_szMD5)) return 1;
        m_Shell.WriteLog(item.m_szServerName + "[" + digest + "]" + " unsuited " + item.m_szMD5);
        std::string backup = path + ".bak";
        m_Files.Delete(backup);
        if (m_Files.Copy(path, backup) != CopyResult::SharingViolation || tries >= kSharingRetries) break;
        m_Files.Pause(kSharingPauseMs);
    }
    if (item.m_nPass != 0) return 0;
    m_PendingItems.push_back(TakeFinished(&item));
    m_Request.m_dwReceived = 0;
    m_Request.m_dwTotal = item.m_dwSize;
    StartRetryPass();
    return -1;
}

void CUpdateSession::Install(const std::vector<FileItem*>& items)
{
    for (const FileItem* item : items) {
        std::string source = m_strUpdateFolder + item->m_szServerName;
        std::string extension = Extension(item->m_szServerName);
        if (SameText(item->m_szLocalName, m_strOwnName)) {
            if (!m_Files.Move(source, m_strProgramFolder + m_strOwnName + "_"))
                m_Shell.WriteLog("cannot move in " + m_strOwnName + "_");
        } else if (SameText(extension, ".lua")) {
            if (!m_Files.Move(source, m_strProgramFolder + "script\\" + item->m_szLocalName))
                m_Shell.WriteLog("cannot move in script\\" + item->m_szLocalName);
        } else if (SameText(extension, ".zip")) {
            std::string key = WithoutExtension(item->m_szLocalName);
            InstallPackage(m_strProgramFolder + key, source, key);
        } else {
            InstallPlain(source, m_strProgramFolder + item->m_szLocalName);
        }
    }
}

void CUpdateSession::InstallPlain(const std::string& source, const std::string& target)
{
    std::string backup = target + ".bak";
    // A run cut off after moving the old file aside left only its .bak.
    if (!m_Files.Exists(target) && m_Files.Exists(backup)) m_Files.Move(backup, target);
    if (m_Files.Move(source, target)) return;
    m_Files.Delete(backup);
    if (!m_Files.Move(target, backup)) {
        m_Shell.WriteLog("cannot replace " + target);
        return;
    }
    if (!m_Files.Move(source, target)) {
        m_Files.Move(backup, target);
        m_Shell.WriteLog("cannot move in " + target);
        return;
    }
    m_Files.Delete(backup);  // a file still in use stays behind under this name
    m_Shell.WriteLog(backup);
}

void CUpdateSession::InstallPackage(const std::string& targetFolder, const std::string& package, const std::string& key)
{
    std::string bytes;
    if (!m_Files.Exists(package) || !m_Files.ReadAll(package, bytes)) return;
    std::string digest = m_Files.Digest(package);
    HZIPPACKAGE zip = CZipPackage::Open(bytes.data(), bytes.size(), nullptr, &m_Files);
    if (zip == nullptr) {
        m_Shell.WriteLog("package does not open: " + package);
        return;
    }
    CZipPackage::SetWriteLimit(zip, kPackageWriteLimit);
    bool whole = true;
    tagZipItem count{};
    CZipPackage::GetItem(zip, -1, count);
    for (int i = 0; i < count.index; ++i) {
        tagZipItem item{};
        DWORD code = CZipPackage::GetItem(zip, i, item);
        if (code == kZipOk) code = CZipPackage::ExtractItem(zip, i, (targetFolder + "\\" + item.name).c_str());
        if (code != kZipOk) {
            char number[16];
            std::snprintf(number, sizeof(number), "#0x%X", unsigned(code));
            m_Shell.WriteLog("package item not installed: " + std::string(item.name) + number);
            whole = false;
        }
    }
    CZipPackage::Close(zip);
    if (!whole || digest.empty()) m_Shell.WriteLog("package " + key + " not recorded in verinfo.ini");
    else if (!m_Files.WriteIni(m_strProgramFolder + "verinfo.ini", "Version", key, digest))
        m_Shell.WriteLog("cannot write verinfo.ini");
    m_Files.Delete(package);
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
