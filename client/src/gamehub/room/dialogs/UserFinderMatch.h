#pragma once
// The user finder's search: every room user whose name equals the typed
// text regardless of the case of single-byte letters. Double-byte characters
// compare exactly: folding a trail byte that happens to be a letter would
// make two different Chinese names equal.

#include "IUserManager.h"

#include <string_view>
#include <vector>

bool IsFindUserMatch(const tagRoomUserRecord& user, std::string_view typed);
// The matching users in arrival order.
std::vector<IUserItem*> FindUsersByName(IClientUserManager& users, std::string_view typed);
