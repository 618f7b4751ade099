#pragma once
// The seat finder: finds a table with free chairs by the ticked kinds,
// scrolls it into view and flashes the chair; "坐下" takes the seat just
// shown and closes. What it does to the room goes through the room's
// operations it is given.

#include "ChairWicketSearch.h"
#include "DialogSkinButtons.h"
#include "RoomHold.h"
#include "SkinDialog.h"

#include <functional>

struct tagChairWicketRoom {
    CChairWicketSearch::SeatFinder FindSeat;
    // EnsureVisibleTable and FlashChair of the room's table frame.
    std::function<void(WORD table, WORD chair)> ShowSeat;
    // The room's sit-down request, with its checks.
    std::function<void(WORD table, WORD chair)> SitDown;
};

class CChairWicket : public CSkinDialog {
public:
    explicit CChairWicket(HWND parent = nullptr);

    void SetRoomViewItem(tagChairWicketRoom room) { m_Room = std::move(room); }
    // The room's hold, asked after the box and the sit-down (a locked
    // table's password dialog), whose loops may release the room and this
    // finder with it.
    void SetRoomHold(std::function<CRoomHold()> hold) { m_HoldSource.Set(std::move(hold)); }
    WORD GetLastFoundTable() const { return m_Search.GetLastFoundTable(); }

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override {}
    void OnCancel() override { DestroyWindow(); }

private:
    CChairWicketSearch::tagCriteria ReadCriteria() const;
    // True when a seat was found and shown.
    bool Show(const CChairWicketSearch::tagOutcome& outcome);

    tagChairWicketRoom m_Room;
    CRoomHoldSource m_HoldSource;
    CChairWicketSearch m_Search;
    CDialogSkinButtons m_Buttons;
};
