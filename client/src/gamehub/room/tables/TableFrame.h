#pragma once
// The room's grid of tables: a child window of the room view that lays the
// tables out in rows, draws them through a 32-bit back buffer, scrolls with
// a skinned scroll bar, follows the mouse over tables and chairs with the
// sit-down, stand-up and hand cursors, and reports chair clicks to its sink
// (the room's tables part, CRoomTables). The room creates it when the room information arrives,
// initialises it and drives its tables through ITableFrameView.
//
// The frame is a member of the room view: its release does not delete it.
// InitTableFrame raises its failure texts (const char*), which the room
// catches. The logged-on user (SetLocalUserID) frames his table and shows
// the stand-up cursor on his chair.
//
// A room server may send its configuration again at any time: InitTableFrame
// with what the grid was initialised for changes nothing; with anything else
// it lays the same window out again for the new tables, which start empty as
// the first ones did. The table files are read once for the frame's life
// (CKeptTableFiles): a later initialisation reads them from what is kept.

#include "Font.h"
#include "ITableFrame.h"
#include "KeptTableFiles.h"
#include "RoomProtocol.h"
#include "TableFiles.h"
#include "TableGridLayout.h"
#include "TableResource.h"
#include "TableView.h"
#include "Wnd.h"

#include <functional>
#include <memory>
#include <vector>

// What a grid was initialised for: InitTableFrame's arguments.
struct tagTableFrameConfig {
    WORD wTableCount = 0, wChairCount = 0;
    DWORD dwResourceFlags = 0, dwRoomType = 0, dwHideFlag = 0;
    IUnknownEx* pSink = nullptr;
    bool operator==(const tagTableFrameConfig&) const = default;
};

class CTableFrame : public CWnd, public ITableFrameView {
public:
    static constexpr const char* kWindowClass = "TaloriaTableFrame";
    static constexpr const char* kResourceFailed = "游戏桌子资源加载失败，请尝试重新安装游戏解决问题！";
    static constexpr const char* kViewsFailed = "可能系统资源不足，无法创建游戏桌子！";
    static constexpr const char* kSinkFailed = "接口查询失败，无法创建游戏桌子！";

    CTableFrame();
    ~CTableFrame() override;

    // IUnknownEx
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(const IID& iid, DWORD version) override;

    // ITableFrameView
    bool CreateTableFrame(CWnd* parent, UINT controlId, const tagGameServerItem* server, tagTableDisplayOption* option,
                          IRankTierManager* level) override;
    bool InitTableFrame(WORD tableCount, WORD chairCount, DWORD resourceFlags, DWORD roomType, DWORD hideFlag,
                        IUnknownEx* sink) override;
    void DestroyTableFrame() override;
    void UpdateTableView(WORD table, bool force) override;
    ITableView* GetTableView(WORD table) override;
    void SetShowUsers(bool show) override;
    bool EnsureVisibleTable(WORD table) override;
    bool FlashTable(WORD table) override;
    bool FlashChair(WORD table, WORD chair) override;
    WORD GetTableCount() override { return m_wTableCount; }
    WORD GetChairCount() override { return m_wChairCount; }
    SIZE GetViewSize() override;
    bool SetChairUser(WORD table, WORD chair, IUserItem* user, bool watcher) override;
    void SetTablePlaying(WORD table, bool playing) override;
    void SetTableLocked(WORD table, bool locked) override;
    void SetWatchCount(WORD table, WORD count) override;
    IUserItem* GetChairUser(WORD table, WORD chair) override;
    WORD GetFreeChairCount(WORD table, WORD* lastFree) override;
    bool IsTablePlaying(WORD table) override;
    bool IsTableLocked(WORD table) override;
    const tagTableState* GetTableState(WORD table) override;
    tagTableDisplayOption* GetDisplayOption() override { return m_pDisplayOption; }
    IRankTierManager* GetRankTierManager() override { return m_pRankTier; }

    // Every visible cell into the back buffer; the room then repaints.
    void RedrawAllTables();
    // The cells of a burst's changes go stale instead of being drawn one by
    // one (each change drew its cell and the grid painted it at once): the
    // room draws them once, when it brings its screen up to date
    // (FlushCells). Without the hook a change in sight draws its cell at once.
    std::function<void()> CellsStale;
    void FlushCells();
    void SetLocalUserID(DWORD userId) { m_FrameState.dwLocalUserID = userId; }
    // Where the table files are read from (the installed client's unless a
    // test gives its own); what was read from others is let go.
    void SetTableFiles(ITableResourceFiles* files) { m_KeptFiles.SetSource(files); }
    // The grid has its tables for this configuration.
    bool IsInitialisedFor(const tagTableFrameConfig& config) const { return m_bInitialised && config == m_Config; }
    // The game's folder: the server record's client program name up to its
    // first "."; 0 (an empty folder) for a name that is not a plain
    // program's name or does not fit.
    static WORD GetGameFolderName(const tagGameServerItem* server, char* folder, WORD size);

    // For the room's scenes and tests: the layout, the press, the cursors,
    // one rectangle of a flash.
    const CTableGridLayout& GetLayout() const { return m_Layout; }
    bool HasScrollBar() const { return m_bScrollBar; }
    WORD GetPressedTable() const { return m_wDownTable; }
    WORD GetPressedChair() const { return m_wDownChair; }
    HCURSOR GetSitDownCursor() const { return m_hSitDown; }
    HCURSOR GetStandUpCursor() const { return m_hStandUp; }
    void DrawFlashRect(const tagTableRect& rect);
    // The back buffer (its pixels, for benchmarks and tests).
    HDC GetBufferDC() const { return m_hBufferDC; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    CTableView* View(WORD table) const;
    bool IsMatchRoom() const { return (m_dwRoomType & kServerTypeMatchRoom) != 0; }
    void Layout(int cx, int cy, bool sizeChanged);
    void CreateBuffer(int cx, int cy);
    void FreeBuffer();
    // Redraws the cells a client rectangle touches into the back buffer.
    void RedrawCells(const RECT& area);
    void SetBarInfo();
    // Takes the focus and scrolls, limited to the client area.
    void ScrollTo(int position);
    // A new scroll position: the cells, the bar and the window follow.
    void ApplyScroll(int position);
    void OnVScroll(int code);
    void OnKeyDown(UINT key);
    void OnMouseWheel(int delta);
    void OnButtonDown(bool left, POINT point);
    void OnButtonUp(bool left, POINT point);
    bool OnSetCursor();
    void Flash(const tagTableRect& target);
    // The tables, their resource, layout and press go; the window, its font,
    // cursors and bar, the kept files and the show-users flag stay.
    void DropTables();
    // A vertical bar, skinned when the skin has its picture, or none.
    void SetScrollBar(bool wanted);

    const tagGameServerItem* m_pServer = nullptr;
    tagTableDisplayOption* m_pDisplayOption = nullptr;
    IRankTierManager* m_pRankTier = nullptr;
    WORD m_wTableCount = 0, m_wChairCount = 0;
    DWORD m_dwRoomType = 0;
    bool m_bHideIdentity = false;
    bool m_bShowUsers = false;
    std::vector<std::unique_ptr<CTableView>> m_TableViews;
    // Before the resource, which lets its pictures go through it.
    CKeptTableFiles m_KeptFiles{&CTableFiles::Shared()};
    CTableResource m_TableResource;
    tagTableFrameConfig m_Config;
    bool m_bInitialised = false;
    CTableGridLayout m_Layout;
    tagTableFrameState m_FrameState;
    WORD m_wDownTable = 0xFFFF, m_wDownChair = 0xFFFF;
    bool m_bLeftDown = false, m_bRightDown = false;
    bool m_bScrollBar = false;
    CFont m_Font;
    HCURSOR m_hKick = nullptr, m_hSitDown = nullptr, m_hStandUp = nullptr;
    HDC m_hBufferDC = nullptr;
    HBITMAP m_hBuffer = nullptr;
    HGDIOBJ m_hOldBuffer = nullptr;
    HGDIOBJ m_hOldFont = nullptr;
    SIZE m_BufferSize{};
    RECT m_rcStale{};  // the stale cells' bounds in the buffer, empty for none
    ITableFrameSink* m_pITableFrameSink = nullptr;
};
