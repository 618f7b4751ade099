#pragma once
// A room's two chat views as bits: the first shows the whole room, the
// second what concerns the local user.

#include "PlatformTypes.h"

constexpr BYTE kChatViewNone = 0, kChatViewFirst = 1, kChatViewSecond = 2,
               kChatViewBoth = kChatViewFirst | kChatViewSecond;
