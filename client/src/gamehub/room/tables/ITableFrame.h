#pragma once
// A room's tables: one view per table (its seated users, flags and drawing)
// and the frame that lays them out in a grid, draws them, scrolls and
// reports chair clicks to its sink (the room's, served by CRoomTables).

#include "GameOption.h"
#include "IUserManager.h"
#include "ITableCanvas.h"
#include "LobbyShell.h"
#include "ShellGeometry.h"

class CWnd;
class CTableResource;
struct IRankTierManager;

constexpr int kMaxTableChairs = 8;

// What GetTableState answers.
struct tagTableState {
    BYTE bTableLocked;
    BYTE bTablePlaying;
    WORD wTableID;
    WORD wChairCount;
    WORD wWatchCount;
    IUserItem* pIUserItem[kMaxTableChairs];
};

struct ITableFrameView;

struct ITableView : public IUnknownEx {
    static constexpr GUID kId{0xD10C8DB6, 0xB9D8, 0x47C2, {0x9C, 0xB9, 0x34, 0x97, 0x59, 0xA1, 0x87, 0x77}};

    virtual void SetupTable(WORD tableId, WORD chairCount, ITableFrameView* owner) = 0;  // 3
    // False for a chair past the eighth. With watcher: a user raises the
    // watcher count, null lowers it.
    virtual bool SetChairUser(WORD chair, IUserItem* user, bool watcher) = 0;           // 4
    virtual void SetTableFocus(bool focus) = 0;                                          // 5
    virtual void SetHoverChair(WORD chair) = 0;                                          // 6
    virtual void SetTablePlaying(bool playing) = 0;                                      // 7
    virtual void SetTableLocked(bool locked) = 0;                                        // 8
    virtual void SetWatchCount(WORD count) = 0;                                          // 9
    virtual IUserItem* GetChairUser(WORD chair) = 0;                                     // 10
    // The empty chairs among the table's own; lastFree the highest of them,
    // 0xFFFF when there is none.
    virtual WORD GetFreeChairCount(WORD* lastFree) = 0;                                  // 11
    virtual WORD GetHoverChair() = 0;                                                    // 12
    virtual bool IsTablePlaying() = 0;                                                   // 13
    virtual bool IsTableLocked() = 0;                                                    // 14
    virtual const tagTableState* GetTableState() = 0;                                    // 15
    // The cell drawn on the canvas (its origin the cell's corner).
    virtual void DrawTableView(ITableCanvas* canvas, CTableResource* resource, bool showUsers) = 0;  // 16
};

struct ITableFrameView : public IUnknownEx {
    static constexpr GUID kId{0x719FBD24, 0x5B49, 0x4714, {0x95, 0x16, 0xCA, 0xD5, 0xF1, 0x52, 0xE7, 0x40}};

    virtual bool CreateTableFrame(CWnd* parent, UINT controlId, const tagGameServerItem* server,
                                  tagTableDisplayOption* option, IRankTierManager* level) = 0;     // 3
    // Raises its failure text (const char*) when the resource, the views or
    // the sink cannot be had.
    virtual bool InitTableFrame(WORD tableCount, WORD chairCount, DWORD resourceFlags, DWORD roomType,
                                DWORD hideFlag, IUnknownEx* sink) = 0;                            // 4
    virtual void DestroyTableFrame() = 0;                                                         // 5
    virtual void UpdateTableView(WORD table, bool force) = 0;                                     // 6
    virtual ITableView* GetTableView(WORD table) = 0;                                             // 7
    virtual void SetShowUsers(bool show) = 0;                                                     // 8
    virtual bool EnsureVisibleTable(WORD table) = 0;                                              // 9
    virtual bool FlashTable(WORD table) = 0;                                                      // 10
    virtual bool FlashChair(WORD table, WORD chair) = 0;                                          // 11
    virtual WORD GetTableCount() = 0;                                                             // 12
    virtual WORD GetChairCount() = 0;                                                             // 13
    virtual SIZE GetViewSize() = 0;                                                               // 14
    virtual bool SetChairUser(WORD table, WORD chair, IUserItem* user, bool watcher) = 0;         // 15
    virtual void SetTablePlaying(WORD table, bool playing) = 0;                                   // 16
    virtual void SetTableLocked(WORD table, bool locked) = 0;                                     // 17
    virtual void SetWatchCount(WORD table, WORD count) = 0;                                       // 18
    virtual IUserItem* GetChairUser(WORD table, WORD chair) = 0;                                  // 19
    virtual WORD GetFreeChairCount(WORD table, WORD* lastFree) = 0;                               // 20
    virtual bool IsTablePlaying(WORD table) = 0;                                                  // 21
    virtual bool IsTableLocked(WORD table) = 0;                                                   // 22
    virtual const tagTableState* GetTableState(WORD table) = 0;                                   // 23
    virtual tagTableDisplayOption* GetDisplayOption() = 0;                                        // 24
    virtual IRankTierManager* GetRankTierManager() = 0;                                           // 25
};

struct ITableFrameSink : public IUnknownEx {
    static constexpr GUID kId{0xC06FF71D, 0x02C2, 0x4E51, {0x9D, 0xE6, 0x22, 0x43, 0x85, 0x7C, 0x16, 0xDA}};

    virtual void OnChairLeftClick(WORD table, WORD chair, DWORD reserved) = 0;   // 3, reserved always 0
    virtual void OnChairRightClick(WORD table, WORD chair, DWORD reserved) = 0;  // 4
};
