#include "GameClientLink.h"

#include "FailureLog.h"
#include "GameChannelPackets.h"
#include "GameClientCommand.h"
#include "GameMessageCheck.h"
#include "IGameProcessKeeper.h"
#include "IPCSendQueue.h"
#include "ShareBlock.h"
#include "WindowMessages.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace {

constexpr WORD kChannelRoomData = 2, kChannelUser = 3, kChannelControl = 4;
// How often a start that waits looks whether the client before has gone.
constexpr UINT kGoneCheckMs = 50;

}  // namespace

CGameClientLink::~CGameClientLink()
{
    if (m_dwStartTicket != 0) {
        if (IGameProcessKeeper* keeper = m_Room.GetGameKeeper()) keeper->DropStart(m_dwStartTicket);
    }
    if (m_GameProcess.hProcess != nullptr) ::CloseHandle(m_GameProcess.hProcess);
    if (m_GameProcess.hThread != nullptr) ::CloseHandle(m_GameProcess.hThread);
    if (m_hLastProcess != nullptr) ::CloseHandle(m_hLastProcess);
    ReleaseSends();
}

bool CGameClientLink::IsProcessRunning() const
{
    return m_GameProcess.hProcess != nullptr && ::WaitForSingleObject(m_GameProcess.hProcess, 0) == WAIT_TIMEOUT;
}

HWND CGameClientLink::GetBlockGameWindow()
{
    BYTE* block = m_Room.GetShareBlock();
    if (block == nullptr) return nullptr;
    BYTE copy[kShareBlockSize];
    std::memcpy(copy, block, sizeof(copy));
    HWND window = reinterpret_cast<HWND>(std::uintptr_t(ReadShareGameWindow(copy)));
    return window != nullptr && ::IsWindow(window) ? window : nullptr;
}

tagSeat CGameClientLink::GetLocalSeat()
{
    const tagRoomUserRecord* local = m_Room.GetLocalUser();
    return local != nullptr ? tagSeat{local->wTableID, local->wChairID} : tagSeat{};
}

bool CGameClientLink::SetTimerTask(enTimerTask task, UINT milliseconds)
{
    m_TimerTask = ::SetTimer(m_Room.GetRoomWindow(), kTimerGameWindow, milliseconds, nullptr) != 0 ? task
                                                                                                  : enTimerTask::None;
    return m_TimerTask == task;
}

void CGameClientLink::KillTimerTask()
{
    if (m_TimerTask != enTimerTask::None) ::KillTimer(m_Room.GetRoomWindow(), kTimerGameWindow);
    m_TimerTask = enTimerTask::None;
}

void CGameClientLink::ForgetProcess()
{
    KillTimerTask();
    if (m_GameProcess.hThread != nullptr) ::CloseHandle(m_GameProcess.hThread);
    if (m_GameProcess.hProcess != nullptr) ::CloseHandle(m_GameProcess.hProcess);
    m_GameProcess = PROCESS_INFORMATION{};
    m_hGameWnd = m_hRefusedWnd = nullptr;
    ReleaseSends();
    if (BYTE* block = m_Room.GetShareBlock()) std::memset(block + kShareGameWindowAt, 0, 4);
}

void CGameClientLink::LetProcessGo(bool tell)
{
    HWND told = tell ? (m_hGameWnd != nullptr ? m_hGameWnd : m_hRefusedWnd) : nullptr;
    if (told != nullptr && !SendToWindow(told, kChannelControl, 2)) told = nullptr;
    m_hToldWnd = told;
    // The keeper opens the process by its id while the room still holds it;
    // the close, behind what waits for the window, goes with it.
    if (IGameProcessKeeper* keeper = m_Room.GetGameKeeper()) {
        keeper->EndProcessAfter(m_GameProcess.dwProcessId, told != nullptr ? kStopGraceMs : 0, std::move(m_pSends));
    } else {
        ::TerminateProcess(m_GameProcess.hProcess, 0);
        m_pSends.reset();
    }
    if (m_hLastProcess != nullptr) ::CloseHandle(m_hLastProcess);
    m_hLastProcess = m_GameProcess.hProcess;
    m_GameProcess.hProcess = nullptr;
}

bool CGameClientLink::IsLastProcessGoing()
{
    if (m_hLastProcess == nullptr) return false;
    if (::WaitForSingleObject(m_hLastProcess, 0) == WAIT_TIMEOUT) return true;
    ::CloseHandle(m_hLastProcess);
    m_hLastProcess = nullptr;
    return false;
}

bool CGameClientLink::StartGameClient()
{
    // A refused client still waiting for its stop is not the one to show.
    if (m_TimerTask == enTimerTask::StopRefused) StopGameClient();
    if (IsProcessRunning()) {
        if (HWND window = GetBlockGameWindow()) {
            ::ShowWindow(window, ::IsIconic(window) ? SW_RESTORE : SW_SHOW);
            ::SetForegroundWindow(window);
            SendRoomDataToGame(m_hGameWnd);
            SendTableUsersToGame(m_hGameWnd);
            SendToWindow(m_hGameWnd, kChannelControl, 1);
            return false;
        }
        // It has not shown itself: there is no window to tell.
        LetProcessGo(false);
    }
    ForgetProcess();
    m_bStartWaiting = false;
    if (m_dwStartTicket != 0) {
        // One is being made: for this seat it is the one; for another it is
        // ended when it comes, and this one waits for it to go.
        if (m_bStartWanted && GetLocalSeat() == m_StartSeat) return false;
        m_bStartWanted = false;
        m_bStartWaiting = true;
        m_WaitingSeat = GetLocalSeat();
        return false;
    }
    if (IsLastProcessGoing()) {
        m_bStartWaiting = true;
        m_WaitingSeat = GetLocalSeat();
        // Without the timer nothing would start it: it starts with the next seat.
        if (!SetTimerTask(enTimerTask::AwaitGone, kGoneCheckMs)) m_bStartWaiting = false;
        return false;
    }
    return AskForProcess();
}

bool CGameClientLink::AskForProcess()
{
    const tagGameRoomFacts room = m_Room.GetRoomFacts();
    if (room.pServer == nullptr) return false;
    const std::string folder = m_Room.GetLobby().GetWorkDirectory();
    tagGameClientCommand command;
    if (!MakeGameClientCommand(folder, FieldText(room.pServer->szProcessName), m_Room.GetShareName(),
                               room.Context.wServerType, room.wServerAttrib, command)) {
        const std::string line = "game client not started: refused program name \"" +
                                 std::string(FieldText(room.pServer->szProcessName)) + "\"\n";
        AppendFailureLog(line.c_str());
        return false;
    }
    IGameProcessKeeper* keeper = m_Room.GetGameKeeper();
    const DWORD ticket = keeper != nullptr ? keeper->StartProcess({command.strApplication, command.strCommandLine, folder},
                                                                  m_Room.GetRoomWindow(), WM_ROOM_GAME_STARTED)
                                           : 0;
    if (ticket == 0) {
        const std::string failure = "game client not started: " + command.strApplication + " no start taken\n";
        AppendFailureLog(failure.c_str());
        return false;
    }
    m_dwStartTicket = ticket;
    m_StartSeat = GetLocalSeat();
    m_StartHold.emplace(m_Room.HoldRoom());
    m_bStartWanted = true;
    m_strStartProgram = command.strApplication;
    return true;
}

void CGameClientLink::OnProcessStarted(DWORD ticket)
{
    if (ticket == m_dwStartTicket) {
        TakeStart();
        return;
    }
    // Taken already, or not the room's start any more: nobody takes it.
    if (IGameProcessKeeper* keeper = m_Room.GetGameKeeper()) keeper->DropStart(ticket);
}

void CGameClientLink::TakeStart()
{
    IGameProcessKeeper* keeper = m_Room.GetGameKeeper();
    if (keeper == nullptr || m_dwStartTicket == 0) return;
    PROCESS_INFORMATION process{};
    std::shared_ptr<CIPCSendQueue> sends;
    DWORD error = 0;
    const enStartOutcome outcome = keeper->TakeStartedProcess(m_dwStartTicket, process, sends, error);
    if (outcome == enStartOutcome::Making) return;
    m_dwStartTicket = 0;
    const std::optional<CRoomHold> hold = std::exchange(m_StartHold, std::nullopt);
    if (outcome != enStartOutcome::Made) {
        if (outcome == enStartOutcome::Failed) {
            const std::string failure =
                "game client not started: " + m_strStartProgram + " error " + std::to_string(error) + "\n";
            AppendFailureLog(failure.c_str());
        }
        StartWaiting();
        return;
    }
    m_GameProcess = process;
    // Its window's queue, made with it; its source is the room's window, the
    // one the keeper was asked to notify. Let go with the process when the
    // process is not kept.
    ReleaseSends();
    m_pSends = std::move(sends);
    // The session the start was asked in, for the seat asked for: another
    // session's or seat's client is not this room's to show.
    if (m_bStartWanted && hold.has_value() && hold->IsHeld() && GetLocalSeat() == m_StartSeat) {
        m_bStartWaiting = false;
        return;
    }
    LetProcessGo(false);
    ForgetProcess();
    StartWaiting();
}

void CGameClientLink::StartWaiting()
{
    if (!m_bStartWaiting) return;
    if (IsLastProcessGoing()) {
        if (!SetTimerTask(enTimerTask::AwaitGone, kGoneCheckMs)) m_bStartWaiting = false;
        return;
    }
    // The user moved on meanwhile: the start was for a seat he left.
    if (std::exchange(m_bStartWaiting, false) && GetLocalSeat() == m_WaitingSeat) StartGameClient();
}

void CGameClientLink::StopGameClient()
{
    m_bStartWaiting = false;
    // One being made is ended when it comes.
    m_bStartWanted = false;
    if (IsProcessRunning()) LetProcessGo(true);
    ForgetProcess();
}

void CGameClientLink::Close()
{
    StopGameClient();
    if (m_dwStartTicket == 0) return;
    if (IGameProcessKeeper* keeper = m_Room.GetGameKeeper()) keeper->DropStart(m_dwStartTicket);
    m_dwStartTicket = 0;
    m_StartHold.reset();
}

// ---------------------------------------------------------------------------
// What the room sends its client

bool CGameClientLink::SendToWindow(HWND target, WORD main, WORD sub, const void* data, WORD size)
{
    if (target == nullptr) return false;
    // The keeper's queue takes the first window the room sends to; one that
    // sends to another window goes, and a queue of the room's own is made.
    if (m_pSends == nullptr || !m_pSends->Aim(target)) {
        ReleaseSends();
        try {
            m_pSends = std::make_shared<CIPCSendQueue>(target, m_Room.GetRoomWindow());
        } catch (const std::system_error&) {
            return false;
        }
    }
    return m_pSends->Push(main, sub, data, size);
}

void CGameClientLink::ReleaseSends()
{
    if (m_pSends == nullptr) return;
    if (IGameProcessKeeper* keeper = m_Room.GetGameKeeper()) keeper->ReleaseOffThread(std::move(m_pSends));
    m_pSends.reset();
}

bool CGameClientLink::SendToGame(WORD main, WORD sub, const void* data, WORD size)
{
    return SendToWindow(m_hGameWnd, main, sub, data, size);
}

bool CGameClientLink::SendRoomDataToGame(HWND target)
{
    const tagGameRoomFacts room = m_Room.GetRoomFacts();
    const tagRoomUserRecord* local = m_Room.GetLocalUser();
    if (target == nullptr || local == nullptr || room.pKind == nullptr || room.pServer == nullptr) return false;
    const tagRoomGameInfo info = MakeRoomGameInfo(*local, *room.pKind, *room.pServer, room.Context);
    return SendToWindow(target, kChannelRoomData, 1, &info, sizeof(info));
}

bool CGameClientLink::SendUserToGame(IUserItem* user, HWND target)
{
    if (user == nullptr || target == nullptr) return false;
    const tagRoomUserRecord* record = user->GetUserRecord();
    const tagLogonUserData& logon = m_Room.GetLobby().GetLogonUserData();
    const bool own = record->dwUserID == logon.dwUserID;
    // The token goes only to the announced client's own record.
    RoomBytes info = BuildGameUserInfo(*record, own ? logon.szToken : nullptr);
    const bool sent = SendToWindow(target, kChannelUser, 1, info.data(), WORD(info.size()));
    std::memset(info.data(), 0, info.size());
    return sent;
}

bool CGameClientLink::SendTableUsersToGame(HWND target)
{
    const tagRoomUserRecord* local = m_Room.GetLocalUser();
    if (target == nullptr || local == nullptr || local->wTableID == kInvalidTableID) return false;
    const DWORD me = local->dwUserID;
    const WORD table = local->wTableID;
    SendUserToGame(m_Room.GetUserManager().FindUserItemByID(me), target);
    if (m_Room.GetRoomFacts().bMatchRoom) m_Room.OnMatchClientSeated();
    // Players first, then watchers, each in the room's order, from the
    // table's own users: the ready costs what the table holds, not what the
    // room holds. A record moved in place unannounced is not sent to a
    // table it has left.
    const std::vector<IUserItem*> users = m_Room.GetTableUsers(table);
    for (int pass = 0; pass < 2; ++pass) {
        for (IUserItem* user : users) {
            const tagRoomUserRecord* record = user->GetUserRecord();
            if (record->dwUserID == me || record->wTableID != table) continue;
            const bool watcher = LowStatus(record->cbUserStatus) == US_LOOKON;
            if (watcher == (pass == 1)) SendUserToGame(user, target);
        }
    }
    return true;
}

void CGameClientLink::SendSignTable(HWND target)
{
    for (const RoomBytes& piece : BuildSignTableData(m_Room.GetSignItems().GetItems()))
        SendToWindow(target, 1, 2, piece.data(), WORD(piece.size()));
}

enRelayAction CGameClientLink::RelayGamePacket(WORD main, WORD sub, const void* data, WORD size,
                                                const tagSeat& localSeat)
{
    const enRelayAction action = m_Queue.OnServerPacket(main, sub, data, size, m_hGameWnd != nullptr, localSeat);
    if (action == enRelayAction::Forward) {
        const RoomBytes relay = BuildRelayData(main, sub, data, size);
        SendToGame(1, 2, relay.data(), WORD(relay.size()));
    }
    return action;
}

// ---------------------------------------------------------------------------
// What the client sends the room

bool CGameClientLink::IsStartedProcessTopLevel(HWND window) const
{
    if (window == nullptr || !::IsWindow(window) || m_GameProcess.dwProcessId == 0) return false;
    if (::GetAncestor(window, GA_ROOT) != window) return false;
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process == m_GameProcess.dwProcessId;
}

bool CGameClientLink::OnChannelMessage(WORD main, WORD sub, const void* data, WORD size, HWND sender)
{
    // A client may announce itself before the keeper's message about it has
    // been read: what the keeper has made is taken first.
    if (main == 0 && sub == 1) TakeStart();
    tagGameSender facts;
    facts.bAnnounced = m_hGameWnd != nullptr && sender == m_hGameWnd;
    facts.bStartedProcessTopLevel = IsStartedProcessTopLevel(sender);
    // The client the room is ending (its close may still be on its way):
    // heard, not acted on.
    if (sender != nullptr && sender == m_hToldWnd) return true;
    const enGameMessage kind = ClassifyGameMessage(main, sub, size, facts);
    if (kind == enGameMessage::Refused) return false;
    switch (kind) {
    case enGameMessage::Ready: return OnReady(sender);
    case enGameMessage::Closing: return OnClosing();
    case enGameMessage::Relay: {
        tagRelayPacket packet;
        if (!ReadRelayData(data, size, packet)) return false;
        m_Room.SendPacket(packet.wMainCmdID, packet.wSubCmdID, packet.pcbPayload, packet.wPayloadSize);
        return true;
    }
    case enGameMessage::ReEnrol:
        m_Room.OnMatchReEnrolAsked();
        return true;
    case enGameMessage::Sit: {
        tagGameSitRequest request{};
        if (!ReadGameSitRequest(data, size, request)) return false;
        if (request.wTableID != kInvalidTableID && request.wChairID != kInvalidChairID)
            m_Room.SitDownFromGame(request.wTableID, request.wChairID);
        return true;
    }
    case enGameMessage::Relation: {
        tagGameRelation relation{};
        if (!ReadGameRelation(data, size, relation)) return false;
        m_Room.SetRelationFromGame(relation.dwUserID, relation.cbRelation);
        return true;
    }
    case enGameMessage::Refused: break;
    }
    return false;
}

bool CGameClientLink::OnReady(HWND sender)
{
    const tagRoomUserRecord* local = m_Room.GetLocalUser();
    if (local == nullptr || local->wTableID == kInvalidTableID) {
        if (m_TimerTask == enTimerTask::StopRefused) return false;
        m_hRefusedWnd = sender;
        if (!SetTimerTask(enTimerTask::StopRefused, USER_TIMER_MINIMUM)) StopGameClient();
        return false;
    }
    m_hGameWnd = sender;
    SendRoomDataToGame(sender);
    SendTableUsersToGame(sender);
    SendToWindow(sender, kChannelControl, 1);
    m_Queue.Flush([this, sender](const void* data, WORD size) { SendToWindow(sender, 1, 2, data, size); });
    SendSignTable(sender);
    SetTimerTask(enTimerTask::WatchWindow, 1000);
    return true;
}

bool CGameClientLink::OnClosing()
{
    const tagRoomUserRecord* local = m_Room.GetLocalUser();
    if (local != nullptr && local->wTableID != kInvalidTableID) {
        const WORD sub = LowStatus(local->cbUserStatus) == US_PLAY ? SUB_RS_USER_LEAVE_GAME_REQ
                                                                       : SUB_RS_USER_STANDUP_REQ;
        m_Room.SendPacket(MAIN_RS_USER, sub, nullptr, 0);
    }
    if (m_Room.GetRoomFacts().bMatchRoom) m_Room.OnMatchClientClosed();
    ForgetProcess();
    return true;
}

void CGameClientLink::OnTimer()
{
    switch (m_TimerTask) {
    case enTimerTask::StopRefused: StopGameClient(); return;
    case enTimerTask::AwaitGone:
        if (IsLastProcessGoing()) return;
        KillTimerTask();
        StartWaiting();
        return;
    case enTimerTask::WatchWindow:
        if (m_hGameWnd == nullptr || ::IsWindow(m_hGameWnd)) return;
        KillTimerTask();
        StartGameClient();
        return;
    case enTimerTask::None: return;
    }
}
