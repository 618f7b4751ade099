#include "GameClientLink.h"

#include "FailureLog.h"
#include "GameChannelPackets.h"
#include "GameClientCommand.h"
#include "GameMessageCheck.h"
#include "IPCSendCopyData.h"
#include "ShareBlock.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr DWORD kStopWaitMs = 1000;
constexpr WORD kChannelRoomData = 2, kChannelUser = 3, kChannelControl = 4;

}  // namespace

CGameClientLink::~CGameClientLink()
{
    if (m_GameProcess.hProcess != nullptr) ::CloseHandle(m_GameProcess.hProcess);
    if (m_GameProcess.hThread != nullptr) ::CloseHandle(m_GameProcess.hThread);
}

bool CGameClientLink::IsProcessRunning() const
{
    return m_GameProcess.hProcess != nullptr && ::WaitForSingleObject(m_GameProcess.hProcess, 0) == WAIT_TIMEOUT;
}

HWND CGameClientLink::BlockGameWindow()
{
    BYTE* block = m_Room.GetShareBlock();
    if (block == nullptr) return nullptr;
    BYTE copy[kShareBlockSize];
    std::memcpy(copy, block, sizeof(copy));
    return reinterpret_cast<HWND>(std::uintptr_t(ReadShareGameWindow(copy)));
}

void CGameClientLink::ForgetProcess()
{
    if (m_bTimer) ::KillTimer(m_Room.GetRoomWindow(), kTimerGameWindow);
    m_bTimer = false;
    if (m_GameProcess.hThread != nullptr) ::CloseHandle(m_GameProcess.hThread);
    if (m_GameProcess.hProcess != nullptr) ::CloseHandle(m_GameProcess.hProcess);
    m_GameProcess = PROCESS_INFORMATION{};
    m_hGameWnd = m_hRefusedWnd = nullptr;
    m_bStopAsked = false;
    if (BYTE* block = m_Room.GetShareBlock()) std::memset(block + kShareGameWindowAt, 0, 4);
}

bool CGameClientLink::StartGameClient()
{
    if (m_bStopping) return false;
    // A refused client still waiting for its stop is not the one to show.
    if (m_bStopAsked) StopGameClient();
    if (IsProcessRunning()) {
        HWND window = BlockGameWindow();
        if (window != nullptr && ::IsWindow(window)) {
            ::ShowWindow(window, ::IsIconic(window) ? SW_RESTORE : SW_SHOW);
            ::SetForegroundWindow(window);
            SendRoomDataToGame(m_hGameWnd);
            SendTableUsersToGame(m_hGameWnd);
            SendToWindow(m_hGameWnd, kChannelControl, 1);
            return false;
        }
        ::TerminateProcess(m_GameProcess.hProcess, 0);
    }
    ForgetProcess();

    CRoomSession& session = m_Room.GetRoomSession();
    const tagGameServerItem* server = session.GetServerRecord();
    if (server == nullptr) return false;
    const std::string folder = m_Room.GetLobby().GetWorkDirectory();
    tagGameClientCommand command;
    if (!MakeGameClientCommand(folder, FieldText(server->szProcessName), m_Room.GetShareName(), session.GetServerType(),
                               session.GetServerAttrib(), command)) {
        const std::string line = "game client not started: refused program name \"" +
                                 std::string(FieldText(server->szProcessName)) + "\"\n";
        AppendFailureLog(line.c_str());
        return false;
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMAXIMIZED;
    std::string line = command.strCommandLine;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(command.strApplication.c_str(), line.data(), nullptr, nullptr, FALSE,
                          CREATE_DEFAULT_ERROR_MODE, nullptr, folder.c_str(), &startup, &process)) {
        const std::string failure = "game client not started: " + command.strApplication + " error " +
                                    std::to_string(::GetLastError()) + "\n";
        AppendFailureLog(failure.c_str());
        return false;
    }
    m_GameProcess = process;
    return true;
}

bool CGameClientLink::WaitForProcess(DWORD milliseconds)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        const DWORD spent = ::GetTickCount() - start;
        if (spent >= milliseconds) return false;
        const DWORD result =
            ::MsgWaitForMultipleObjects(1, &m_GameProcess.hProcess, FALSE, milliseconds - spent, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0) return true;
        if (result != WAIT_OBJECT_0 + 1) return false;
        // Only messages sent to the room's thread: posted ones wait for
        // the loop, so no room closes or reconnects inside the stop.
        MSG msg;
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void CGameClientLink::StopGameClient()
{
    if (m_bStopping) return;
    if (m_GameProcess.hProcess != nullptr) {
        m_bStopping = true;
        SendToWindow(m_hGameWnd != nullptr ? m_hGameWnd : m_hRefusedWnd, kChannelControl, 2);
        if (!WaitForProcess(kStopWaitMs)) ::TerminateProcess(m_GameProcess.hProcess, 0);
        m_bStopping = false;
    }
    ForgetProcess();
}

// ---------------------------------------------------------------------------
// What the room sends its client

bool CGameClientLink::SendToWindow(HWND target, WORD main, WORD sub, const void* data, WORD size)
{
    if (target == nullptr) return false;
    return CIPCSendCopyData::SendData(target, m_Room.GetRoomWindow(), main, sub, data, size);
}

bool CGameClientLink::SendToGame(WORD main, WORD sub, const void* data, WORD size)
{
    return SendToWindow(m_hGameWnd, main, sub, data, size);
}

bool CGameClientLink::SendRoomDataToGame(HWND target)
{
    CRoomSession& session = m_Room.GetRoomSession();
    const tagRoomUserRecord* local = m_Room.GetLocalUser();
    const tagGameKindItem* kind = session.GetKindRecord();
    const tagGameServerItem* server = session.GetServerRecord();
    if (target == nullptr || local == nullptr || kind == nullptr || server == nullptr) return false;
    tagRoomGameContext context;
    context.wServerType = session.GetServerType();
    context.dwTableParam = session.GetTableParam();
    context.wChairCount = m_Room.GetChairCount();
    context.bHideIdentity = session.IsHideIdentity();
    context.bTrusteeWait = session.IsTrusteeWait();
    const tagRoomGameInfo info = MakeRoomGameInfo(*local, *kind, *server, context);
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
    IClientUserManager& users = m_Room.GetUserManager();
    const DWORD me = local->dwUserID;
    const WORD table = local->wTableID;
    SendUserToGame(users.FindUserItemByID(me), target);
    if (m_Room.GetRoomSession().IsMatchRoom()) m_Room.OnMatchClientSeated();
    // Players first, then watchers, each in the room's order.
    for (int pass = 0; pass < 2; ++pass) {
        ForEachRoomUser(users, [&](IUserItem* user) {
            const tagRoomUserRecord* record = user->GetUserRecord();
            if (record->dwUserID == me || record->wTableID != table) return;
            const bool watcher = LowStatus(record->cbUserStatus) == US_LOOKON;
            if (watcher == (pass == 1)) SendUserToGame(user, target);
        });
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
    tagGameSender facts;
    facts.bAnnounced = m_hGameWnd != nullptr && sender == m_hGameWnd;
    facts.bStartedProcessTopLevel = IsStartedProcessTopLevel(sender);
    const enGameMessage kind = ClassifyGameMessage(main, sub, size, facts);
    if (kind == enGameMessage::Refused) return false;
    // The room is ending this client: heard, not acted on.
    if (m_bStopping) return true;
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
        if (m_bStopAsked) return false;
        m_hRefusedWnd = sender;
        m_bStopAsked = true;
        m_bTimer = ::SetTimer(m_Room.GetRoomWindow(), kTimerGameWindow, USER_TIMER_MINIMUM, nullptr) != 0;
        if (!m_bTimer) StopGameClient();
        return false;
    }
    m_hGameWnd = sender;
    SendRoomDataToGame(sender);
    SendTableUsersToGame(sender);
    SendToWindow(sender, kChannelControl, 1);
    m_Queue.Flush([this, sender](const void* data, WORD size) { SendToWindow(sender, 1, 2, data, size); });
    SendSignTable(sender);
    m_bTimer = ::SetTimer(m_Room.GetRoomWindow(), kTimerGameWindow, 1000, nullptr) != 0;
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
    if (m_Room.GetRoomSession().IsMatchRoom()) m_Room.OnMatchClientClosed();
    ForgetProcess();
    return true;
}

void CGameClientLink::OnTimer()
{
    if (m_bStopAsked) {
        StopGameClient();
        return;
    }
    if (m_hGameWnd == nullptr || ::IsWindow(m_hGameWnd)) return;
    ::KillTimer(m_Room.GetRoomWindow(), kTimerGameWindow);
    m_bTimer = false;
    StartGameClient();
}
