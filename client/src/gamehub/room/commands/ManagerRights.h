#pragma once
// The local user's manager-right bits, as the room's commands test them.

#include "PlatformTypes.h"

inline bool HasRightKickUser(DWORD managerRight) { return (managerRight & 0x0020) != 0; }
inline bool HasRightLookupUserIP(DWORD managerRight) { return (managerRight & 0x0100) != 0; }
inline bool HasRightSendWarning(DWORD managerRight) { return (managerRight & 0x0200) != 0; }
inline bool HasRightSendSystemMessage(DWORD managerRight) { return (managerRight & 0x0400) != 0; }
inline bool HasRightRoomOption(DWORD managerRight) { return (managerRight & 0x2000) != 0; }
