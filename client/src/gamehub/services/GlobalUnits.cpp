/*
 * Holds the shell's process-wide state and setup: the program folders, the IP location table, the
 * server list, and the download and companion components. InitDirectories comes first because it
 * fixes the folders that the location file and DownloadGame depend on. CreateComponents must
 * succeed before StartCompanionSession or DownloadGame can reach their interfaces; otherwise those
 * interfaces come back null and the calls return false.
 */
#include "GlobalUnits.h"

#include "BoundedText.h"
#include "GlobalAttemper.h"
#include "ListInside.h"
#include "ListKind.h"
#include "ModuleFolders.h"
#include "PortalAddress.h"
#include "ShellFiles.h"
#include "ShellHelpers.h"
#include "WinApp.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

CGlobalUnits::CGlobalUnits()
{
    // Zeroed so that an account read before logon is an empty string.
    std::memset(&m_LogonUserData, 0, sizeof(m_LogonUserData));
}

CGlobalUnits::~CGlobalUnits() = default;

bool CGlobalUnits::InitDirectories(CGlobalAttemper& attemper)
{
    std::string folder = ProgramFolder();
    // Makes relative paths opened later resolve against the program folder; an empty folder leaves
    // the current directory as it is.
    if (!folder.empty()) SetCurrentDirectoryA(folder.c_str());
    m_strWorkDirectory = folder;
    m_strDataDirectory = folder;
    m_strResDirectory = folder + "\\res";
    m_IPLocator.OpenLocationFile(JoinPath(m_strDataDirectory, "citywry.dat").c_str());
    attemper.LoadWordFilter(m_strResDirectory);
    return true;
}

bool CGlobalUnits::CreateComponents()
{
    // Seeds rand once for the process.
    std::srand(unsigned(std::time(nullptr)));
    // Either component failing stops setup; the companion one is not tried when the download one
    // fails.
    if (!m_DownLoadHelper.CreateInstance() || !m_CompanionHelper.CreateInstance()) return false;
    m_CompanionHelper->StartService();
    return true;
}

bool CGlobalUnits::StartCompanionSession()
{
    ICompanionManager* companions = m_CompanionHelper.GetInterface();
    // strnlen bounds the read to the field, so an account that fills the field with no terminator
    // still gives a bounded string.
    const std::string account(m_LogonUserData.szAccount,
                              strnlen(m_LogonUserData.szAccount, sizeof(m_LogonUserData.szAccount)));
    if (companions == nullptr || !companions->SetLogonName(account.c_str())) return false;
    companions->StartService();  // false when it runs already: the lobby's start began it
    return true;
}

bool CGlobalUnits::ExpandServerList()
{
    // Walks each list by index until the getter returns null; every inside item is expanded, but
    // kinds only when their record carries KIND_FLAG_EXPAND.
    for (int i = 0; CListInside* inside = m_ServerListManager.GetInsideItemAt(i); ++i)
        m_ServerListManager.ExpandListItem(inside, true);
    for (int i = 0; CListKind* kind = m_ServerListManager.GetKindItemAt(i); ++i)
        if (kind->GetItemRecord()->wKindFlags & KIND_FLAG_EXPAND) m_ServerListManager.ExpandListItem(kind, true);
    return true;
}

CListServer* CGlobalUnits::SearchServerItem(WORD kindId, WORD serverId) const
{
    return m_ServerListManager.SearchServerItem(kindId, serverId);
}

bool CGlobalUnits::DownloadGame(const char* fileName, const char* title, DWORD kindId, DWORD version)
{
    tagDownloadRequest request;
    // A rejected name or a field that would overflow leaves nothing to send.
    if (!BuildDownloadRequest(fileName, title, kindId, version, m_strWorkDirectory, kPortalAddress, request))
        return false;
    IDownloadSink* download = m_DownLoadHelper.GetInterface();
    return download != nullptr && download->DownloadFile(nullptr, &request);
}

bool CGlobalUnits::RegisterHotKey(int id, WORD code, HWND window)
{
    // A null window falls back to the main window, which then receives the hot key.
    HWND main = window != nullptr ? window : HubGetMainWindow();
    if (main == nullptr) return false;
    tagHotKeyChord chord = HotKeyChordFromCode(code);
    return ::RegisterHotKey(main, id, chord.nModifiers, chord.nVirtualKey) != FALSE;
}

bool CGlobalUnits::CopyToClipboard(const char* text)
{
    if (text == nullptr || !OpenClipboard(HubGetMainWindow())) return false;
    // Emptying makes this window the clipboard owner, which SetClipboardData needs.
    EmptyClipboard();
    size_t length = std::strlen(text);
    // One byte more than the text and zero-filled, so copying length bytes leaves the text already
    // terminated.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 1);
    void* bytes = block != nullptr ? GlobalLock(block) : nullptr;
    if (bytes == nullptr) {
        if (block != nullptr) GlobalFree(block);
        CloseClipboard();
        return false;
    }
    std::memcpy(bytes, text, length);
    GlobalUnlock(block);
    // The clipboard owns the block once it took it.
    bool taken = SetClipboardData(CF_TEXT, block) != nullptr;
    if (!taken) GlobalFree(block);
    CloseClipboard();
    return taken;
}

bool CGlobalUnits::GetIPLocation(DWORD address, char* buffer, size_t size)
{
    char location[kLocationSize];
    m_IPLocator.GetLocation(address, location);
    // The raw place is trimmed, then copied bounded by size; a null buffer or zero size skips the
    // copy, and the method still reports true.
    if (buffer != nullptr && size > 0) CopyGbkText(buffer, size, TrimPlaceText(location));
    return true;
}
