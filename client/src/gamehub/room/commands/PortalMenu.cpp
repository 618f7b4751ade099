/*
 * Builds the portal page addresses a room opens. Most pages pass through the sign-on link with the
 * user's id and token; the rule, VIP card and guide pages are plain portal paths.
 */
#include "PortalMenu.h"

#include "PortalAddress.h"
#include "ShellHelpers.h"

// The entries' ids match the cases of PortalMenuAddress. There is no id 4, so an id not in the
// table gives an empty address.
const tagPortalMenuEntry kPortalMenuEntries[9] = {
    {1, "会员俱乐部"}, {2, "游戏规则"}, {3, "游戏论坛"}, {5, "用户中心"},  {6, "修改注册信息"},
    {7, "密码保护"},   {8, "澄岚商城"}, {9, "澄岚江湖"}, {10, "个人帐户"},
};

std::string PortalMenuAddress(UINT id, WORD kindId, DWORD userId, const char* token)
{
    const std::string portal = kPortalAddress;
    auto signOn = [&](const std::string& page) { return PortalSignOnLink(userId, token, page); };
    switch (id) {
    case 1: return signOn(portal + "/member");
    // The rule page needs no sign-on and is picked by the room's kind id, for example kind 12
    // gives ".../game/rule/12.htm".
    case 2: return portal + "/game/rule/" + std::to_string(kindId) + ".htm";
    case 3: return signOn(kForumAddress);
    case 5: return signOn(portal + "/passport/safe/My_material.aspx");
    case 6: return signOn(portal + "/passport/safe/grxx.aspx");
    case 7: return signOn(portal + "/passport/safe/mibao.aspx");
    case 8: return signOn(portal + "/shop");
    case 9: return signOn(portal + "/jianghu");
    case 10: return signOn(portal + "/passport/payment/payindex.aspx");
    default: return {};
    }
}

std::string PortalShowAddress(std::uintptr_t button, DWORD userId, const char* token)
{
    // Only buttons 1 to 3 open the show page; 0 or 4 give an empty address.
    if (button < 1 || button > 3) return {};
    return PortalSignOnLink(userId, token, std::string(kPortalAddress) + "/show");
}

std::string PortalVipCardAddress()
{
    return std::string(kPortalAddress) + "/shop/vip/3";
}

std::string PortalMemberGuideAddress()
{
    return std::string(kPortalAddress) + "/TaloriaTips/memberguide/";
}
