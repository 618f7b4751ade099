#pragma once
// The operator's portal: the base of every page the client opens or hosts,
// and the test that a hosted page really is one of the portal's (the login
// window's web dialogs, the exit window's page).

#include "PortalAddress.h"

#include <optional>
#include <string_view>

// True when `page` is an http or https address on the host of `portal`
// (ignoring case and port). An address with user information
// ("http://portal@elsewhere/"), another scheme, or no host is not.
inline bool IsPortalPage(std::string_view page, std::string_view portal = kPortalAddress);

namespace portal_detail {

inline bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The host of an http or https address, without port; none for anything else.
inline std::optional<std::string_view> HostOf(std::string_view address)
{
    size_t colon = address.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view scheme = address.substr(0, colon);
    if (!EqualNoCase(scheme, "http") && !EqualNoCase(scheme, "https")) return std::nullopt;
    std::string_view rest = address.substr(colon + 3);
    // Browsers take a backslash for a slash here.
    std::string_view authority = rest.substr(0, rest.find_first_of("/\\?#"));
    // "user@host": what comes before the @ is no host at all.
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view host = authority.substr(0, authority.find(':'));
    if (host.empty()) return std::nullopt;
    return host;
}

}  // namespace portal_detail

inline bool IsPortalPage(std::string_view page, std::string_view portal)
{
    using namespace portal_detail;
    std::optional<std::string_view> pageHost = HostOf(page);
    std::optional<std::string_view> portalHost = HostOf(portal);
    return pageHost && portalHost && EqualNoCase(*pageHost, *portalHost);
}
