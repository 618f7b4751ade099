#pragma once
// mobile.dll: our stand-in for the mobile-game service of the plaza. It keeps
// the plaza's sink for its two events (1 the mobile kind's online count, a
// 32-bit count; 2 the account's names asked for), starts the mobile edition
// for a program folder, and keeps what the plaza sends it.
//
// User-interface thread only, like the plaza that calls it.

#include "PlatformTypes.h"

#include <windows.h>
// The export of the service below, not the service manager's call.
#undef StartService

#ifdef MOBILE_BUILD
#define MOBILE_API extern "C" __declspec(dllexport)
#else
#define MOBILE_API extern "C" __declspec(dllimport)
#endif

// The plaza's callback: a value it ignores, the event, the event's data.
struct ITCPMobileSink {
    virtual bool OnMobileEvent(DWORD reserved, WORD event, const void* data) = 0;

protected:
    ~ITCPMobileSink() = default;
};

constexpr WORD MOBILE_EVENT_ONLINE = 1;
constexpr WORD MOBILE_EVENT_ACCOUNT = 2;

// Keeps the sink (null forgets it). Always true.
MOBILE_API BOOL SetupService(ITCPMobileSink* sink);
// Starts "<folder>\TaloriaMobile\TaloriaMobile.exe" by its full path; false
// when it is not there or does not start.
MOBILE_API BOOL StartService(const char* programFolder);
// Keeps a copy of the data with its three values; false for a null buffer
// with a size.
MOBILE_API BOOL SendDataB(DWORD value, WORD mainCode, WORD subCode, const void* data, WORD size);

// What the service side does and was given, for the hosts' tests: raises an
// event to the kept sink (false without one), and reads back the last
// SendDataB (its size, or -1 when nothing was sent; the data cut to size).
MOBILE_API BOOL RaiseMobileEvent(WORD event, const void* data);
MOBILE_API int GetSentMobileData(DWORD* value, WORD* mainCode, WORD* subCode, void* data, int size);
