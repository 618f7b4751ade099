#pragma once
// The application object: the message loop with its pre-translation chain
// (windows and dialogs of every module join it), the main window, the
// registry profile and opening addresses with the shell. The state is the
// framework DLL's, so it is one per process whichever module asks.

#include "HubFrame.h"
#include "Object.h"

#include <functional>
#include <string>

class CWnd;

class HUBFRAME_API CWinApp : public CObject {
public:
    explicit CWinApp(const char* appName);
    ~CWinApp() override;

    static CWinApp* GetApp();

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return m_exitCode; }
    // A message posted to the thread without a window. The system drops such
    // messages, so the framework's loops (main and modal) hand them here.
    virtual void OnThreadMessage(const MSG& msg) {}
    // InitInstance, the message loop until WM_QUIT, ExitInstance.
    virtual int Run();

    // Offered every message before it is dispatched; true swallows it.
    static bool PreTranslate(MSG* msg);
    static void AddPreTranslate(CWnd* wnd);
    static void RemovePreTranslate(CWnd* wnd);

    // Pumps messages until done() answers true or WM_QUIT arrives (which is
    // posted again for the outer loop). False when the loop ended by WM_QUIT.
    static bool RunModalLoop(const std::function<bool()>& done);
    // Dispatches what is queued now, without waiting. False on WM_QUIT.
    static bool PumpWaitingMessages();
    // The chain, then translation and dispatch, for one message.
    static void Dispatch(MSG& msg);

    static void SetMainWnd(CWnd* wnd);
    static CWnd* GetMainWnd();

    // The profile: HKCU\Software\<key>\<application name>\<section>.
    void SetRegistryKey(const char* key);
    const std::string& GetAppName() const { return m_appName; }
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue) const;
    bool WriteProfileInt(const char* section, const char* entry, int value) const;
    std::string GetProfileString(const char* section, const char* entry, const char* defaultValue = "") const;
    bool WriteProfileString(const char* section, const char* entry, const char* value) const;

protected:
    std::string m_appName;
    std::string m_registryKey;
    int m_exitCode = 0;

private:
    std::string SectionKey(const char* section) const;
};

// Loads rich edit 2.0 (riched20.dll) from the system folder by its full path,
// once per process; true when it is loaded.
extern "C" HUBFRAME_API BOOL HubInitRichEdit2();

// The main window's handle or null, for modules that centre on it.
extern "C" HUBFRAME_API HWND HubGetMainWindow();

// Opens an address (or a document) with the shell's "open" verb.
extern "C" HUBFRAME_API BOOL HubOpenUrl(const char* url);
