#pragma once
// The friend-list component (rapport.dll, factory "CreateCompanionManager"),
// asked for at version 1.2.1.0. The lobby starts it once the outside
// components exist and stops it when the user leaves; the rooms' relation
// records come with the room (further slots are appended after these).

#include "IUnknownEx.h"

struct ICompanionManager : public IUnknownEx {
    static constexpr GUID kId{0x7BEF6DEB, 0x5915, 0x4021, {0xA1, 0x4F, 0xA9, 0xA3, 0xEC, 0xAD, 0x74, 0xF3}};
    static constexpr DWORD kVersion = PackVersion(1, 2, 1, 0);

    // Slot 3: the logged-on user's session begins.
    virtual bool StartService() = 0;
    // Slot 4: the user leaves (exit or switch of account).
    virtual bool StopService() = 0;
};
