#pragma once
// The friend-list component of rapport.dll, asked for at version 1.2.1.0.

#include "ICompanionManager.h"
#include "TempldateHelper.h"

class CCompanionManagerHelper : public CTempldateHelper<ICompanionManager> {
public:
    CCompanionManagerHelper()
        : CTempldateHelper(ICompanionManager::kId, ICompanionManager::kVersion, "rapport.dll", "CreateCompanionManager")
    {
    }
};
