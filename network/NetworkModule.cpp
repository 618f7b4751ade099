// The library's start and end, its factory exports and what its objects share.
#include "NetworkModule.h"

#include "ClientSocket.h"
#include "LissomSocket.h"
#include "SeniorSocket.h"

#include "Extensions.h"
#include "FailureLog.h"

#include <objbase.h>

#include <cstdio>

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

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(module);
        if (!HubRegisterExtension(module)) return FALSE;
        WSADATA data;
        if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
            HubUnregisterExtension(module);
            return FALSE;
        }
        CNotifyWindow::RegisterWindowClass(module);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        CNotifyWindow::UnregisterWindowClass(module);
        WSACleanup();
        HubUnregisterExtension(module);
    }
    return TRUE;
}
