#pragma once
// The rule the room sends at the end of its logon and after the table rule
// dialog's OK (2/202): whom the user accepts at his table, from his game's
// options, the global options and the room's option with its table
// password.

#include "RoomProtocol.h"

class CGameOption;
class CGlobalOption;
class CServerOption;

// A missing game or room option leaves its part of the rule empty.
tagUserRule MakeUserRule(const CGameOption* game, const CGlobalOption& options, const CServerOption* room);
