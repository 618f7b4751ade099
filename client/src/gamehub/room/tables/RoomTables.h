#pragma once
// The room's grid of tables on its window: made when the room's first
// configuration arrives (its window then stays for the room's connection:
// the same configuration again changes nothing, another lays the grid out
// again), driven by the session through IRoomTablesSide, and
// the room's ITableFrameSink (served here): a left click on a chair is
// taken up once the grid's handler has returned (posted to the room as
// WM_ROOM_CHAIR_CLICK), a right click opens the user menu through the hook
// the room view sets. The locked table's password dialog runs here.

#include "IRoomTablesSide.h"
#include "RoomPartSink.h"
#include "SeatedUsers.h"
#include "TableFrame.h"

#include <functional>

class CRoomUsers;
class IRoomLobby;
struct IRankTierManager;

struct tagRoomTableHooks {
    // The grid was made: the room lays its children out again.
    std::function<void()> Made;
    // A right click on a chair with a user: his menu at a screen point.
    std::function<void(IUserItem* user, POINT screen)> UserMenu;
};

class CRoomTables : public CRoomPartSink<ITableFrameSink>, public IRoomTablesSide {
public:
    CRoomTables(IUnknownEx& room, CWnd& view, CRoomUsers& users, IRoomLobby& lobby)
        : CRoomPartSink(room), m_View(view), m_Users(users), m_Lobby(lobby)
    {
    }

    tagRoomTableHooks& Hooks() { return m_Hooks; }
    CTableFrame& GetTableFrame() { return m_TableFrame; }
    bool HasTables() const { return m_TableFrame.GetSafeHwnd() != nullptr; }
    // The game's level titles, which the grid's players show.
    void SetRankTierManager(IRankTierManager* level) { m_pRankTier = level; }
    // A departing user leaves every chair that shows him: those the grid
    // was given him for, not a walk over the tables.
    void RemoveUser(IUserItem* user);
    // The grid scrolled to the table, the table (a watcher's) or the chair
    // flashing.
    void ShowSeat(WORD table, WORD chair, bool flashTable);

    // ITableFrameSink
    void OnChairLeftClick(WORD table, WORD chair, DWORD reserved) override;
    void OnChairRightClick(WORD table, WORD chair, DWORD reserved) override;

    // IRoomTablesSide
    bool CreateTableFrame(const tagRoomConfig& config, bool hideIdentity, const tagGameServerItem* server,
                          tagTableDisplayOption* display) override;
    void DestroyTableFrame() override;
    WORD GetTableCount() override;
    WORD GetChairCount() override;
    void SetShowUsers(bool show) override;
    void SetTableLocked(WORD table, bool locked) override;
    void SetTablePlaying(WORD table, bool playing) override;
    void SetWatchCount(WORD table, WORD count) override;
    bool IsTablePlaying(WORD table) override;
    DWORD GetChairUserID(WORD table, WORD chair) override;
    void SetChairUser(WORD table, WORD chair, DWORD userId, bool watcher) override;
    void UpdateTableView(WORD table) override;
    ITableFrameView* GetTableFrameView() override;
    void EnsureVisibleTable(WORD table) override;
    void FlashChair(WORD table, WORD chair) override;
    void RedrawTables() override;
    bool AskTablePassword(CTablePassword& password) override;

private:
    CWnd& m_View;
    CRoomUsers& m_Users;
    IRoomLobby& m_Lobby;
    IRankTierManager* m_pRankTier = nullptr;
    tagRoomTableHooks m_Hooks;
    CTableFrame m_TableFrame;
    // Every chair the grid shows a user on, by user.
    CSeatedUsers m_Seated;
};
