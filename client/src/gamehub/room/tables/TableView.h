#pragma once
// One table of a room: who sits on its chairs, its flags and watcher count,
// and the drawing of its cell from the table resource. The frame owns the
// views, draws them and forwards the room's table operations to them.
//
// A table holds at most eight chairs: the server's chair count may say more,
// but every per-chair loop stops at eight.

#include "ITableFrame.h"

// What the frame shares with its views for drawing.
struct tagTableFrameState {
    DWORD dwLocalUserID = 0;  // the logged-on user, framed when SitdownFocus is set
    WORD wServerType = 0;     // the room type word, for the level titles
};

class CTableView : public CComponentObject<ITableView> {
public:
    CTableView();

    void SetupTable(WORD tableId, WORD chairCount, ITableFrameView* owner) override;
    bool SetChairUser(WORD chair, IUserItem* user, bool watcher) override;
    void SetTableFocus(bool focus) override;
    void SetHoverChair(WORD chair) override;
    void SetTablePlaying(bool playing) override;
    void SetTableLocked(bool locked) override;
    void SetWatchCount(WORD count) override;
    IUserItem* GetChairUser(WORD chair) override;
    WORD GetFreeChairCount(WORD* lastFree) override;
    WORD GetHoverChair() override { return m_wHoverChair; }
    bool IsTablePlaying() override { return m_State.bTablePlaying != 0; }
    bool IsTableLocked() override { return m_State.bTableLocked != 0; }
    const tagTableState* GetTableState() override { return &m_State; }
    void DrawTableView(ITableCanvas* canvas, CTableResource* resource, bool showUsers) override;

    virtual void DrawPlayerPicture(ITableCanvas* canvas, int x, int y, WORD frame, WORD face, BYTE variant);

    void SetFrameState(const tagTableFrameState* state) { m_pFrameState = state; }
    bool GetTableFocus() const { return m_bFocus != 0; }

    // The drawing format of a name style: horizontal bit 4 left, 2 centre,
    // else right; vertical 0x10 top, 0x20 centred, 0x40 bottom, else top;
    // always broken into words with an end ellipsis, as an edit control.
    static UINT NameFormat(UINT style);

private:
    // The chairs this table really has.
    int ChairsShown() const;
    void AskUpdate(bool force);
    void DrawUser(ITableCanvas& canvas, const CTableResource& resource, int chair, int pass, bool& framed);
    // The name under a player by the TableDisplay option.
    std::string NameText(const tagRoomUserRecord& user) const;
    const char* LevelText(const tagRoomUserRecord& user) const;

    BYTE m_bFocus;
    WORD m_wHoverChair;
    tagTableState m_State;
    ITableFrameView* m_pITableFrameView;
    const tagTableFrameState* m_pFrameState;
};
