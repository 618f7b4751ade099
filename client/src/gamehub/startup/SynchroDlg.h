#pragma once
// The start-up check's splash: a layered window that fades in while the
// worker fetches the version list, has the list compared with the installed
// files on the worker too (CVersionCheckJob: the files are digested apart
// from the window), asks over UDP when no HTTP address answered, writes the
// stale files to update.dat and ends with 256 (stale files listed), 2
// (nothing stale, no list, no answer) or 512 (failure).

#include "Dialog.h"
#include "LissomSocketHelper.h"
#include "SkinImage.h"
#include "SplashFade.h"
#include "SynThread.h"
#include "SynchroSource.h"
#include "VersionCheckJob.h"
#include "WorkerThread.h"

#include <memory>
#include <string>

constexpr INT_PTR SYNCHRO_STALE = 256;
constexpr INT_PTR SYNCHRO_NOTHING = 2;
constexpr INT_PTR SYNCHRO_FAILED = 512;

class CSynchroDlg : public CDialog, public ILissomSocketSink {
public:
    explicit CSynchroDlg(const std::string& resourceFolder);
    ~CSynchroDlg() override;

    // IUnknownEx: a member of its owner, never released by the socket.
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(const IID& iid, DWORD version) override;
    // ILissomSocketSink
    bool OnSocketError(const char* text) override;
    bool OnSocketRead(tagCommand command, void* data, WORD size) override;

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    CSynchroSource ReadServerAddress();
    void ShowSplash();
    void OnFetched();
    // Compares what came (the list, or the UDP records) on the worker.
    void StartCheck(CVersionCheckJob::Kind kind, std::string what);
    void OnChecked();
    void OnFetchFailed();
    void OnAttemptFailed(LPARAM failure);
    bool SendQuery();
    // Logs the check's notes; false when update.dat could not be written.
    bool WriteUpdateList(const CVersionListCheck& check);
    // At once when the splash is fully shown, else once the fade completes.
    void EndAfterFade(INT_PTR result);

    int m_nResult = SYNCHRO_NOTHING;
    int m_nAttempts = 0;
    CSplashFade m_Fade;
    std::string m_strFolder;
    std::string m_strProgramFolder;
    CSynchroSource m_Source;
    CSkinImage m_Splash;
    CSynThread m_SynThread;
    CWorkerThread m_CheckWorker;
    std::shared_ptr<CVersionCheckJob> m_pCheck;
    CLissomSocketHelper m_UDPSocket;
};
