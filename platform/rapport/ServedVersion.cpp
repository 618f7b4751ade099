/*
 * The served version is the interface's own, and it is passed to QueryServedInterface on each
 * query.
 */
#include "CompanionManager.h"

const DWORD g_dwServedVersion = ICompanionManager::kVersion;
