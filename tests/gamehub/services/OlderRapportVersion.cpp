#include "CompanionManager.h"

// A friend-list component one minor version behind what the lobby asks for.
const DWORD g_dwServedVersion = PackVersion(1, 1, 1, 0);
