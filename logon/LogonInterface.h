#pragma once
// The login window as its host sees it: the window's interface, the host's
// interface that the window calls back, and the four exports of logon.dll
// through which the host drives the window. The lobby includes this header.
//
// Both interfaces answer to the same id: each side queries only the other
// side's object with it, so the id never reaches the wrong table. Their slot
// order is part of the contract between the two modules.

#include "IUnknownEx.h"

struct ILoginWndSink : public IUnknownEx {
    static constexpr GUID kId{0x77740B0B, 0xF455, 0x4B24, {0x85, 0xF0, 0x06, 0xA0, 0x42, 0xDF, 0xC5, 0xD5}};

    // Sends on the login connection; always true.
    virtual bool SendData(WORD main, WORD sub, const void* data, WORD size) = 0;
    virtual bool SendData(WORD main, WORD sub) = 0;
    // Closes the login connection; false when there is no socket.
    virtual bool CloseSocket(bool notify) = 0;
    // The host saw the end of logon for this account.
    virtual bool OnLogonFinish(const char* account) = 0;
};

// Events of OnLoginWndEvent.
constexpr WORD LOGIN_WND_EVENT_CLOSED = 1;     // the user closed the login window
constexpr WORD LOGIN_WND_EVENT_LOGGED_ON = 2;  // logon finished: show the main window

struct ILobbyWndSink : public IUnknownEx {
    static constexpr GUID kId = ILoginWndSink::kId;

    virtual bool OnLoginWndEvent(WORD event) = 0;
    // Every login-server packet that the window does not handle itself; false
    // ends the connection.
    virtual bool OnLogonPacket(WORD main, WORD sub, void* data, WORD size) = 0;
};

#ifdef _WIN32
#ifdef LOGON_BUILDING
#define LOGON_API __declspec(dllexport)
#else
#define LOGON_API __declspec(dllimport)
#endif

// The hidden login window for this host (which may be null); null on failure.
extern "C" LOGON_API ILoginWndSink* InitLoginWnd(IUnknownEx* host);
// Shows the window for a new logon; 0.
extern "C" LOGON_API int ShowLoginWnd();
// Hides the window; with save non-zero also writes the remembered accounts; 0.
extern "C" LOGON_API int HideLoginWnd(int save);
// Destroys the window.
extern "C" LOGON_API void FreeLoginWnd();
#endif
