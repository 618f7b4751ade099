#include "UserFinderMatch.h"

#include "GbkText.h"
#include "LobbyShell.h"

bool IsFindUserMatch(const tagRoomUserRecord& user, std::string_view typed)
{
    return !typed.empty() && gbk::EqualNoCase(FieldText(user.szName), typed);
}

std::vector<IUserItem*> FindUsersByName(IClientUserManager& users, std::string_view typed)
{
    std::vector<IUserItem*> found;
    const int count = users.GetUserCount();
    for (int index = 0; index < count && index <= 0xFFFF; ++index) {
        IUserItem* user = users.GetUserItemAt(WORD(index));
        if (user != nullptr && IsFindUserMatch(*user->GetUserRecord(), typed)) found.push_back(user);
    }
    return found;
}
