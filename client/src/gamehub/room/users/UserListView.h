#pragma once
// The owner-drawn list of a room's users. Each row carries its user's
// IUserItem as item data; rows go in by the list's grouped order (the
// logged-on user, friends, club members, others, disliked users) and a click
// on a column sorts them by it, in turns descending and ascending. The room
// creates the list (report view, owner-drawn fixed rows, single selection,
// selection always shown), calls InitUserList, and hands over its level
// component, its type word, the logged-on user and the profile's display
// records; the users come and go through the room's user manager.
//
// The row colours, texts, icons, tip and order are UserListCells and
// UserListOrder; this class is their window. It keeps its rows' users in
// the rows' order as they are inserted, deleted and sorted, so that a user's
// row is found without asking the control, whose search walks every row.

#include "ImageList.h"
#include "KeySequence.h"
#include "SkinListCtrl.h"
#include "UserListColumns.h"
#include "UserListOrder.h"

struct IUserItem;
struct tagListDisplay;

class CUserListView : public CSkinListCtrl {
public:
    CUserListView();

    // The shared pictures (loaded by the first list of the process), the
    // list's styles and its 20-pixel rows. True.
    bool InitUserList();
    // False for no columns or without a window.
    bool SetListColumns(const tagColumnItem* columns, WORD count);
    bool SetRankTierManager(IRankTierManager* level);
    // The room type word: bit value 4 makes the list a match list.
    void SetServerType(WORD serverType);
    // The logged-on user and his club (0 for none).
    void SetLocalUser(DWORD userId, DWORD clubId);
    // The six display records of the per-account profile (friends, guests,
    // league, flag, unfinished match, detested); null for their defaults.
    void SetListDisplay(const tagListDisplay* displays) { m_pDisplays = displays; }

    bool InsertUserItem(IUserItem* user);
    bool UpdateUserItem(IUserItem* user);
    bool DeleteUserItem(IUserItem* user);
    void DeleteAllUsers();
    // The first selected row, or -1.
    int GetSelectedItem() const;
    // The user of the first selected row, or null.
    IUserItem* GetSelectedUser() const;
    // The row of a user, or -1.
    int FindUserRow(IUserItem* user) const;

    const CUserListColumns& GetColumns() const { return m_Columns; }
    // The rows the last paint drew: only those in its update box.
    int GetRowsDrawnInLastPaint() const { return m_nRowsDrawn; }
    bool IsMatchList() const { return m_Context.IsMatchList(); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedNotify(NMHDR* header, LRESULT* result) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    bool OnColumnClick(int column) override;
    void OnPaint() override;

private:
    static int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM list);
    void FillRow(int row, IUserItem* user);
    void SetCellImage(int row, int column, int image);
    void SetCellText(int row, int column, const char* text);
    // A message of the list's own procedure, sent by the view itself: it
    // need not pass through the window's binding again.
    LRESULT ListCall(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    CImageList* IconList(WORD dataId) const;
    bool OnChar(unsigned int ch);
    bool OnInfoTip(NMHDR* header);
    const tagListDisplay* Displays() const;

    CUserListColumns m_Columns;
    CUserListOrder m_Order;
    CKeySequence m_RowUsers;  // each row's user, in the rows' order
    CUserSortRanks m_SortRanks;  // the order of the sort under way
    tagUserListContext m_Context;
    bool m_bAscending = false;  // the next sort's direction; toggled after each
    IUserItem* m_pRememberedUser = nullptr;
    const tagListDisplay* m_pDisplays = nullptr;
    CImageList m_RowHeight;  // blank 20 x 20 pictures: the rows' height
    WORD m_wSortDataId = 0;
    int m_nRowsDrawn = 0;
};
