// The library's registration, its process-wide state, its factory exports
// and what its objects share.
#include "NetworkModule.h"

#include "ClientSocket.h"
#include "LissomSocket.h"
#include "SeniorSocket.h"

#include "Extensions.h"
#include "FailureLog.h"

#include <objbase.h>

#include <winsock2.h>

#include <cstdio>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// Guards the holder count and both starts; a static initial value, so that
// nothing has to be set up at load.
SRWLOCK g_StateLock = SRWLOCK_INIT;
unsigned g_nHolders = 0;

}  // namespace

HINSTANCE CNetworkModule::Instance()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

void CNetworkModule::Acquire()
{
    AcquireSRWLockExclusive(&g_StateLock);
    const char* failure = nullptr;
    if (g_nHolders == 0) {
        WSADATA data;
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
            failure = "SOCKET.网络初始化失败";
        } else if (!CNotifyWindow::RegisterWindowClass(Instance())) {
            WSACleanup();
            failure = "SOCKET.窗口类注册失败";
        }
    }
    if (failure == nullptr) ++g_nHolders;
    ReleaseSRWLockExclusive(&g_StateLock);
    if (failure != nullptr) throw failure;
}

void CNetworkModule::Release()
{
    AcquireSRWLockExclusive(&g_StateLock);
    if (g_nHolders != 0 && --g_nHolders == 0) {
        CNotifyWindow::UnregisterWindowClass(Instance());
        WSACleanup();
    }
    ReleaseSRWLockExclusive(&g_StateLock);
}

void SystemKeySeed(tagKeySeed& seed)
{
    if (CoCreateGuid(&seed.guid) != S_OK) seed.guid = GUID{};
    seed.dwTickFirst = GetTickCount();
    seed.dwTickSecond = GetTickCount();
}

void WriteFailureLog(const char* text, int line)
{
    char entry[1024];
    std::snprintf(entry, sizeof(entry), "%s#%d\n", text != nullptr ? text : "", line);
    AppendFailureLog(entry);
}

extern "C" __declspec(dllexport) void* CreateClientSocket(const GUID& iid, DWORD version)
{
    return CreateComponentObject<CClientSocket>(iid, version);
}

extern "C" __declspec(dllexport) void* CreateSeniorSocket(const GUID& iid, DWORD version)
{
    return CreateComponentObject<CSeniorSocket>(iid, version);
}

extern "C" __declspec(dllexport) void* CreateLissomSocket(const GUID& iid, DWORD version)
{
    return CreateComponentObject<CLissomSocket>(iid, version);
}

// Only the framework's registration: Windows Sockets and the window class
// are the sockets' business (see NetworkModule.h). At process end nothing
// needs undoing.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) return HubRegisterExtension(module) ? TRUE : FALSE;
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) HubUnregisterExtension(module);
    return TRUE;
}
