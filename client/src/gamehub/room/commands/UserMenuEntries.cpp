/*
 * Builds the user menu as a flat, ordered list of entries from a tagUserMenuContext, for the room
 * to append to its menu component. The entries come in a fixed order: the menu user's info lines,
 * the actions sub-level, then the seat, copy, whisper and relation entries (only for another
 * user), then the manager block (only when the local user has rights). The order matters because a
 * depth-1 entry joins the sub-level of the last USERMENU_POPUP before it. Each entry's text is
 * formatted into a fixed buffer, and its flags carry checked, disabled, link or separator state.
 */
#include "UserMenuEntries.h"

#include "BoundedText.h"
#include "GameRate.h"
#include "LobbyShell.h"
#include "ManagerRights.h"
#include "RoomProtocol.h"
#include "UserItem.h"

namespace {

// Buffer size for one formatted entry text. What happens to longer text is left to FormatGbk.
constexpr std::size_t kEntryTextSize = 256;

class CEntryList {
public:
    explicit CEntryList(std::vector<tagUserMenuEntry>& entries) : m_Entries(entries) {}

    // A depth of 1 puts the entry under the last popup head appended before it; 0 puts it at the
    // root.
    void Item(UINT id, const std::string& text, DWORD flags = 0, int depth = 0)
    {
        m_Entries.push_back({flags, id, text, depth});
    }
    // Separators and sub-level heads carry id 0 and depth 0, so they never match a command.
    void Separator() { m_Entries.push_back({USERMENU_SEPARATOR, 0, std::string(), 0}); }
    void Popup(const char* text) { m_Entries.push_back({USERMENU_POPUP, 0, text, 0}); }

private:
    std::vector<tagUserMenuEntry>& m_Entries;
};

template <class... Args>
std::string Format(const char* format, Args... args)
{
    char text[kEntryTextSize];
    FormatGbk(text, sizeof(text), format, args...);
    return text;
}

// Rates shown as the menu has them: 0 unless above 0.01.
double ShownRate(std::int32_t count, std::int32_t playCount)
{
    // Rates of 0.01 or less show as 0; for example, a rate of 0.005 is shown as 0.00%.
    double rate = GameRate(count, playCount);
    return rate > 0.01 ? rate : 0.0;
}

void AppendUserLines(CEntryList& list, const tagUserMenuContext& context)
{
    const tagRoomUserRecord& user = *context.pMenuUser;
    const std::string nickname(FieldText(user.szNickname)), name(FieldText(user.szName));
    // Ids 1 to 7 only number the info lines and are not room commands. The user id goes through
    // int32, so an id above 0x7FFFFFFF prints as negative.
    list.Item(1, Format("%s[%s],数字ID[%ld]", nickname.c_str(), name.c_str(), long(std::int32_t(user.dwUserID))));
    list.Separator();
    // The sign's name is shown only when the user has a nonzero sign id and the context supplies a
    // name; otherwise the line reads as having none.
    const bool hasSign = user.wSignID != 0 && context.pszSignName != nullptr;
    list.Item(2, hasSign ? Format("标志:%s", context.pszSignName) : std::string("标志:无"), USERMENU_LINKTEXT);
    const std::string sect(FieldText(user.szText400));
    list.Item(3, Format("门派:%s", sect.empty() ? "无门无派" : sect.c_str()));
    // The server type's bean-room bit picks the score label; the value printed is the same lScore
    // either way.
    const char* scoreFormat = (context.wServerType & kServerTypeBeanRoom) != 0 ? "澄岚豆:%lld" : "积分:%lld";
    list.Item(4, Format(scoreFormat, (long long)user.lScore));
    list.Item(5, Format("魅力值:%ld", long(std::int32_t(user.dwExtraValue1))));
    const std::int32_t games = PlayCountOf(user);
    list.Item(6, Format("赢:%ld 输:%ld 和:%ld 胜率:%2.2f%%", long(user.lWinCount), long(user.lLostCount),
                        long(user.lDrawCount), ShownRate(user.lWinCount, games)));
    // Only the flee rate is computed; the speed and disconnect figures are fixed text.
    list.Item(7, Format("网速:1 断线:0.00%% 逃率:%2.2f%%", ShownRate(user.lFleeCount, games)));
    list.Separator();
}

void AppendSeatEntries(CEntryList& list, const tagUserMenuContext& context)
{
    const tagRoomUserRecord& local = *context.pLocalUser;
    const tagRoomUserRecord& user = *context.pMenuUser;
    const BYTE localStatus = LowStatus(local.cbUserStatus), status = LowStatus(user.cbUserStatus);
    const bool localAtTable = local.wTableID != kInvalidTableID;
    const bool userAtTable = user.wTableID != kInvalidTableID;
    const bool otherTable = user.wTableID != local.wTableID;
    // The invite needs the local user seated but neither playing nor looking on, and the other
    // user below US_PLAY in status order. otherTable is also true when the other user sits at no
    // table.
    if (localAtTable && localStatus != US_PLAY && localStatus != US_LOOKON && otherTable && status < US_PLAY) {
        list.Item(IDM_INVITE, "邀请加入");
    }
    if (userAtTable && otherTable) {
        // Table numbers are shown from 1: table id 0 appears as table 1.
        const int table = int(user.wTableID) + 1;
        if (status == US_LOOKON) list.Item(IDM_LOOKON, Format("旁观中(第%d桌)旁观此桌", table));
        if (status == US_PLAY) list.Item(IDM_LOOKON, Format("游戏中(第%d桌)旁观此桌", table));
        // Joining is offered only to a sitting or ready table that the room reports as having a
        // free chair.
        if ((status == US_SIT || status == US_READY) && context.bTableHasFreeChair) {
            list.Item(IDM_JOIN, Format("等待中(第%d桌)加入此桌", table));
        }
    }
    if (userAtTable && context.Place != enMenuPlace::Elsewhere) {
        const std::string nickname(FieldText(user.szNickname)), name(FieldText(user.szName));
        // The locate entry points at the other view: opened from the user list it locates in the
        // grid, and opened from the grid it locates in the list.
        const UINT id = context.Place == enMenuPlace::UserList ? IDM_LOCATE_IN_GRID : IDM_LOCATE_IN_LIST;
        list.Item(id, Format("定位玩家:%s[%s](第%d桌)", nickname.c_str(), name.c_str(), int(user.wTableID) + 1));
    }
}

DWORD EnabledUnless(bool right) { return right ? 0 : USERMENU_DISABLED; }

}  // namespace

bool IsUserMenuOpenFromList(WORD serverType, DWORD managerRight)
{
    // Outside match rooms the list always opens the menu. In a match room it opens only for the
    // system-message right.
    return (serverType & kServerTypeMatchRoom) == 0 || HasRightSendSystemMessage(managerRight);
}

std::vector<tagUserMenuEntry> BuildUserMenuEntries(const tagUserMenuContext& context)
{
    std::vector<tagUserMenuEntry> entries;
    // Either user missing gives an empty menu.
    if (context.pLocalUser == nullptr || context.pMenuUser == nullptr) return entries;
    CEntryList list(entries);
    const tagRoomUserRecord& user = *context.pMenuUser;
    const bool matchRoom = (context.wServerType & kServerTypeMatchRoom) != 0;
    const bool another = user.dwUserID != context.pLocalUser->dwUserID;
    const DWORD rights = context.pLocalUser->dwManagerRight;

    AppendUserLines(list, context);
    if (!matchRoom) {
        list.Popup("做动作");
        for (std::size_t i = 0; i < context.History.size(); ++i) {
            // The i-th history line gets id IDM_ACTION_FIRST + i; the third line, for example,
            // gets 33013.
            list.Item(IDM_ACTION_FIRST + UINT(i), context.History[i], 0, 1);
        }
    }
    if (another) {
        AppendSeatEntries(list, context);
        list.Item(IDM_COPY_NAME, "拷贝用户名");
        list.Item(IDM_WHISPER, "悄悄话");
        list.Separator();
        list.Item(IDM_FRIEND, "朋友", user.cbRelation == RELATION_FRIEND ? USERMENU_CHECKED : 0);
        list.Item(IDM_DETEST, "不受欢迎", user.cbRelation == RELATION_DETEST ? USERMENU_CHECKED : 0);
    }
    // Without manager rights the menu ends here, with no trailing separator.
    if (rights == 0) return entries;
    list.Separator();
    if (another) {
        list.Popup("用户管理");
        list.Item(IDM_WARNING, "发送警告信息...", EnabledUnless(HasRightSendWarning(rights)), 1);
        list.Item(IDM_LOOKUP_IP, "查看用户地址...", EnabledUnless(HasRightLookupUserIP(rights)), 1);
        list.Item(IDM_KICK, "踢此用户下线...", EnabledUnless(HasRightKickUser(rights)), 1);
        // Dismissing the game is gated on the kick right and offered only in match rooms.
        if (matchRoom) list.Item(IDM_DISMISS, "解散游戏...", EnabledUnless(HasRightKickUser(rights)), 1);
        // The rights setting is never disabled, whatever the local user's rights.
        list.Item(IDM_USER_RIGHT, "用户权限设置...", 0, 1);
    }
    list.Item(IDM_SYSTEM_MESSAGE, "发布系统消息...", EnabledUnless(HasRightSendSystemMessage(rights)));
    list.Item(IDM_GLOBAL_MESSAGE, "发布全局消息...", EnabledUnless(HasRightSendSystemMessage(rights)));
    if (!matchRoom) list.Item(IDM_ROOM_OPTION, "游戏房间配置...", EnabledUnless(HasRightRoomOption(rights)));
    return entries;
}
