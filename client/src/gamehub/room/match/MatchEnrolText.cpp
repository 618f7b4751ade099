/*
 * Maps the server's enrol result codes to panel texts and decides whether enrolling may be
 * retried. Only code 1 with a cost and code 7 format a value into the bounded buffer.
 */
#include "MatchEnrolText.h"

#include "BoundedText.h"
#include "PortalAddress.h"

namespace {

// The texts that carry a value fit the panel's buffer, cut between two
// characters when the value is long.
template <class Value>
std::string BoundedEnrolText(const char* format, Value value)
{
    char text[kEnrolTextSize];
    FormatGbk(text, sizeof(text), format, value);
    return text;
}

}  // namespace

std::string GetEnrolResultText(WORD code, std::int32_t cost)
{
    switch (code) {
    case 1:
        // A cost of -1 drops the cost clause, so an enrolment with nothing charged reads as a
        // plain success.
        if (cost == -1) return "恭喜您，报名成功，请等待系统分配座位";
        return BoundedEnrolText("恭喜您，报名成功，请等待系统分配座位！(本次比赛消耗您 %ld 个澄岚豆)", long(cost));
    // Codes 2 and 19 share a text but differ in IsEnrolRetryAllowed: 19 closes enrolling and 2
    // does not.
    case 2:
    case 19: return "此次报名失败,请联系客服！";
    case 3: return "您已完成全部比赛，请等待组委会公布结果！";
    case 4: return "因为逃跑率过高您已被取消比赛资格！";
    case 5: return "未到开赛时间,暂时无法参赛！";
    case 6: return "您不是这次比赛的选手,无权参赛！";
    case 7: return BoundedEnrolText("您的金币不足,请登录%s充值！", kPortalAddress);
    case 8: return "报名失败、团体赛玩家无法参加个人赛！";
    case 9: return "因违反公平竞技原则，您账号已被禁赛！";
    case 16: return "您已经报名本次比赛，等待系统安排！";
    case 18: return "有相同IP玩家正等待分配，请稍候再报名！";
    case 20: return "抱歉您的“参赛卡”数量不够，报名失败，参加每日赢卡场可获得“参赛卡”";
    case 21: return "您不是这次比赛的选手,无权参赛！请联系客服";
    default: return {};
    }
}

bool IsEnrolRetryAllowed(WORD code)
{
    switch (code) {
    case 3:
    case 4:
    case 6:
    case 9:
    case 19:
    case 20: return false;
    // Any code not listed, unknown ones included, allows a retry.
    default: return true;
    }
}
