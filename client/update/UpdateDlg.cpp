/*
 * The updater's layered, always-on-top window. It gives its session the window's callbacks
 * (downloads, file work, messages, starting the lobby) and turns the two worker messages back into
 * session calls. A 200 ms timer redraws progress and status. Downloads run on CLoopThread and
 * installs on a separate worker through CFileJob. Closing abandons the session before stopping
 * either worker, with bounded waits.
 */
#include "UpdateDlg.h"
#include "AlphaText.h"
#include "Huffman.h"
#include "LayeredWindow.h"
#include "ServerDefaults.h"
#include "UpdateIds.h"
#include "UpdateLog.h"
#include "WinApp.h"
#include "WindowMessages.h"
#include "WindowPost.h"
#include "WideText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const char* const kTitle = "澄岚更新 2.0.2.5";
const wchar_t* const kFace = L"宋体";
const RECT kProgressRect{28, 138, 318, 156};
const RECT kCloseRect{329, 135, 394, 159};
constexpr int kDragTop = 12;
constexpr int kDragBottom = 84;

// How long closing waits for the work on the files to stop.
constexpr DWORD kWorkStopWaitMs = 30000;

tagUpdateTexts Texts()
{
    return {CUpdateDlg::LoadText(IDS_UNSUPPORTED), CUpdateDlg::LoadText(IDS_LOST_ARGUMENT),
            CUpdateDlg::LoadText(IDS_BUSY), CUpdateDlg::LoadText(IDS_NO_FOLDER), CUpdateDlg::LoadText(IDS_ABNORMAL)};
}

// One work on the files, with files of its own: it needs nothing of the
// window while it runs.
class CFileJob : public CWorkerJob {
public:
    explicit CFileJob(std::shared_ptr<CUpdateWork> work) : m_pWork(std::move(work)) {}
    void Run() override
    {
        // Log lines go straight to the update log, and the job owns its own file layer, so the
        // dialog is not touched off the window thread.
        m_pWork->Run(m_Files, [](const std::string& line) { WriteUpdateLog(line); });
    }
    void OnFinish() override { Post(WM_UPDATE_WORK_DONE, 0, 0); }

protected:
    // A stop only asks the work to end; the work checks that request between its steps.
    void OnStopRequested() override { m_pWork->RequestStop(); }

private:
    std::shared_ptr<CUpdateWork> m_pWork;
    CWindowsInstallFiles m_Files;
};

}  // namespace

CUpdateDlg::CUpdateDlg(const std::string& programFolder, const std::string& ownName)
    : CDialog(IDD_UPDATE), m_strProgramFolder(programFolder),
      m_Session(*this, m_Files, Texts(), programFolder, ownName)
{
}

CUpdateDlg::~CUpdateDlg()
{
    // Same order as Close: the session is abandoned before the file worker and the download are
    // stopped.
    m_Session.Abandon();
    m_FileWorker.Stop(kWorkStopWaitMs);
    m_Thread.Stop();
    if (m_hIcon != nullptr) DestroyIcon(m_hIcon);
}

std::string CUpdateDlg::LoadText(UINT id)
{
    wchar_t text[512];
    int length = LoadStringW(GetModuleHandleW(nullptr), id, text, 512);
    if (length <= 0) return "";
    char narrow[1024];
    // One byte of the buffer is held back; the string is built from the written count, so no
    // terminator is needed.
    int written = WideCharToMultiByte(CP_ACP, 0, text, length, narrow, sizeof(narrow) - 1, nullptr, nullptr);
    return std::string(narrow, std::size_t(written > 0 ? written : 0));
}

std::string CUpdateDlg::PortalPage()
{
    char url[256];
    // The current time as date makes each page URL differ.
    std::snprintf(url, sizeof(url), "http://" HUB_PORTAL_HOST "/download/router.htm?object=null&date=%ld",
                  long(std::time(nullptr)));
    return url;
}

BOOL CUpdateDlg::OnInitDialog()
{
    m_hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_UPDATE));
    SendMessage(WM_SETICON, ICON_BIG, LPARAM(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, LPARAM(m_hIcon));
    HMODULE module = GetModuleHandleA(nullptr);
    GUI::LoadPngResource(module, IDP_BACKGROUND, m_Background);
    m_Controls.SetWindowHandle(m_hWnd);
    m_Progress.Create(kProgressRect, &m_Controls);
    m_Progress.LoadImage(module, IDP_PROGRESS);
    m_CloseButton.Create(&m_Controls, "", kCloseRect, true, IDC_CLOSE_BUTTON);
    m_CloseButton.LoadButtonImage(module, IDP_CLOSE);
    // The layered style is what lets UpdateLayeredPicture in Render draw the window, and topmost
    // keeps it above other windows.
    SetWindowLongA(m_hWnd, GWL_EXSTYLE, GetWindowLongA(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED | WS_EX_TOPMOST);
    SetWindowPos(m_hWnd, nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    SetWindowText(kTitle);
    // The range is set again from the live totals on every tick.
    m_Progress.SetRange(0, int(m_Session.Progress().total));

    std::vector<BYTE> nexus;
    std::string nexusPath = m_strProgramFolder + "nexusEx.dat";
    // A missing or undecodable nexusEx.dat gives the session null.
    bool decoded = GetFileAttributesA(nexusPath.c_str()) != INVALID_FILE_ATTRIBUTES &&
                   DecodeHuffmanFile(nexusPath.c_str(), nexus);
    SetTimer(kTimer, 200);
    // On a failed start the timer still runs; on success the first tick is drawn at once.
    if (!m_Session.Start(decoded ? &nexus : nullptr)) return TRUE;
    OnTimer(kTimer);
    return TRUE;
}

LRESULT CUpdateDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The owner-drawn controls see each message first and may consume it.
    if (m_Controls.OnWndMsg(msg, wParam, lParam, &result)) return result;
    switch (msg) {
    case WM_LOOP_RESULT:
        OnLoopResult(reinterpret_cast<const tagLoopResult*>(lParam));
        return 0;
    case WM_UPDATE_WORK_DONE:
        OnWorkDone();
        return 0;
    case WM_LBUTTONDOWN:
        // A press between y 12 and 84 drags the window like a title bar.
        if (short(HIWORD(lParam)) >= kDragTop && short(HIWORD(lParam)) <= kDragBottom) {
            ::SendMessageA(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
            return 0;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // The paint is validated first; drawing goes to the layered bitmap, not the paint DC.
        BeginPaint(m_hWnd, &paint);
        EndPaint(m_hWnd, &paint);
        Render();
        return 0;
    }
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

bool CUpdateDlg::OnCommand(UINT id, UINT code, HWND control)
{
    if (id != IDC_CLOSE_BUTTON) return CDialog::OnCommand(id, code, control);
    Close();
    return true;
}

void CUpdateDlg::OnTimer(UINT_PTR id)
{
    if (id != kTimer) return CDialog::OnTimer(id);
    tagUpdateProgress progress = m_Session.Progress();
    // The control takes int, so both values are clamped: a 5 GB total shows as 2147483647, which
    // is 2097151KB.
    DWORD total = DWORD(std::min<std::uint64_t>(progress.total, 0x7FFFFFFF));
    DWORD done = DWORD(std::min<std::uint64_t>(progress.done, total));
    m_Progress.SetRange(0, int(total));
    m_Progress.SetPos(int(done));
    m_strStatus = WideText("正在下载：" + progress.name);
    char size[128];
    std::snprintf(size, sizeof(size), "总大小：%dKB 已完成：%dKB", int(total / 1024), int(done / 1024));
    m_strSize = WideText(size);
    Render();
}

void CUpdateDlg::Render()
{
    // Nothing is drawn after closing has begun.
    if (m_hWnd == nullptr || m_bClosing) return;
    UpdateLayeredPicture(m_hWnd, kWidth, kHeight, [this](HDC memory) {
        if (!m_Background.IsNull())
            m_Background.DrawImagePart(memory, 0, 0, 0, 0, m_Background.GetWidth(), m_Background.GetHeight());
        m_Controls.OnDraw(memory, nullptr);
        DrawAlphaText(memory, m_strStatus, RECT{31, 95, 400, 111}, kFace, 9.0f, RGB(255, 255, 255), 0);
        DrawAlphaText(memory, m_strSize, RECT{31, 115, 400, 131}, kFace, 9.0f, RGB(255, 255, 255), 0);
    });
}

void CUpdateDlg::OnLoopResult(const tagLoopResult* result)
{
    // Only the result of the download under way: it stays in its job.
    if (m_bClosing || result == nullptr || result != m_Thread.Result()) return;
    // Copied before the session runs, since a new Start replaces the job whose record this points
    // to.
    tagLoopResult copy = *result;
    // Stop waits for the worker, which after posting only has to end.
    m_Thread.Stop();  // the thread has posted: it ends now
    m_Session.OnLoopResult(copy.m_dwCode, copy.m_szText);
    // Checked again, because closing can begin during the session's handling.
    if (!m_bClosing) OnTimer(kTimer);
}

void CUpdateDlg::OnWorkDone()
{
    if (m_bClosing) return;
    // A bounded wait for the posting worker to finish before the session reacts.
    m_FileWorker.Wait(kWorkStopWaitMs);  // it has posted: it ends now
    m_Session.OnWorkDone();
    if (!m_bClosing) OnTimer(kTimer);
}

bool CUpdateDlg::StartDownload(tagUpdateRequest& request)
{
    // The request's expected size becomes the download's cap.
    return m_Thread.Start(m_hWnd, request, request.m_dwExpected);
}

bool CUpdateDlg::StartWork(std::shared_ptr<CUpdateWork> work)
{
    auto job = std::make_shared<CFileJob>(std::move(work));
    // The job's finish reaches this window as WM_UPDATE_WORK_DONE.
    job->SetPost(PostToWindow(m_hWnd));
    return m_FileWorker.Start(job);
}

void CUpdateDlg::WriteLog(const std::string& line)
{
    WriteUpdateLog(line);
}

void CUpdateDlg::ShowMessage(const std::string& text)
{
    MessageBoxA(m_hWnd, text.c_str(), kTitle, MB_OK | MB_ICONINFORMATION);
}

bool CUpdateDlg::AskYesNo(const std::string& text)
{
    return MessageBoxA(m_hWnd, text.c_str(), "异常", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CUpdateDlg::OpenPortal()
{
    HubOpenUrl(PortalPage().c_str());
}

bool CUpdateDlg::StartLobby(const std::string& path)
{
    // The path is quoted so that spaces stay part of it, and "-n" follows.
    std::string command = "\"" + path + "\" -n";
    // CreateProcessA may write to its command line, so it gets a mutable copy.
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, m_strProgramFolder.c_str(),
                        &startup, &process))
        return false;
    // Both handles are closed at once; the lobby is not waited for.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void CUpdateDlg::Close()
{
    // Only the first call acts; any later call returns at once.
    if (m_bClosing) return;
    m_bClosing = true;
    ShowWindow(SW_HIDE);
    KillTimer(kTimer);
    m_Session.Abandon();
    m_FileWorker.Stop(kWorkStopWaitMs);
    m_Thread.Stop();
    // EndDialog with IDCANCEL ends DoModal.
    EndDialog(IDCANCEL);
}
