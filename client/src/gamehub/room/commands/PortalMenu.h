#pragma once
// The portal's pages a room opens: the tool bar's portal menu (32796), the
// user menu panel's show page (message 1425), the match panel's extra
// button and the member guide. Pages behind the portal's single-sign-on
// link carry the logged-on user's token, which is also his room-logon
// password: the addresses are opened, never logged.

#include "PlatformTypes.h"

#include <cstdint>
#include <string>

struct tagPortalMenuEntry {
    UINT uID;
    const char* pszText;
};
extern const tagPortalMenuEntry kPortalMenuEntries[9];

// The address of a portal menu entry (the rule page by the room's kind id);
// empty for another id.
std::string PortalMenuAddress(UINT id, WORD kindId, DWORD userId, const char* token);
// Message 1425: wParam 1 to 3 open the show page; other values nothing.
std::string PortalShowAddress(std::uintptr_t button, DWORD userId, const char* token);
// The match panel's button 1004 and the members-only enrol message's guide.
std::string PortalVipCardAddress();
std::string PortalMemberGuideAddress();
