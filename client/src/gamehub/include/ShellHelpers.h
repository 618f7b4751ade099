#pragma once
// The shell's small services that need no window: formatting into the shared
// text buffer, the single-sign-on link, the place text shown for an address,
// the download request for a game client and the boss key's chord.

#include "LobbyShell.h"

#include <string>
#include <string_view>

constexpr std::size_t kFormatTextSize = 260;
constexpr std::size_t kPortalLinkSize = 512;
// The portal's single-sign-on link, after the portal's address: user id,
// token, the page to go on to.
constexpr const char* kPortalSignOnPath = "/synlogin.aspx?uid=%ld&token=%s&tourl=%s";

// Formats into one shared buffer of 260 characters (cleared first, cut
// between two characters) and returns it; the next call overwrites it. Not
// re-entrant: user-interface thread only.
const char* FormatText(const char* format, ...);

// The address a portal page is opened at: with a user logged on (userId not
// 0) the format filled with user id, token and address, at most 512
// characters cut between two characters; otherwise the address itself.
std::string FormatPortalLink(const char* format, DWORD userId, const char* token, const char* address);
// FormatPortalLink with the portal's single-sign-on link.
std::string PortalSignOnLink(DWORD userId, const char* token, const std::string& address);
// The page a portal button of the main frame (1003 to 1008) opens: through
// the single-sign-on link while a user is logged on, except the payment page
// (1008), which is always opened directly; empty for another id.
std::string PortalButtonAddress(unsigned id, DWORD userId, const char* token);

// The place text shown for a looked-up place: a place in 江苏 keeps province
// and city without their suffixes (江苏省无锡市 gives 江苏无锡), others keep
// only the province (浙江省杭州市 gives 浙江), places without 省 stay whole.
// Whole characters are searched, so a trail byte never passes for half of 省.
std::string TrimPlaceText(std::string_view place);

// The download request for a game client: false, with the request cleared,
// unless the name is a plain file name containing ".exe". The first ".exe"
// and what follows become "<part1>.<part2>.<part3>.<part4>.exe" (version bytes
// lowest first): ddz.exe at 1.2.3.4 is fetched as ddz1.2.3.4.exe.
bool BuildDownloadRequest(const char* fileName, const char* title, DWORD kindId, DWORD version,
                          std::string_view programFolder, std::string_view portal, tagDownloadRequest& request);

// A hot-key control's code (low byte the virtual key, high byte HOTKEYF_SHIFT
// 1, HOTKEYF_CONTROL 2, HOTKEYF_ALT 4) as RegisterHotKey takes it.
struct tagHotKeyChord {
    UINT nVirtualKey;
    UINT nModifiers;  // MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4
};
tagHotKeyChord HotKeyChordFromCode(WORD code);

#ifdef _WIN32
// Opens FormatPortalLink's address with the shell's "open" verb.
bool OpenUrlWithArgs(const char* format, DWORD userId, const char* token, const char* address);
#endif
