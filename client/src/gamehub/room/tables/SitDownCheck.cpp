/*
 * Decides whether the local user may sit at or watch a chair. It checks the room, the chair and
 * the table, then each seated player against rules that MakeSitRules copies from the game options.
 * Refuse and Allow build the answer, with text only when messages are wanted. BrokenRule picks the
 * first rule a player breaks, and CheckSitDown formats its text with that player's nickname and
 * name.
 */
#include "SitDownCheck.h"

#include "BoundedText.h"
#include "GameOption.h"
#include "GameRate.h"
#include "LobbyShell.h"
#include "RoomStatus.h"

namespace {

// The text of the first rule the player breaks; null when he breaks none.
const char* BrokenRule(const tagSitRules& rules, const tagRoomUserRecord& player)
{
    // The rules are tried in this order, and only the first broken one is reported.
    if (rules.bWithMember && player.cbMemberFlag == 0)
        return "你设置了不与非会员的玩家游戏，此桌有非会员的玩家 %s[ %s ] ！";
    if (rules.bLimitDetest && player.cbRelation == RELATION_DETEST)
        return "你设置了不与不受欢迎的玩家游戏，此桌有你不欢迎的玩家 %s[ %s ] ！";
    const std::int64_t plays = GamePlayCount(player);
    // The win rate is taken over GamePlayCount's total and refuses only when below the set rate.
    if (rules.bLimitWin && GameRatePercent(player.lWinCount, plays) < rules.cbWinRate)
        return "玩家 %s[ %s ] 的胜率太低了，与你的设置不符！";
    const std::uint16_t flee = GameRatePercent(player.lFleeCount, plays);
    // A player whose flee rate is zero is never refused on this rule.
    if (rules.bLimitFlee && flee != 0 && flee > rules.cbFleeRate)
        return "玩家 %s[ %s ] 的逃跑率太高了，与你的设置不符！";
    // Only a score strictly below the limit refuses: an equal score passes.
    if (rules.bLimitScore && player.lScore < rules.lLessScore) return "玩家 %s[ %s ] 的积分太低了，与你的设置不符！";
    return nullptr;
}

// Every refusal goes through here. Without messages, or with no text, the message stays empty and
// only bAllowed being false says no.
tagSitCheck Refuse(bool withMessages, const char* text = nullptr)
{
    tagSitCheck check;
    if (withMessages && text != nullptr) check.strMessage = text;
    return check;
}

tagSitCheck Allow()
{
    tagSitCheck check;
    check.bAllowed = true;
    return check;
}

}  // namespace

// Copies the game options field by field; the detest limit comes from the caller instead.
tagSitRules MakeSitRules(const CGameOption& game, bool limitDetest)
{
    tagSitRules rules;
    rules.bWithMember = game.m_bWithMember;
    rules.bLimitDetest = limitDetest;
    rules.bLimitWin = game.m_bLimitWin;
    rules.cbWinRate = game.m_cbWinRate;
    rules.bLimitFlee = game.m_bLimitFlee;
    rules.cbFleeRate = game.m_cbFleeRate;
    rules.bLimitScore = game.m_bLimitScore;
    rules.lLessScore = game.m_lLessScore;
    return rules;
}

tagSitCheck CheckSitDown(const tagSitCheckRoom& room, ITableFrameView& tables, WORD table, WORD chair, bool watch,
                         bool withMessages)
{
    const tagRoomUserRecord* local = room.pLocalUser;
    // These refusals never carry text, even when messages are wanted.
    if (room.nServiceStatus != RoomStatusServing || local == nullptr || table >= tables.GetTableCount() ||
        chair >= tables.GetChairCount())
        return Refuse(withMessages);
    // A pending request refuses here only on the message path; the silent check does not look at
    // it.
    if (withMessages && room.bRequestPending) return Refuse(withMessages, kTextRequestPending);
    const bool occupied = tables.GetChairUser(table, chair) != nullptr;
    // Watching needs an occupied chair and sitting needs an empty one. Either mismatch refuses
    // without text.
    if (watch != occupied) return Refuse(withMessages);
    if (LowStatus(local->cbUserStatus) == US_PLAY) return Refuse(withMessages, kTextPlayingCannotMove);
    const bool manager = local->dwManagerRight != 0;
    // Watching a table that is not playing needs manager rights.
    if (watch && !tables.IsTablePlaying(table) && !manager) return Refuse(withMessages);
    // A manager, or a request whose password was already given, passes the lock. Otherwise the
    // answer asks for the password, but only when messages are wanted.
    if (tables.IsTableLocked(table) && !manager && !room.bLockPassed) {
        tagSitCheck locked = Refuse(withMessages);
        locked.bAskPassword = withMessages;
        return locked;
    }
    // Watchers are not checked against the players' rules.
    if (watch) return Allow();
    const WORD chairs = tables.GetChairCount();
    for (WORD other = 0; other < chairs; ++other) {
        IUserItem* item = tables.GetChairUser(table, other);
        const tagRoomUserRecord* player = item != nullptr ? item->GetUserRecord() : nullptr;
        // Empty chairs, items without a record and the local user's own record are skipped, so
        // only other players are judged.
        if (player == nullptr || player->dwUserID == local->dwUserID) continue;
        const char* rule = BrokenRule(room.Rules, *player);
        if (rule == nullptr) continue;
        tagSitCheck check;
        if (withMessages) {
            const std::string nickname(FieldText(player->szNickname)), name(FieldText(player->szName));
            char text[256];
            // FormatGbk is given the buffer's 256-byte size as its bound.
            FormatGbk(text, sizeof(text), rule, nickname.c_str(), name.c_str());
            check.strMessage = text;
        }
        // Without messages this refusal carries no text.
        return check;
    }
    return Allow();
}
