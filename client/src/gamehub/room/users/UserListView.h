#pragma once
// The owner-drawn list of a room's users. Each row stands for its user's
// IUserItem, which the list's item data answers; rows go in by the list's
// grouped order (the logged-on user, friends, club members, others,
// disliked users) and a click on a column sorts them by it, in turns
// descending and ascending. The room creates the list (report view,
// owner-drawn fixed rows, single selection, selection always shown), calls
// InitUserList, and hands over its level component, its type word, the
// logged-on user and the profile's display records; the users come and go
// through the room's user manager.
//
// The row colours, texts, icons, tip and order are UserListCells and
// UserListOrder; this class is their window. The rows are the list's own
// (the control is made with LVS_OWNERDATA and keeps only their count, the
// selection and the focus): their users lie in a sequence in the rows'
// order, which answers a user's row and a row's user at once, and a row's
// texts and pictures are made from its user's record when they are drawn or
// asked for (LVM_GETITEM, LVM_GETITEMTEXT, LVN_GETDISPINFO). A control that
// kept the rows itself would search and shift all of them on every row
// that comes or goes. The list moves the selection and the focus with
// their user when rows come, go or are sorted, as the control did.

#include "ImageList.h"
#include "KeySequence.h"
#include "SkinListCtrl.h"
#include "UserListColumns.h"
#include "UserListOrder.h"

#include <string>

struct IUserItem;
struct tagListDisplay;

class CUserListView : public CSkinListCtrl {
public:
    CUserListView();

    // The control, made with LVS_OWNERDATA added to the style. A control
    // made elsewhere, which would keep rows of its own, is not taken.
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    bool Attach(HWND list) = delete;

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
    // A row's user (as LPARAM), 0 beyond the rows.
    LPARAM GetItemData(int row) const;
    // A row's text in a column, as the row shows it.
    std::string GetItemText(int row, int column) const;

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
    // The rows that hold the selection, the focus and the selection mark
    // (-1: none).
    struct tagRowMarks {
        int nSelected = -1, nFocused = -1, nMark = -1;
    };

    IUserItem* RowUserAt(int row) const;
    // A cell's picture (-1: none) and text, from its user's record.
    int CellImage(IUserItem* user, int column) const;
    void CellText(IUserItem* user, int column, char* text, std::size_t size) const;
    // The control's count set to the rows', the rows from `row` down drawn
    // again.
    void ShowRowCount(int row);
    tagRowMarks ReadMarks() const;
    // The marks put on the rows `to` names, taken off the rows `from` names.
    void MoveMarks(const tagRowMarks& from, const tagRowMarks& to);
    void SetRowState(int row, UINT state, UINT mask);
    // LVM_GETITEM and LVM_GETITEMTEXT in either character set, answered
    // from the rows' users.
    LRESULT AnswerGetItem(UINT msg, LVITEMA* item);
    LRESULT AnswerGetItemText(int row, LVITEMA* item, bool wide) const;
    LRESULT AnswerFindItem(UINT msg, int after, const LVFINDINFOA* find);
    bool AnswerDisplayInfo(NMHDR* header);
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
    // The row the list last saw selected: where it looks first.
    mutable int m_nSelectedRow = -1;
    // WM_SETREDRAW's last word: while it is off, nothing is marked for
    // drawing (whoever turns it on again draws the list).
    bool m_bRedraw = true;
    tagUserListContext m_Context;
    bool m_bAscending = false;  // the next sort's direction; toggled after each
    IUserItem* m_pRememberedUser = nullptr;
    const tagListDisplay* m_pDisplays = nullptr;
    CImageList m_RowHeight;  // blank 20 x 20 pictures: the rows' height
    WORD m_wSortDataId = 0;
    int m_nRowsDrawn = 0;
};
