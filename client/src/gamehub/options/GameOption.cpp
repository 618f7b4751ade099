/*
 * Holds one game kind's lobby options and moves them between an option store and its fields, under
 * a profile section named after the kind's module. The constructor copies the kind ID and module
 * name from the list item. GetSectionName turns the module name into the section name. LoadOption
 * and SaveOption both return without touching the store when that section comes out empty. Load
 * reads each setting with its current value as default, so a missing key leaves the field as it
 * was.
 */
#include "GameOption.h"

#include "ListKind.h"
#include "OptionSettings.h"

#include <cstdlib>
#include <cstring>

CGameOption::CGameOption(CListKind* kind)
    : m_nKindID(kind->GetItemRecord()->wKindID), m_pListKind(kind)
{
    // Copies the whole fixed-size field, including the bytes after the terminator; GetSectionName
    // later checks all of them.
    std::memcpy(m_szModuleName, kind->GetItemRecord()->szModuleName, sizeof(m_szModuleName));
}

CGameOption::~CGameOption() = default;

std::string CGameOption::GetSectionName() const
{
    // Every byte of the buffer must be NUL, a dot, a digit or an ASCII letter, or the section is
    // empty and nothing is read or written. The last dot and what follows it are then cut:
    // "Chess.exe" gives "Chess", and "a.b.dll" gives "a.b".
    for (char c : m_szModuleName) {
        bool allowed = c == '\0' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                       (c >= 'a' && c <= 'z');
        if (!allowed) return "";
    }
    std::string name(FieldText(m_szModuleName));
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

void CGameOption::LoadOption(IOptionStore& store)
{
    std::string section = GetSectionName();
    if (section.empty()) return;
    // LessScore is kept as a decimal string rather than a profile number, so text that atoi cannot
    // parse loads as 0.
    m_lLessScore = std::atoi(store.GetProfileString(section.c_str(), "LessScore", "0").c_str());
    COptionSettings settings(store, section.c_str());
    settings.Read("LimitScore", m_bLimitScore);
    settings.Read("FleeRate", m_cbFleeRate);
    settings.Read("LimitFlee", m_bLimitFlee);
    settings.Read("WinRate", m_cbWinRate);
    settings.Read("LimitWin", m_bLimitWin);
    settings.Read("WithMember", m_bWithMember);
    settings.Read("ExcludeInvite", m_bExcludeInvite);
    settings.Read("InviteFocus", m_TableDisplay.bInviteFocus);
    settings.Read("SitdownFocus", m_TableDisplay.bSitdownFocus);
    settings.Read("SitdownReady", m_TableDisplay.bSitdownReady);
    settings.Read("TableDisplay", m_TableDisplay.nTableDisplay);
}

void CGameOption::SaveOption(IOptionStore& store) const
{
    std::string section = GetSectionName();
    if (section.empty()) return;
    COptionSettings settings(store, section.c_str());
    settings.Write("LimitScore", m_bLimitScore);
    store.WriteProfileString(section.c_str(), "LessScore", std::to_string(long(m_lLessScore)).c_str());
    settings.Write("FleeRate", m_cbFleeRate);
    settings.Write("LimitFlee", m_bLimitFlee);
    settings.Write("WinRate", m_cbWinRate);
    settings.Write("LimitWin", m_bLimitWin);
    settings.Write("WithMember", m_bWithMember);
    settings.Write("ExcludeInvite", m_bExcludeInvite);
    settings.Write("InviteFocus", m_TableDisplay.bInviteFocus);
    settings.Write("SitdownFocus", m_TableDisplay.bSitdownFocus);
    settings.Write("SitdownReady", m_TableDisplay.bSitdownReady);
    settings.Write("TableDisplay", m_TableDisplay.nTableDisplay);
}
