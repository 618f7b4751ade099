/*
 * Gives the item under way's installed name, empty until SetCurrent sets a valid index.
 */
#include "UpdateWork.h"

std::string CUpdateWork::CurrentName() const
{
    int current = m_nCurrent.load();
    return current >= 0 && std::size_t(current) < m_Names.size() ? m_Names[std::size_t(current)] : "";
}
