#pragma once
// The library's process-wide state and what its objects share: the fresh
// key's system sources and the failure log.
//
// Where the process-wide state starts and ends: DllMain does nothing but
// register the library as an extension of the window framework at load and
// deregister it at FreeLibrary. Windows Sockets and the window class of the
// sockets' hidden windows belong to the live socket objects instead: the
// first socket made starts both (from its constructor, through
// CNetworkModule::Acquire), the last one destroyed ends both (from its
// destructor, after its window is gone, through CNetworkModule::Release),
// under one lock. Nothing of it runs under the loader lock, and a library
// freed after its last socket leaves no class and no start of Windows
// Sockets behind. A factory whose object cannot acquire the state returns
// null.

#include "PacketCipher.h"

#include <windows.h>

class CNetworkModule {
public:
    // Starts Windows Sockets and registers the window class for the first
    // holder; raises a text (and holds nothing) when either fails.
    static void Acquire();
    // The last holder unregisters the class and cleans Windows Sockets up.
    static void Release();
    // This library's module handle.
    static HINSTANCE Instance();
};

// A new GUID and two readings of the millisecond tick count.
void SystemKeySeed(tagKeySeed& seed);

// Appends "text#line" to "\trgame.log" in "\trgame Files" of the user's
// documents folder, creating the folder when missing.
void WriteFailureLog(const char* text, int line);
