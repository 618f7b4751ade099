#pragma once
// The operator's portal: the base of every page the login window opens or
// hosts, and the test that a hosted page really is one of the portal's.

#include "PortalAddress.h"

#include <string_view>

// True when `page` is an http or https address on the host of `portal`
// (ignoring case and port). An address with user information
// ("http://portal@elsewhere/"), another scheme, or no host is not.
bool IsPortalPage(std::string_view page, std::string_view portal = kPortalAddress);
