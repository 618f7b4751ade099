// The main frame's side of a room's life besides its slots: what entering a
// room (CRoomEntry) and the boss key (CBossKey) ask of the frame, and what a
// room may (IRoomFrame).
#include "GameFrame.h"

#include "GameClientFile.h"
#include "GlobalRoomLobby.h"
#include "RoomViewFactory.h"
#include "ShellObjects.h"
#include "SkinUi.h"
#include "TransitStatus.h"

IRoomViewShell* CGameFrame::EnterRoom(CListServer* server)
{
    return m_RoomEntry.EnterRoom(server);
}

bool CGameFrame::DownloadGameClient(const CListServer* server)
{
    return m_RoomEntry.DownloadGameClient(server);
}

IRoomViewShell* CGameFrame::CreateRoomView()
{
    return CreateRoomViewItem(*this);
}

bool CGameFrame::PostFrameMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_hWnd != nullptr && ::PostMessageA(m_hWnd, message, wParam, lParam) != FALSE;
}

void CGameFrame::ShowTransitStatus(HWND owner, const char* text)
{
    g_GlobalAttemper.ShowTransitStatus(owner, text);
}

void CGameFrame::HideTransitStatus(HWND owner)
{
    g_GlobalAttemper.HideTransitStatus(owner);
}

bool CGameFrame::IsTransitStatusShown()
{
    return g_GlobalAttemper.GetTransitStatus().IsShown();
}

CServerListManager& CGameFrame::GetServerList()
{
    return g_GlobalUnits.GetServerListManager();
}

void CGameFrame::ReleaseServerItem(const CListServer* server)
{
    m_RoomSlots.ReleaseServerItem(server);
}

bool CGameFrame::ShowTrayBalloon(const char* title, const char* text, UINT timeout)
{
    return m_TrayIcon.Bubble(title, text, timeout);
}

IRoomLobby& CGameFrame::GetLobby()
{
    return GetGlobalRoomLobby();
}

void CGameFrame::DestroyRoomView(IRoomViewShell* room)
{
    try {
        HWND window = room->GetWindowHandle();
        if (window != nullptr && ::IsWindow(window)) ::DestroyWindow(window);
    } catch (...) {
        // A room that fails in its end is gone all the same.
    }
    m_RoomSlots.ReleaseLater(room);
}

CListServer* CGameFrame::FindServerItem(WORD kindId, WORD serverId)
{
    return GetServerList().SearchServerItem(kindId, serverId);
}

int CGameFrame::ShowMessage(const char* text, const char* caption, UINT style)
{
    return SkinMessageBoxA(m_hWnd, text, caption, style, -1);
}

bool CGameFrame::ReadClientVersion(const char* program, DWORD& ms, DWORD& ls)
{
    return ReadGameClientVersion(program, ms, ls);
}

bool CGameFrame::DownloadGame(const char* program, const char* title, DWORD kindId, DWORD version)
{
    return g_GlobalUnits.DownloadGame(program, title, kindId, version);
}

void CGameFrame::ShowConnectStatus(IRoomViewShell* room, const char* text)
{
    // The room owns the status window: its cancel (Escape, the time-out)
    // goes to the room, which closes itself.
    g_GlobalAttemper.ShowTransitStatus(room->GetWindowHandle(), text);
}

bool CGameFrame::RegisterBossKey(WORD code)
{
    return g_GlobalUnits.RegisterHotKey(CBossKey::kHotKeyId, code, m_hWnd);
}

void CGameFrame::UnregisterBossKey()
{
    UnregisterHotKey(m_hWnd, CBossKey::kHotKeyId);
}

bool CGameFrame::IsFrameVisible()
{
    return IsWindowVisible(m_hWnd) != FALSE;
}

void CGameFrame::HideFrame()
{
    ShowWindow(SW_MINIMIZE);
    ShowWindow(SW_HIDE);
}

void CGameFrame::ShowFrame()
{
    ShowWindow(SW_RESTORE);
    ShowWindow(SW_SHOW);
    SetActiveWindow(m_hWnd);
    BringWindowToTop(m_hWnd);
    SetForegroundWindow(m_hWnd);
}
