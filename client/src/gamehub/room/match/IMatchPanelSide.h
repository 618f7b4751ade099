#pragma once
// What the session does to a match room's panel and its card dialog. The
// room's match part (CRoomMatch) implements it, as part of IRoomMatchSide.

#include "MatchPanelRules.h"
#include "PlatformTypes.h"

#include <cstdint>

class IMatchPanelSide {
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

protected:
    ~IMatchPanelSide() = default;
};
