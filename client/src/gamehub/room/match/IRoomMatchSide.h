#pragma once
// What the session (IMatchPanelSide) and the game link do to a match room's
// panel and its card dialog. The room's match part (CRoomMatch) implements
// it.

#include "IMatchPanelSide.h"

// The match panel's buttons.
constexpr WORD kMatchButtonEnrol = 1002, kMatchButtonQuit = 1003;

class IRoomMatchSide : public IMatchPanelSide {
public:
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
