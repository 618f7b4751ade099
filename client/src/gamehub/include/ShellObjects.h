#pragma once
// The lobby's process-wide objects. They are built before the program's
// entry, in this order, and end after it: the global units, the global
// attemper, the global options (whose profile makes its chat containers
// with element.dll's factory), the pool of free user items that every
// room's users come from (its items are deleted by the main frame's end). The start-up fills them: folders, options
// bound to the registry profile and the skin, components.

#include "GlobalAttemper.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "UserItemPool.h"

extern CGlobalUnits g_GlobalUnits;
extern CGlobalAttemper g_GlobalAttemper;
extern CGlobalOption g_GlobalOption;
extern CUserItemPool g_UserItemPool;
