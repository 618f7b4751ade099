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

// How the game's tables show their players: the part of the game options
// from InviteFocus on, handed to a room's table grid, which reads it as the
// options stand at each drawing.
struct tagTableDisplayOption {
    bool bInviteFocus = true;
    bool bSitdownFocus = true;   // the logged-on user's table framed
    bool bSitdownReady = true;
    int nTableDisplay = 0;       // the name under a player: 0 name, 1 nickname, 2 level, 3 score, 4/5 texts 400/401
};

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
    tagTableDisplayOption m_TableDisplay;

private:
    // The kind's module name as it was when the option was made: the list
    // may be emptied (switch of account) before the options are saved.
    char m_szModuleName[32];
};
