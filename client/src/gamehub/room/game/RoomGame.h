#pragma once
// The room's game client: the block it shares with the client (its name is
// the client's /RoomToken), the channel's receiving end (the room's
// IChannelMessageSink, served here, which the room's WM_COPYDATA reaches),
// and the link that starts, feeds and stops the client (CGameClientLink).
// The session drives it through IRoomGameSide; the link reaches the rest of
// the room through IGameClientRoom, which this part answers from the room's
// other parts.

#include "GameClientLink.h"
#include "IPCRecvCopyData.h"
#include "IRoomGameSide.h"
#include "RoomPartSink.h"

#include <functional>
#include <string>

class CRoomUsers;
class CWnd;
class IRoomConnection;
class IRoomFrame;
class IRoomLobby;
class IRoomMatchSide;

// What the game part reaches of its room: the records and configuration it
// reads as facts the room gives it when asked (not the session), and a hold
// on the room.
struct tagRoomGameLinks {
    CWnd* pView = nullptr;
    IRoomFrame* pFrame = nullptr;
    IRoomLobby* pLobby = nullptr;
    std::function<tagGameRoomFacts()> Facts;
    std::function<CRoomHold()> Hold;
    CRoomUsers* pUsers = nullptr;
    IRoomMatchSide* pMatch = nullptr;
    IRoomConnection* pConnection = nullptr;
    const CSignItemList* pSigns = nullptr;
};

class CRoomGame : public CRoomPartSink<IChannelMessageSink>, public IRoomGameSide, private IGameClientRoom {
public:
    CRoomGame(IUnknownEx& room, const tagRoomGameLinks& links) : CRoomPartSink(room), m_Links(links) {}
    ~CRoomGame();

    CGameClientLink& GetLink() { return m_Link; }
    CIPCRecvCopyData& GetReceiver() { return m_IPCRecvCopyData; }
    // The block made new for the bound room's server, the frame's and the
    // room's windows written into it; its name's number is drawn from the
    // system's random source, again while the names drawn were taken. False
    // when every name tried was taken or it could not be made.
    bool CreateShareBlock();
    void CloseShareBlock();
    const std::string& GetShareName() const override { return m_strShareName; }
    // The window the client wrote into the block, shown with a command;
    // false without a block or a window.
    bool ShowGameWindow(int showCommand);
    // The room ends: its client stopped (one still being made ended once it
    // exists) and its block closed.
    void Close();

    // IChannelMessageSink: the game client's messages, sender checked.
    bool OnChannelMessage(WORD main, WORD sub, const void* data, WORD size, HWND sender) override
    {
        return m_Link.OnChannelMessage(main, sub, data, size, sender);
    }

    // IRoomGameSide
    void StartGameClient() override { m_Link.StartGameClient(); }
    void StopGameClient() override { m_Link.StopGameClient(); }
    bool IsGameClientRunning() override;
    void SendToGameClient(WORD main, WORD sub) override { m_Link.SendToGame(main, sub); }
    bool SendToGame(WORD main, WORD sub, const void* data, WORD size) override;
    bool SendUserToGame(DWORD userId) override;
    enRelayAction RelayGamePacket(WORD main, WORD sub, const void* data, WORD size, const tagSeat& localSeat) override;
    tagSeat GetQueueSeat() override { return m_Link.GetQueueSeat(); }
    void ClearGameQueue() override { m_Link.ClearQueue(); }

private:
    // IGameClientRoom
    HWND GetRoomWindow() override;
    BYTE* GetShareBlock() override { return m_pShareMemory; }
    tagGameRoomFacts GetRoomFacts() override { return m_Links.Facts(); }
    IClientUserManager& GetUserManager() override;
    std::vector<IUserItem*> GetTableUsers(WORD table) override;
    const tagRoomUserRecord* GetLocalUser() override;
    const CSignItemList& GetSignItems() const override { return *m_Links.pSigns; }
    IRoomLobby& GetLobby() override { return *m_Links.pLobby; }
    IGameProcessKeeper* GetGameKeeper() override;
    CRoomHold HoldRoom() override { return m_Links.Hold(); }
    bool SendPacket(WORD main, WORD sub, const void* data, WORD size) override;
    void SitDownFromGame(WORD table, WORD chair) override;
    void SetRelationFromGame(DWORD userId, BYTE relation) override;
    void OnMatchClientSeated() override;
    void OnMatchReEnrolAsked() override;
    void OnMatchClientClosed() override;

    tagRoomGameLinks m_Links;
    CIPCRecvCopyData m_IPCRecvCopyData;
    HANDLE m_hShareMemory = nullptr;
    BYTE* m_pShareMemory = nullptr;
    std::string m_strShareName;
    CGameClientLink m_Link{*this};
};
