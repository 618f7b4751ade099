#pragma once
// What the session does to the room's grid of tables: makes it for the
// room's configuration, sets its tables' flags and chairs, reads them for
// the seat rules, shows a seat, and asks for a locked table's password. The
// room's tables part (CRoomTables) implements it; without a grid every
// operation does nothing and every reading is empty.

#include "PlatformTypes.h"

struct ITableFrameView;
struct tagGameServerItem;
struct tagRoomConfig;
struct tagTableDisplayOption;
class CTablePassword;

class IRoomTablesSide {
public:
    // The grid made and set up for the configuration, for the room's record
    // and its game's table display (which the grid keeps: the table rule
    // dialog changes it); a grid that has this configuration already is left
    // as it is. False without the record or the display, or when either step
    // raised its failure.
    virtual bool CreateTableFrame(const tagRoomConfig& config, bool hideIdentity, const tagGameServerItem* server,
                                  tagTableDisplayOption* display) = 0;
    virtual void DestroyTableFrame() = 0;
    virtual WORD GetTableCount() = 0;
    virtual WORD GetChairCount() = 0;
    virtual void SetShowUsers(bool show) = 0;
    virtual void SetTableLocked(WORD table, bool locked) = 0;
    virtual void SetTablePlaying(WORD table, bool playing) = 0;
    virtual void SetWatchCount(WORD table, WORD count) = 0;
    virtual bool IsTablePlaying(WORD table) = 0;
    // The user on a chair; 0 when none.
    virtual DWORD GetChairUserID(WORD table, WORD chair) = 0;
    // A user on a chair of the grid (0: the chair emptied); a watcher only
    // changes the chair's count of watchers.
    virtual void SetChairUser(WORD table, WORD chair, DWORD userId, bool watcher) = 0;
    virtual void UpdateTableView(WORD table) = 0;
    // The grid as the seat rules read it; null without tables.
    virtual ITableFrameView* GetTableFrameView() = 0;
    virtual void EnsureVisibleTable(WORD table) = 0;
    virtual void FlashChair(WORD table, WORD chair) = 0;
    // Every table drawn again into the grid's back buffer, the grid repainted.
    virtual void RedrawTables() = 0;
    // The table password dialog, modal, starting with password's text; on
    // OK the entered text is in password. False: cancelled. Its loop may
    // close and release the room, this side with it: the caller takes the
    // room's hold before and asks it first after (RoomHold.h).
    virtual bool AskTablePassword(CTablePassword& password) = 0;

protected:
    ~IRoomTablesSide() = default;
};
