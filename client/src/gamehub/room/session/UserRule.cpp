/*
 * Builds the user rule the room sends by folding option flags into one mask and copying the limits
 * and table password beside it. The game option gives five bits and the win, flee and score
 * limits, the global options two bits and the same-IP count, and the room option one bit and the
 * password.
 */
#include "UserRule.h"

#include "GameOption.h"
#include "GlobalOption.h"
#include "RoomPackets.h"
#include "ServerOption.h"

#include <cstring>

tagUserRule MakeUserRule(const CGameOption* game, const CGlobalOption& options, const CServerOption* room)
{
    // Value-initialised, so a null game or room leaves its bits, limits and password at zero.
    tagUserRule rule{};
    WORD mask = 0;
    if (game != nullptr) {
        if (game->m_bWithMember) mask |= 0x0001;
        if (game->m_bExcludeInvite) mask |= 0x0002;
        if (game->m_bLimitWin) mask |= 0x0008;
        if (game->m_bLimitFlee) mask |= 0x0010;
        if (game->m_bLimitScore) mask |= 0x0040;
        rule.cbWinRate = game->m_cbWinRate;
        rule.cbFleeRate = game->m_cbFleeRate;
        rule.lLessScore = game->m_lLessScore;
    }
    if (options.m_bLimitDetest) mask |= 0x0004;
    if (options.m_bCheckSameIP) mask |= 0x0020;
    rule.cbFrontSameIP = options.m_cbFrontSameIP;
    if (room != nullptr) {
        if (room->m_bPassword) mask |= 0x0080;
        // The password passes through the byte writer into a buffer of exactly szTablePass's size
        // before it is copied in.
        BYTE field[sizeof(rule.szTablePass)];
        CByteWriter writer(field, sizeof(field));
        writer.WriteText(FieldText(room->m_szPassword), sizeof(field));
        std::memcpy(rule.szTablePass, field, sizeof(field));
    }
    rule.wRuleMask = mask;
    return rule;
}
