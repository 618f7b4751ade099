/*
 * The start-up splash dialog, which checks the lobby's version before it starts. It reads the
 * server addresses from a decoded file, or from string-table defaults, and shows a layered splash
 * that fades in. Meanwhile CSynThread fetches the version list over HTTP. A fetched list, or on
 * failure the records from up to three UDP queries, goes to a CVersionCheckJob on a worker thread,
 * and its posted result ends the dialog with a SYNCHRO_ code. When files are stale, an update.dat
 * is written first.
 */
#include <winsock2.h>

#include "SynchroDlg.h"

#include "GamehubIds.h"
#include "Huffman.h"
#include "StartupRules.h"
#include "SyncProtocol.h"
#include "SynchroLog.h"
#include "VersionListCheck.h"
#include "WindowMessages.h"
#include "WindowPost.h"

#include <iphlpapi.h>

#include <cstdio>

namespace {

constexpr UINT_PTR kFadeTimer = 200;
constexpr UINT_PTR kQueryTimer = 201;
// Distinct IDs that OnTimer dispatches on; OnDestroy kills all three.
constexpr UINT_PTR kEndTimer = 202;
constexpr UINT kQueryIntervalMs = 3000;
constexpr int kMostQueries = 3;

std::string LoadText(UINT id)
{
    char text[256] = "";
    // Texts are cut at 255 characters, and a missing string gives an empty text.
    LoadStringA(HUB_THIS_MODULE, id, text, sizeof(text));
    return text;
}

DWORD FirstDnsServer()
{
    ULONG size = 0;
    // The first call only asks for the buffer size; any other answer means no data.
    if (GetNetworkParams(nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0) return 0;
    std::string buffer(size, '\0');
    auto* info = reinterpret_cast<FIXED_INFO*>(buffer.data());
    if (GetNetworkParams(info, &size) != ERROR_SUCCESS) return 0;
    // Only the first DNS entry is used; inet_addr already gives network byte order, and an
    // unparsable entry becomes 0, meaning none.
    DWORD address = inet_addr(info->DnsServerList.IpAddress.String);
    return address == INADDR_NONE ? 0 : address;
}

}  // namespace

CSynchroDlg::CSynchroDlg(const std::string& resourceFolder)
    : CDialog(IDD_SYNCHRO), m_strFolder(resourceFolder),
      m_strProgramFolder(resourceFolder.substr(0, resourceFolder.find_last_of('\\') == std::string::npos
                                                      ? resourceFolder.size()
                                                      : resourceFolder.find_last_of('\\')))
{
}

CSynchroDlg::~CSynchroDlg()
{
    // The worker is stopped before the members it posts to are destroyed.
    m_SynThread.Abort();
    m_SynThread.ConcludeThread();
}

void* CSynchroDlg::QueryInterface(const IID& iid, DWORD version)
{
    // ILissomSocketSink is the only interface served, so the UDP socket can call back into this
    // dialog.
    return QueryServedInterface<ILissomSocketSink>(this, iid, version);
}

CSynchroSource CSynchroDlg::ReadServerAddress()
{
    const std::string path = m_strProgramFolder + "\\nexusEx.dat";
    CSynchroSource source;
    long code = 0;
    std::vector<BYTE> decoded;
    // Code 100 means the file is missing and 200 that it could not be decoded or parsed; either is
    // logged, and the string-table defaults are used.
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) code = 100;
    else if (!DecodeHuffmanFile(path.c_str(), decoded) || !CSynchroSource::Parse(decoded, source)) code = 200;
    if (code == 0) return source;
    WriteSynLog(path, code);
    return CSynchroSource::Defaults(LoadText(IDS_SYNC_HOST).c_str(), LoadText(IDS_SYNC_ADDRESS).c_str(),
                                    LoadText(IDS_SYNC_UDP_ADDRESS).c_str(),
                                    WORD(std::strtoul(LoadText(IDS_SYNC_UDP_PORT).c_str(), nullptr, 10)));
}

BOOL CSynchroDlg::OnInitDialog()
{
    m_Source = ReadServerAddress();
    const std::string splash = m_strFolder + "\\MainWnd\\Splash\\Loading_bg.png";
    // Without the splash the dialog ends before any worker starts.
    if (GetFileAttributesA(splash.c_str()) == INVALID_FILE_ATTRIBUTES || !m_Splash.LoadFromFile(splash.c_str())) {
        WriteSynLog("cannot load " + splash);
        EndDialog(SYNCHRO_FAILED);
        return TRUE;
    }
    // The layered style is needed for UpdateLayeredWindow, and the tool-window style keeps the
    // splash off the taskbar.
    SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    SetWindowText("澄岚世界");
    int cx = m_Splash.GetWidth(), cy = m_Splash.GetHeight();
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Centred in the work area, e.g. a 600-pixel splash in a 0–1920 work area starts at x 660.
    SetWindowPos(m_hWnd, HWND_TOPMOST, (work.left + work.right - cx) / 2, (work.top + work.bottom - cy) / 2, cx, cy,
                 SWP_SHOWWINDOW);
    ShowSplash();
    // The fade starts from opacity 0 and steps every 75 ms.
    SetTimer(kFadeTimer, CSplashFade::kStepMs);
    m_SynThread.SetNotifyWindow(m_hWnd);
    // Without a host name the worker does not start: go on as after a failed fetch.
    if (m_SynThread.StartSynchro(m_Source) != 0) PostMessage(WM_SYNCHRO_FAILED);
    return TRUE;
}

void CSynchroDlg::ShowSplash()
{
    const int cx = m_Splash.GetWidth(), cy = m_Splash.GetHeight();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;  // top-down, as the picture's rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // A 32-bit DIB section gives a per-pixel alpha buffer that UpdateLayeredWindow can blend.
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        // The picture's own premultiplied pixels, with the fade's opacity on top.
        std::memcpy(bits, m_Splash.GetBits(), std::size_t(cx) * cy * 4);
        HGDIOBJ old = SelectObject(memory, bitmap);
        POINT origin{0, 0};
        SIZE size{cx, cy};
        // The constant alpha scales every pixel's own alpha, which is how the fade shows.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(m_Fade.Alpha()), AC_SRC_ALPHA};
        UpdateLayeredWindow(m_hWnd, screen, nullptr, &size, memory, &origin, 0, &blend, ULW_ALPHA);
        // The bitmap is deselected first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

LRESULT CSynchroDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_SYNCHRO_FETCHED: OnFetched(); return 0;
    case WM_SYNCHRO_FAILED: OnFetchFailed(); return 0;
    case WM_SYNCHRO_ATTEMPT: OnAttemptFailed(lParam); return 0;
    case WM_SYNCHRO_CHECKED: OnChecked(); return 0;
    default: return CDialog::WindowProc(msg, wParam, lParam);
    }
}

void CSynchroDlg::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kFadeTimer:
        // Once opacity reaches 255, the timer is re-armed at the slower held interval and keeps
        // redrawing.
        if (m_Fade.Step()) SetTimer(kFadeTimer, CSplashFade::kHeldStepMs);
        ShowSplash();
        break;
    case kQueryTimer:
        // Counting the query that OnFetchFailed sends at once, ticks 1 and 2 send two more and
        // tick 3 gives up, so three queries go out and the dialog ends with SYNCHRO_NOTHING about
        // 9 s after the first.
        if (++m_nAttempts >= kMostQueries) {
            KillTimer(kQueryTimer);
            EndDialog(SYNCHRO_NOTHING);
        } else {
            SendQuery();
        }
        break;
    case kEndTimer:
        KillTimer(kEndTimer);
        // m_nResult was stored by EndAfterFade when the timer was set.
        EndDialog(m_nResult);
        break;
    default: CDialog::OnTimer(id);
    }
}

void CSynchroDlg::EndAfterFade(INT_PTR result)
{
    // E.g. at alpha 90 the wait is 11×75+150 = 975 ms; at 255 it is 0 and the dialog ends now.
    unsigned wait = m_Fade.EndDelayMs();
    if (wait == 0) {
        EndDialog(result);
        return;
    }
    m_nResult = int(result);
    SetTimer(kEndTimer, wait);
}

bool CSynchroDlg::WriteUpdateList(const CVersionListCheck& check)
{
    for (const std::string& note : check.Notes()) WriteSynLog(note);
    // Written beside and renamed, so that the updater never reads half a list.
    const std::string path = m_strProgramFolder + "\\update.dat", partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) return false;
    const std::string& lines = check.UpdateList();
    bool written = std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
    // A failed close counts as a failed write, since buffered bytes may only reach the disk then.
    written = std::fclose(file) == 0 && written;
    // A failed write or rename removes the partial file, and any earlier update.dat is left as it
    // was.
    if (!written || !MoveFileExA(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(partial.c_str());
        return false;
    }
    return true;
}

void CSynchroDlg::OnFetched()
{
    StartCheck(CVersionCheckJob::Kind::Document, m_SynThread.Document());
}

void CSynchroDlg::StartCheck(CVersionCheckJob::Kind kind, std::string what)
{
    m_pCheck = std::make_shared<CVersionCheckJob>(m_strProgramFolder, kind, std::move(what));
    m_pCheck->SetPost(PostToWindow(m_hWnd));
    // The job posts WM_SYNCHRO_CHECKED to this window when done, which arrives in OnChecked.
    if (m_CheckWorker.Start(m_pCheck)) return;
    // Without a worker the comparison still has to be made.
    m_pCheck->Run();
    OnChecked();
}

void CSynchroDlg::OnChecked()
{
    // A message with no job pending is ignored; moving the pointer out marks the job as handled.
    if (m_pCheck == nullptr) return;
    std::shared_ptr<CVersionCheckJob> done = std::move(m_pCheck);
    m_CheckWorker.Wait(CWorkerThread::kInfinite);  // it has posted: it ends now
    const CVersionListCheck& check = done->Check();
    const bool fromUdp = done->FromRecords();
    // An unreadable list ends the check with nothing to update.
    if (!done->Read()) {
        WriteSynLog(done->Error());
        EndDialog(SYNCHRO_NOTHING);
        return;
    }
    if (!check.HasStale()) {
        for (const std::string& note : check.Notes()) WriteSynLog(note);
        // UDP results end at once, while HTTP results wait for the fade through EndAfterFade.
        if (fromUdp) EndDialog(SYNCHRO_NOTHING);
        else EndAfterFade(SYNCHRO_NOTHING);
        return;
    }
    if (!WriteUpdateList(check)) {
        // The path is logged with code 0 only on the HTTP path.
        if (!fromUdp) WriteSynLog(m_strProgramFolder + "\\update.dat", 0);
        EndDialog(SYNCHRO_FAILED);
        return;
    }
    if (fromUdp) EndDialog(SYNCHRO_STALE);
    else EndAfterFade(SYNCHRO_STALE);
}

void CSynchroDlg::OnAttemptFailed(LPARAM failure)
{
    // Takes ownership of the copy that CSynThread posted, and frees it on return.
    std::unique_ptr<tagSyncFailure> owned(reinterpret_cast<tagSyncFailure*>(failure));
    if (owned) WriteSynLog(owned->strText, long(owned->dwCode));
}

void CSynchroDlg::OnFetchFailed()
{
    // Loads the UDP socket from network.dll through CLissomSocketHelper.
    if (!m_UDPSocket.CreateInstance()) {
        WriteSynLog("m_UDPSocket.CreateInstance()=", 0);
        EndDialog(SYNCHRO_FAILED);
        return;
    }
    // The double cast passes the IUnknownEx base reached through ILissomSocketSink, the same base
    // QueryInterface serves.
    IUnknownEx* sink = static_cast<IUnknownEx*>(static_cast<ILissomSocketSink*>(this));
    if (!m_UDPSocket->CreateSocket(sink, m_Source.m_Endpoint.dwAddress, m_Source.m_Endpoint.wPort)) {
        WriteSynLog("m_UDPSocket->CreateSocket()=", 0);
        EndDialog(SYNCHRO_FAILED);
        return;
    }
    m_nAttempts = 0;
    // The timer drives the retries, and the first query goes out at once.
    SetTimer(kQueryTimer, kQueryIntervalMs);
    SendQuery();
}

bool CSynchroDlg::SendQuery()
{
    // Carries the low 16 bits of the last HTTP failure code, a reserved 0 and the first DNS
    // server.
    tagSyncQuery query{WORD(m_SynThread.LastFailureCode() & 0xFFFF), 0, FirstDnsServer()};
    BYTE bytes[sizeof(tagSyncQuery)];
    CByteWriter writer(bytes, sizeof(bytes));
    // Written field by field through CByteWriter into the 8-byte layout before sending.
    return WriteSyncQuery(writer, query) && m_UDPSocket.GetInterface() != nullptr &&
           m_UDPSocket->SendData(MAIN_SYNC, SUB_SYNC_QUERY, bytes, sizeof(bytes));
}

bool CSynchroDlg::OnSocketRead(tagCommand command, void* data, WORD size)
{
    // A payload that is not whole records is no reply: the queries go on.
    if (m_nAttempts >= kMostQueries || size % sizeof(tagSyncFileItem) != 0) return true;
    KillTimer(kQueryTimer);
    // Setting the count to its limit makes later datagrams and any late timer tick give up.
    m_nAttempts = kMostQueries;
    StartCheck(CVersionCheckJob::Kind::Records, std::string(static_cast<const char*>(data), size));
    return true;
}

bool CSynchroDlg::OnSocketError(const char* text)
{
    KillTimer(kQueryTimer);
    // Stops the queries in the same way before ending.
    m_nAttempts = kMostQueries;
    // The UDP port is logged as the code.
    WriteSynLog(text != nullptr ? text : "", long(m_Source.m_Endpoint.wPort));
    EndDialog(SYNCHRO_FAILED);
    return true;
}

void CSynchroDlg::OnDestroy()
{
    // All timers are killed whether or not they were set.
    KillTimer(kFadeTimer);
    KillTimer(kQueryTimer);
    KillTimer(kEndTimer);
    if (m_UDPSocket.GetInterface() != nullptr) {
        // The socket is closed before its instance is released.
        m_UDPSocket->CloseSocket();
        m_UDPSocket.CloseInstance();
    }
    // The worker must be gone before the dialog: a request still open gives up now.
    m_SynThread.Abort();
    m_SynThread.ConcludeThread();
    CDialog::OnDestroy();
}
