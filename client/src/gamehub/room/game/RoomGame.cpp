#include "RoomGame.h"

#include "GameChannelPackets.h"
#include "ICompanionManager.h"
#include "IRoomConnection.h"
#include "IRoomFrame.h"
#include "IRoomLobby.h"
#include "IRoomMatchSide.h"
#include "RoomUsers.h"
#include "ShareBlock.h"
#include "WindowMessages.h"
#include "Wnd.h"

#include <ntsecapi.h>

#include <cstdint>
#include <cstring>
#include <ctime>

CRoomGame::~CRoomGame()
{
    CloseShareBlock();
}

// ---------------------------------------------------------------------------
// The shared block

namespace {

// A name carries a number from 0 to 99, drawn from the system's random
// source: a name that the time and a seeded generator would give could be
// made first by anyone. Names taken already (by another room, or by a
// program that hopes the room will use its block) are passed over, each
// number tried once, in the order drawn; the room gives up only when every
// name of the moment is taken.
constexpr unsigned kShareNameNumbers = 100;

class CShareNameNumbers {
public:
    CShareNameNumbers()
    {
        for (unsigned i = 0; i < kShareNameNumbers; ++i) m_Left[i] = i;
    }
    // The next number not yet tried; false when none is left or the
    // system's source fails.
    bool Draw(unsigned& number)
    {
        ULONG value = 0;
        if (m_Count == 0 || !RtlGenRandom(&value, sizeof(value))) return false;
        const unsigned at = unsigned(value % m_Count);
        number = m_Left[at];
        m_Left[at] = m_Left[--m_Count];
        return true;
    }

private:
    unsigned m_Left[kShareNameNumbers];
    unsigned m_Count = kShareNameNumbers;
};

}  // namespace

bool CRoomGame::CreateShareBlock()
{
    const tagGameServerItem* server = GetRoomFacts().pServer;
    if (server == nullptr) return false;
    CloseShareBlock();
    CShareNameNumbers numbers;
    unsigned number = 0;
    while (m_hShareMemory == nullptr && numbers.Draw(number)) {
        m_strShareName = FormatShareName(server->dwServerAddr, server->wServerPort, DWORD(time(nullptr)), number);
        SetLastError(ERROR_SUCCESS);
        m_hShareMemory = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, DWORD(kShareBlockSize),
                                            m_strShareName.c_str());
        // A block that existed before is never used: whoever made it could
        // read and write what the room and its game keep there.
        if (m_hShareMemory != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
            CloseHandle(m_hShareMemory);
            m_hShareMemory = nullptr;
        }
    }
    if (m_hShareMemory == nullptr) return false;
    m_pShareMemory = static_cast<BYTE*>(MapViewOfFile(m_hShareMemory, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (m_pShareMemory == nullptr) {
        CloseShareBlock();
        return false;
    }
    BYTE block[kShareBlockSize];
    WriteShareBlock(block, DWORD(reinterpret_cast<std::uintptr_t>(m_Links.pFrame->GetFrameWindow())),
                    DWORD(reinterpret_cast<std::uintptr_t>(GetRoomWindow())));
    memcpy(m_pShareMemory, block, sizeof(block));
    return true;
}

void CRoomGame::CloseShareBlock()
{
    if (m_pShareMemory != nullptr) UnmapViewOfFile(m_pShareMemory);
    m_pShareMemory = nullptr;
    if (m_hShareMemory != nullptr) CloseHandle(m_hShareMemory);
    m_hShareMemory = nullptr;
}

void CRoomGame::Close()
{
    m_Link.Close();
    CloseShareBlock();
}

bool CRoomGame::ShowGameWindow(int showCommand)
{
    // ShowWindow answers whether the window was visible before, not whether
    // it did what it was asked.
    HWND game = m_Link.GetBlockGameWindow();
    if (game == nullptr) return false;
    ::ShowWindow(game, showCommand);
    return true;
}

bool CRoomGame::IsGameClientRunning()
{
    return m_Link.GetBlockGameWindow() != nullptr;
}

// ---------------------------------------------------------------------------
// IRoomGameSide

bool CRoomGame::SendToGame(WORD main, WORD sub, const void* data, WORD size)
{
    return m_Link.SendToGame(main, sub, data, size);
}

bool CRoomGame::SendUserToGame(DWORD userId)
{
    return m_Link.SendUserToGame(m_Links.pUsers->FindUserItem(userId), m_Link.GetGameWindow());
}

enRelayAction CRoomGame::RelayGamePacket(WORD main, WORD sub, const void* data, WORD size, const tagSeat& localSeat)
{
    return m_Link.RelayGamePacket(main, sub, data, size, localSeat);
}

// ---------------------------------------------------------------------------
// IGameClientRoom: the link's view of the room

HWND CRoomGame::GetRoomWindow()
{
    return m_Links.pView->GetSafeHwnd();
}

IGameProcessKeeper* CRoomGame::GetGameKeeper()
{
    return m_Links.pLobby->GetGameKeeper();
}

IClientUserManager& CRoomGame::GetUserManager()
{
    return m_Links.pUsers->GetUserManager();
}

std::vector<IUserItem*> CRoomGame::GetTableUsers(WORD table)
{
    return m_Links.pUsers->GetUserManager().GetTableUsers(table);
}

const tagRoomUserRecord* CRoomGame::GetLocalUser()
{
    return m_Links.pUsers->GetLocalUser();
}

bool CRoomGame::SendPacket(WORD main, WORD sub, const void* data, WORD size)
{
    return m_Links.pConnection->SendPacket(main, sub, data, size);
}

void CRoomGame::SitDownFromGame(WORD table, WORD chair)
{
    ::PostMessageA(GetRoomWindow(), WM_ROOM_CHAIR_CLICK, table, chair);
}

void CRoomGame::SetRelationFromGame(DWORD userId, BYTE relation)
{
    IUserItem* user = m_Links.pUsers->FindUserItem(userId);
    if (user == nullptr) return;
    if (ICompanionManager* companions = m_Links.pLobby->GetCompanionManager())
        companions->SetUserRelation(MakeRelationRecord(*user->GetUserRecord(), relation));
    // This room's only: the other open rooms hear of the user menu's marks,
    // not of a game's.
    m_Links.pUsers->SetUserRelation(userId, relation);
}

void CRoomGame::OnMatchClientSeated()
{
    m_Links.pMatch->OnMatchClientSeated();
}

void CRoomGame::OnMatchReEnrolAsked()
{
    m_Links.pMatch->OnMatchReEnrolAsked();
}

void CRoomGame::OnMatchClientClosed()
{
    m_Links.pMatch->OnMatchClientClosed();
}
