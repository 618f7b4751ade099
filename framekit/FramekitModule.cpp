// framekit.dll's start and end: nothing but its registration as an extension
// library of the framework, so that a host that constructs framekit's dialogs
// finds their templates here.
#include "Extensions.h"

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved)
{
    // A refused registration refuses the load: the templates would be missing.
    if (reason == DLL_PROCESS_ATTACH) return HubRegisterExtension(module);
    // At process end (reserved set) the list goes with the process.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) HubUnregisterExtension(module);
    return TRUE;
}
