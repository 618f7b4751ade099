#pragma once
// The updater's one window: a layered popup with the background picture, the
// progress control, the close button and the status and size lines, which
// runs the portable core (CUpdateSession), its downloads (CLoopThread) and
// its work on the downloaded files (m_FileWorker). Its own thread does no
// file work: it stays free to answer and to paint the progress.

#include "Dialog.h"
#include "GUIButton.h"
#include "GUIControl.h"
#include "GUIDegree.h"
#include "LoopThread.h"
#include "SkinImage.h"
#include "UpdateSession.h"
#include "WindowsInstallFiles.h"

#include <string>

class CUpdateDlg : public CDialog, private IUpdateShell {
public:
    static constexpr UINT_PTR kTimer = 2000;
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 194;

    // programFolder with a trailing backslash.
    CUpdateDlg(const std::string& programFolder, const std::string& ownName);
    ~CUpdateDlg() override;

    // The list named by the updater's argument ("\update.dat").
    bool LoadUpdateListArgument(const std::string& argument) { return m_Session.LoadUpdateListArgument(argument); }

    static std::string LoadText(UINT id);
    // The portal's download page with the current time.
    static std::string PortalPage();

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnTimer(UINT_PTR id) override;
    void OnCancel() override { Close(); }
    void OnOK() override {}

private:
    // IUpdateShell
    bool StartDownload(tagUpdateRequest& request) override;
    bool StartWork(std::shared_ptr<CUpdateWork> work) override;
    void WriteLog(const std::string& line) override;
    void ShowMessage(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    void OpenPortal() override;
    bool StartLobby(const std::string& path) override;
    void Close() override;

    // Draws everything into a 32-bit image and hands it to the layered window.
    void Render();
    void OnLoopResult(const tagLoopResult* result);
    void OnWorkDone();

    std::string m_strProgramFolder;
    CWindowsInstallFiles m_Files;
    CUpdateSession m_Session;
    std::wstring m_strStatus;
    std::wstring m_strSize;
    HICON m_hIcon = nullptr;
    GUI::CSkinImage m_Background;
    GUI::CGUIDegree m_Progress;
    GUI::CGUIButton m_CloseButton;
    GUI::CGUIControl m_Controls;
    CLoopThread m_Thread;
    // Checks and installs the downloads, apart from the window's thread.
    CWorkerThread m_FileWorker;
    bool m_bClosing = false;
};
