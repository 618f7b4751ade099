#include "ShellObjects.h"

#include "ChatElementContainerHelper.h"

// One translation unit: their order of construction is the order written.
CGlobalUnits g_GlobalUnits;
CGlobalAttemper g_GlobalAttemper;
CGlobalOption g_GlobalOption(&CChatElementContainerHelper::Make);
CUserItemPool g_UserItemPool;
