#pragma once
// Extension libraries of the framework: libraries register at process attach
// and leave at detach, so that a resource asked for without naming a module
// (a dialog template the lobby opens by number) is found in whichever library
// holds it. The list is one per process and may change from any thread.

#include "HubFrame.h"

// False for a null module or one that is registered already.
extern "C" HUBFRAME_API bool HubRegisterExtension(HINSTANCE module);
extern "C" HUBFRAME_API void HubUnregisterExtension(HINSTANCE module);

// The module holding the resource: the program's own first, then the
// extensions in the order they registered; null when none holds it.
extern "C" HUBFRAME_API HINSTANCE HubFindResourceModule(const char* name, const char* type);
