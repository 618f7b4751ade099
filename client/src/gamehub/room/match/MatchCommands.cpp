/*
 * Carries out a match room's user commands. Each handler reads the logged-on user and the room
 * facts through the room side, then posts a notice box, sends a built request on the room's
 * connection, or runs a modal dialog. The modal dialogs go through RunAndSend, which takes the
 * room hold before the loop, so their request is sent only if the room outlived it.
 */
#include "MatchCommands.h"

#include "CityChoice.h"
#include "CityChoiceLayout.h"
#include "IRoomMatchSide.h"
#include "PerfectDlg.h"
#include "PortalAddress.h"
#include "RoomCommandRequests.h"

namespace {

constexpr WORD kCityMatchAttrib = 516;
constexpr std::int64_t kBeansPerCard = 1000;

}  // namespace

CMatchCommands::CMatchCommands(IMatchCommandSide& room, IRoomFrame& frame, CCircusWnd& panel, CCardChange& card)
    : m_Room(room), m_Frame(frame), m_Panel(panel), m_CardChange(card)
{
}

template <class Dialog>
void CMatchCommands::RunAndSend(Dialog& dialog)
{
    // Taken before the loop starts, so that a close during the loop shows afterwards as a released
    // hold.
    const CRoomHold hold = m_HoldSource.Take();
    const INT_PTR result = dialog.DoModal();
    // The loop may have closed and released the room: nothing of it is read
    // unless it is still held.
    if (result != IDOK || !hold.IsHeld()) return;
    Send(dialog.GetRequest());
}

void CMatchCommands::Send(const tagRoomRequest& request)
{
    m_Room.SendPacket(request.wMainCmdID, request.wSubCmdID, request.Payload.data(), WORD(request.Payload.size()));
}

void CMatchCommands::OnEnrolMessage(WPARAM command, LPARAM membersOnly, HWND owner)
{
    const tagLogonUserData& logon = m_Room.GetLogonUserData();
    // Quit is handled before the members-only and city checks, so it is sent whatever the user's
    // membership or city.
    if (command == kMatchButtonQuit) {
        Send(BuildMatchQuit(logon.dwUserID));
        return;
    }
    if (command != kMatchButtonEnrol) return;
    if (membersOnly == 1 && logon.cbMemberOrder == 0) {
        PostNotice(std::string("抱歉，澄岚世界会员才可以参赛，立即成为会员    ") + kPortalAddress +
                       "/TaloriaTips/memberguide/",
                   "温馨提示", -1);
        return;
    }
    // In the city match room, a city index of kCityCount or more means no city is chosen yet. The
    // user picks one first, and this click sends no enrol request.
    if (m_Room.GetRoomFacts().wServerAttrib == kCityMatchAttrib && logon.dwCityIndex >= kCityCount) {
        CCityChoice choice(logon.dwUserID, owner);
        RunAndSend(choice);
        return;
    }
    if (m_Panel.IsEnrolOpen()) {
        Send(BuildMatchEnrol(logon.dwUserID));
        return;
    }
    PostNotice("抱歉,亲爱的玩家,本时段比赛结束,报名失败！", nullptr, 10);
}

void CMatchCommands::OnCardExchange(IRoomViewItem* room, HWND owner)
{
    if (!m_Frame.CheckOtherRoomTypes(room)) {
        PostNotice("请先关闭其他豆子或比赛房间后尝试！", nullptr, -1);
        return;
    }
    const tagLogonUserData& logon = m_Room.GetLogonUserData();
    if (logon.dwCards == 0) {
        PostNotice("抱歉,您暂时没有获得过岚卡！", nullptr, -1);
        return;
    }
    // A card dialog that cannot be created ends the command without a notice.
    if (!m_CardChange.IsCreated() && !m_CardChange.Create(owner)) return;
    // The owned count is a u16 in the dialog, as the server's offer gives it.
    m_CardChange.SetCardInfo(WORD(logon.dwCards > 0xFFFF ? 0xFFFF : logon.dwCards), kBeansPerCard);
    m_CardChange.Show();
}

void CMatchCommands::RunProfileForm(BYTE mask, HWND owner)
{
    CPerfectDlg form(mask, m_Room.GetLogonUserData().dwUserID, owner);
    RunAndSend(form);
}

void CMatchCommands::OnUserRecord(const tagRoomUserRecord& user)
{
    const tagRoomFacts room = m_Room.GetRoomFacts();
    // Only match mode 1 shows match numbers, and only the local user's own record updates the
    // panel.
    if (!room.bMatchRoom || room.cbMatchMode != 1) return;
    if (user.dwUserID != m_Room.GetLogonUserData().dwUserID) return;
    m_Panel.SetMatchUserData(user.dwMatchNumber, user.cbMatchFlag != 0, room.wServerType, user.lScore);
}

void CMatchCommands::PostNotice(const std::string& text, const char* caption, int extra)
{
    tagRoomBox box;
    box.strText = text;
    box.uStyle = kRoomBoxOk | kRoomBoxInformation;
    box.nExtra = extra;
    // Without a caption, the box keeps whatever caption tagRoomBox starts with.
    if (caption != nullptr) box.strCaption = caption;
    m_Room.PostBox(box);
}
