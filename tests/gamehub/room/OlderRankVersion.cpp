#include "GameRankManager.h"

// A build of rankTier.dll older than the rooms ask for.
const DWORD g_dwServedRankVersion = PackVersion(1, 1, 0, 0);
