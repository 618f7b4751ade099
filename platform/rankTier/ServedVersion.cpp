/*
 * The served version is the interface's own, and it is passed to QueryServedInterface on each
 * query.
 */
#include "GameRankManager.h"

const DWORD g_dwServedRankVersion = IRankTierManager::kVersion;
