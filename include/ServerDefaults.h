#pragma once
// The operator's built-in server defaults, one definition for the lobby's
// start-up check and the updater (their string tables include this header
// too, so plain macros). The values are the test platform's: the real
// operator's servers are not known to this project.
//
// HUB_DEFAULT_UPDATE_HOST     the update and version server's host name
// HUB_DEFAULT_UPDATE_ADDRESS  its IPv4 address, dotted
// HUB_PORTAL_DOMAIN           the portal's domain as the messages write it (capitals)
// HUB_PORTAL_HOST             the portal's host name in addresses

#define HUB_DEFAULT_UPDATE_HOST "update.taloria.example"
#define HUB_DEFAULT_UPDATE_ADDRESS "127.0.0.1"
#define HUB_PORTAL_DOMAIN "WWW.TALORIA.EXAMPLE"
#define HUB_PORTAL_HOST "www.taloria.example"
