#pragma once
// Our stand-in for the friend-list component: the session that the lobby
// starts once its outside components exist and stops when the user leaves.
// The rooms' relation records are added with the room.
//
// rapport.dll has no DllMain and no process-wide state: each object is its
// own session and ends with its release.

#include "ICompanionManager.h"

// The version this build serves (rapport.dll: 1.2.1.0); a test build serves
// an older one to show that the lobby refuses it.
extern const DWORD g_dwServedVersion;

class CCompanionManager : public CComponentObject<ICompanionManager> {
public:
    void* QueryInterface(const IID& iid, DWORD version) override;

    // False when a session is running already: the lobby starts one per logon.
    bool StartService() override;
    // False when no session was running.
    bool StopService() override;

private:
    bool m_bStarted = false;
};
