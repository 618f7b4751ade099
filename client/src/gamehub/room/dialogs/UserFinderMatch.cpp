/*
 * Finds room users whose whole name equals the typed text, with single-byte letters compared
 * case-insensitively by gbk::EqualNoCase, collected in the order ForEachRoomUser visits them.
 */
#include "UserFinderMatch.h"

#include "GbkText.h"
#include "LobbyShell.h"

bool IsFindUserMatch(const tagRoomUserRecord& user, std::string_view typed)
{
    // Empty text matches nobody.
    return !typed.empty() && gbk::EqualNoCase(FieldText(user.szName), typed);
}

std::vector<IUserItem*> FindUsersByName(IClientUserManager& users, std::string_view typed)
{
    std::vector<IUserItem*> found;
    ForEachRoomUser(users, [&](IUserItem* user) {
        if (IsFindUserMatch(*user->GetUserRecord(), typed)) found.push_back(user);
    });
    return found;
}
