#pragma once
// The options of one game: whom the user is willing to play with and how its
// tables are shown. Kept in the profile section named after the game's client
// module without its extension ("Dezi.exe" keeps "Dezi"), and only when that
// name is plain ASCII (letters, digits, '.'): another name is neither read
// nor written, so the game keeps its settings only until the next save.

#include "IOptionStore.h"
#include "LobbyShell.h"

#include <string>

class CListKind;

class CGameOption {
public:
    explicit CGameOption(CListKind* kind);
    virtual ~CGameOption();

    void LoadOption(IOptionStore& store);
    void SaveOption(IOptionStore& store) const;
    // The section, empty when the module name may not name one.
    std::string GetSectionName() const;

    int m_nKindID;
    CListKind* m_pListKind;
    int m_lLessScore = 0;
    bool m_bLimitScore = false;
    BYTE m_cbFleeRate = 50;
    bool m_bLimitFlee = false;
    BYTE m_cbWinRate = 0;
    bool m_bLimitWin = false;
    bool m_bWithMember = false;
    bool m_bExcludeInvite = false;
    bool m_bInviteFocus = true;
    bool m_bSitdownFocus = true;
    bool m_bSitdownReady = true;
    int m_nTableDisplay = 0;

private:
    // The kind's module name as it was when the option was made: the list
    // may be emptied (switch of account) before the options are saved.
    char m_szModuleName[32];
};
