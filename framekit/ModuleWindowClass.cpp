/*
 * Registers the class with its stock brush or none, and unregisters it when RemoveObject brings
 * the object count to zero.
 */
#include "ModuleWindowClass.h"

void CModuleWindowClass::Register()
{
    auto background = m_stockBrush >= 0 ? static_cast<HBRUSH>(::GetStockObject(m_stockBrush)) : nullptr;
    if (!CWnd::RegisterWndClass(m_name, m_style, background)) throw CResourceException();
}

void CModuleWindowClass::RemoveObject()
{
    if (--m_objects == 0) ::UnregisterClassA(m_name, HUB_THIS_MODULE);
}
