/*
 * Provides text helpers for the shell: printf-style formatting into GBK buffers, portal sign-on
 * links, trimming IP place names to a short region, building game download requests, and turning
 * hot-key control codes into RegisterHotKey arguments. The routines write into bounded buffers. A
 * download request that is rejected or would not fit comes back zeroed with false.
 */
#include "ShellHelpers.h"

#include "BoundedText.h"
#include "ClientProgramName.h"
#include "PortalAddress.h"
#include "PlainName.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

char g_FormatText[kFormatTextSize];

constexpr std::string_view kJiangsu = "江苏";
constexpr std::string_view kCity = "市";
constexpr std::string_view kProvince = "省";

}  // namespace

const char* FormatText(const char* format, ...)
{
    // Each call clears and overwrites the one buffer, so a returned pointer holds its text only
    // until the next call.
    std::memset(g_FormatText, 0, sizeof(g_FormatText));
    std::va_list args;
    va_start(args, format);
    FormatGbkV(g_FormatText, sizeof(g_FormatText), format, args);
    va_end(args);
    return g_FormatText;
}

std::string FormatPortalLink(const char* format, DWORD userId, const char* token, const char* address)
{
    // User id 0 means no sign-on: the address comes back unchanged, or empty when null.
    if (userId == 0) return address != nullptr ? address : "";
    char link[kPortalLinkSize];
    // The format must take a long, then the token, then the address, in that order; null texts are
    // passed as empty.
    FormatGbk(link, sizeof(link), format, long(userId), token != nullptr ? token : "",
              address != nullptr ? address : "");
    return link;
}

std::string PortalSignOnLink(DWORD userId, const char* token, const std::string& address)
{
    std::string format = std::string(kPortalAddress) + kPortalSignOnPath;
    return FormatPortalLink(format.c_str(), userId, token, address.c_str());
}

std::string PortalButtonAddress(unsigned id, DWORD userId, const char* token)
{
    const std::string portal = kPortalAddress;
    // Ids 1003 to 1007 sign on to a portal page or the forum, 1008 is a plain payment link, and
    // any other id gives an empty string.
    switch (id) {
    case 1003: return PortalSignOnLink(userId, token, portal + "/");
    case 1004: return PortalSignOnLink(userId, token, portal + "/jianghu");
    case 1005: return PortalSignOnLink(userId, token, kForumAddress);
    case 1006: return PortalSignOnLink(userId, token, portal + "/shop");
    case 1007: return PortalSignOnLink(userId, token, portal + "/show");
    case 1008: return portal + "/passport/payment/payindex.aspx";
    }
    return {};
}

std::string TrimPlaceText(std::string_view place)
{
    // Only the text before the first terminator is used.
    std::string text(place.substr(0, place.find('\0')));
    // For Jiangsu the city is kept and only the province mark is removed, so "江苏省南京市" becomes
    // "江苏南京"; elsewhere the text is cut at the province mark, so "广东省广州市" becomes "广东".
    if (FindGbkText(text, kJiangsu) != std::string::npos) {
        std::size_t city = FindGbkText(text, kCity);
        if (city != std::string::npos) text.resize(city);
        std::size_t province = FindGbkText(text, kProvince);
        if (province != std::string::npos) text.erase(province, kProvince.size());
    } else {
        std::size_t province = FindGbkText(text, kProvince);
        if (province != std::string::npos) text.resize(province);
    }
    return text;
}

bool BuildDownloadRequest(const char* fileName, const char* title, DWORD kindId, DWORD version,
                          std::string_view programFolder, std::string_view portal, tagDownloadRequest& request)
{
    // Zeroed first so that every field is terminated and unset fields are empty.
    std::memset(&request, 0, sizeof(request));
    std::string_view name = fileName != nullptr ? fileName : "";
    CopyGbkText(request.szFileName, sizeof(request.szFileName), name);
    CopyGbkText(request.szTitle, sizeof(request.szTitle), title != nullptr ? title : "");
    std::string_view kept = request.szFileName;
    // The first ".exe" marks the end of the stem; anything after it is dropped.
    std::size_t exe = kept.find(".exe");
    // The name becomes a file in the download folder: one plain component,
    // and none of the lobby's own programs is a game to download.
    if (exe == std::string_view::npos || !IsPlainName(kept) || IsLobbyProgramName(kept)) {
        std::memset(&request, 0, sizeof(request));
        return false;
    }
    // The version's low byte comes first, so 0x04030201 with "game.exe" gives "game1.2.3.4.exe";
    // snprintf returns the length it wanted, and a negative error turns into a huge size_t, which
    // also counts as not fitting.
    std::string stem(kept.substr(0, exe));
    std::string folder(programFolder);
    std::string site(portal);
    // A text that does not fit its field would name another file or place.
    bool fits = std::size_t(std::snprintf(request.szFileName, sizeof(request.szFileName), "%s%d.%d.%d.%d.exe",
                                          stem.c_str(), int(version & 0xFF), int((version >> 8) & 0xFF),
                                          int((version >> 16) & 0xFF), int(version >> 24))) <
                    sizeof(request.szFileName);
    // The file goes to the Download folder under the program folder, and the address passes the
    // kind id to the portal's router.
    fits = fits && std::size_t(std::snprintf(request.szTargetFolder, sizeof(request.szTargetFolder), "%s\\Download",
                                             folder.c_str())) < sizeof(request.szTargetFolder);
    fits = fits && std::size_t(std::snprintf(request.szAddress, sizeof(request.szAddress),
                                             "%s/dl/router.aspx?KindID=%ld", site.c_str(), long(kindId))) <
                       sizeof(request.szAddress);
    if (!fits) {
        std::memset(&request, 0, sizeof(request));
        return false;
    }
    return true;
}

tagHotKeyChord HotKeyChordFromCode(WORD code)
{
    constexpr UINT kShift = 1, kControl = 2, kAlt = 4;  // the hot-key control's bits
    // RegisterHotKey's MOD_ bits, which order Alt and Shift the other way round.
    constexpr UINT kModAlt = 1, kModControl = 2, kModShift = 4;
    // Worked example: code 0x0341 has high-byte bits 3 (shift and control), giving
    // MOD_SHIFT|MOD_CONTROL = 6 with virtual key 0x41.
    UINT bits = code >> 8;
    UINT modifiers = ((bits & kShift) ? kModShift : 0) | ((bits & kControl) ? kModControl : 0) |
                     ((bits & kAlt) ? kModAlt : 0);
    return {UINT(code & 0xFF), modifiers};
}
