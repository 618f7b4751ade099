#include "CompanionManager.h"

void* CCompanionManager::QueryInterface(const IID& iid, DWORD version)
{
    return QueryServedInterface<ICompanionManager>(this, iid, version, g_dwServedVersion);
}

bool CCompanionManager::StartService()
{
    if (m_bStarted) return false;
    m_bStarted = true;
    return true;
}

bool CCompanionManager::StopService()
{
    bool wasStarted = m_bStarted;
    m_bStarted = false;
    return wasStarted;
}

extern "C" __declspec(dllexport) void* CreateCompanionManager(const IID& iid, DWORD version)
{
    return CreateComponentObject<CCompanionManager>(iid, version);
}
