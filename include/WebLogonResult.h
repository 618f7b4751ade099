#pragma once
// What a hosted web page hands over for a logon: the browser window keeps it,
// the web dialog copies it, the login frame logs on with the copy.

#include "PlatformTypes.h"

#pragma pack(push, 1)
struct tagWebLogonResult {
    BYTE cbLogonKind;     // 0 ordinary (a password), 1 a joint-login credential
    char szAccount[32];
    char szPassword[33];
};
#pragma pack(pop)
static_assert(sizeof(tagWebLogonResult) == 66);
