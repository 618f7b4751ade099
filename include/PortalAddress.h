#pragma once
// The operator's portal: scheme and host, without a trailing slash. Every page
// the login window opens or hosts and every portal address the lobby builds
// (downloads, single-sign-on links) starts from this one value.

// The local demo serves none of the pages.
inline constexpr const char* kPortalAddress = "http://127.0.0.1";
// The operator's forum, on a host of its own: its home page.
inline constexpr const char* kForumAddress = "http://localhost/";
