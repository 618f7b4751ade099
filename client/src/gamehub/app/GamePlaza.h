#pragma once
// The lobby's application: its start decides whether this process may run
// (one lobby, administrator rights), brings the installed files up to date
// (the start-up check, the hand-over to the updater), starts the skin, the
// options and the outside components, makes the main frame and hands the
// user to the login window. Its exit releases the skin library.

#include "RegistryOptionStore.h"
#include "SkinRecordFile.h"
#include "SkinUiTint.h"
#include "WinApp.h"

#include <memory>

class CGameFrame;

class CGamePlazaApp : public CWinApp {
public:
    CGamePlazaApp();
    ~CGamePlazaApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    void OnThreadMessage(const MSG& msg) override;

    BYTE m_bNeedSynchro = 0;
    CSkinRecordFile m_SkinRecordFile;

private:
    // Step 2 over the start's mutex; false ends the start.
    bool CheckInstance(HANDLE mutex);
    // Steps 3 to 17; false ends the start.
    bool StartInstance();
    bool RunSynchro(const std::string& programFolder);
    // Steps 9 to 17.
    bool StartLobby(const std::string& programFolder);
    void ShowDownloadLatest(UINT icon, bool skinned);

    CRegistryOptionStore m_OptionStore;
    CSkinUiTint m_SkinTint;
    std::unique_ptr<CGameFrame> m_pGameFrame;
};
