#pragma once
// What the session and the game link do to a match room's panel and its
// card dialog. The room's match part (CRoomMatch) implements it.

#include "MatchPanelRules.h"
#include "PlatformTypes.h"

#include <cstdint>

// The match panel's buttons.
constexpr WORD kMatchButtonEnrol = 1002, kMatchButtonQuit = 1003;

class IRoomMatchSide {
public:
    virtual void CreateMatchPanel(WORD matchValue, WORD serverAttrib, BYTE matchMode) = 0;
    virtual void DestroyMatchPanel() = 0;
    virtual void CreateCardDialog() = 0;
    // The card dialog's requests go out for this user.
    virtual void SetCardConnection(DWORD userId) = 0;
    virtual void ShowCardOffer(WORD cards, std::int64_t beansPerCard) = 0;
    virtual void UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE matchType) = 0;
    virtual void SetEnrolState(const tagMatchEnrolState& state) = 0;
    virtual void SetMatchPanelState(WORD first, WORD second) = 0;
    // The panel shows the logged-on user's city again.
    virtual void RepaintMatchPanel() = 0;

    // The game client got its table: the panel's buttons follow.
    virtual void OnMatchClientSeated() = 0;
    // The game client asks to enrol again when it closes.
    virtual void OnMatchReEnrolAsked() = 0;
    // The game client closed: enrolled again when it asked, else the panel
    // offers it.
    virtual void OnMatchClientClosed() = 0;

protected:
    ~IRoomMatchSide() = default;
};
