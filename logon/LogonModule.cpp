// logon.dll's exports: the host creates, shows, hides and frees the login
// window through them.
#include "LogonModule.h"

#include "Extensions.h"
#include "LogonFrame.h"
#include "LogonInterface.h"

namespace {

CLogonFrame* g_pLogonFrame = nullptr;

bool HasWindow() { return g_pLogonFrame != nullptr && g_pLogonFrame->IsWindow(); }

}  // namespace

void ForgetLogonFrame(CLogonFrame* frame)
{
    if (g_pLogonFrame == frame) g_pLogonFrame = nullptr;
}

extern "C" LOGON_API ILoginWndSink* InitLoginWnd(IUnknownEx* host)
{
    ILobbyWndSink* lobby = nullptr;
    if (host != nullptr) lobby = static_cast<ILobbyWndSink*>(host->QueryInterface(ILobbyWndSink::kId, INTERFACE_VERSION));
    delete g_pLogonFrame;
    g_pLogonFrame = new CLogonFrame(lobby);
    // A failed class registration is the framework's resource failure, for the caller.
    if (!g_pLogonFrame->CreateFrame()) return nullptr;
    return static_cast<ILoginWndSink*>(g_pLogonFrame->QueryInterface(ILoginWndSink::kId, INTERFACE_VERSION));
}

extern "C" LOGON_API int ShowLoginWnd()
{
    if (HasWindow()) g_pLogonFrame->ShowFrame();
    return 0;
}

extern "C" LOGON_API int HideLoginWnd(int save)
{
    if (HasWindow()) g_pLogonFrame->HideLoginFrame(save != 0);
    return 0;
}

extern "C" LOGON_API void FreeLoginWnd()
{
    if (HasWindow()) g_pLogonFrame->DestroyWindow();
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    // The lobby finds the library's templates through the framework.
    if (reason == DLL_PROCESS_ATTACH) return HubRegisterExtension(module);
    // At process end (reserved set) the windows and the list are gone with the process.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        delete g_pLogonFrame;
        g_pLogonFrame = nullptr;
        HubUnregisterExtension(module);
    }
    return TRUE;
}
