#pragma once
// The system's list view with the skin's border, header and selection
// colours; every list message works as on the system's control. A list with
// LVS_OWNERDRAWFIXED is drawn row by row through DrawItem, which derived
// views override to draw themselves; the base draws each column's text and
// picture on the row's colours.
//
// The list's notifications reach it reflected from its parent (a window of
// the framework). A derived list that handles some of them itself passes the
// others on to this class's OnReflectedNotify; a click on a column's header
// (LVN_COLUMNCLICK) goes to OnColumnClick, and unless that answers true the
// parent hears it too. Clicks, double clicks and selection changes of rows
// (NM_CLICK, NM_DBLCLK, LVN_ITEMCHANGED) go on to the parent.
//
// The row and column helpers below are the list's own messages; texts are
// kept whole, whatever their length.

#include "SkinHeaderCtrl.h"
#include "SkinUiApi.h"
#include "Wnd.h"

#include <commctrl.h>

#include <string>

class SKINUI_API CSkinListCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    bool Attach(HWND list);
    CSkinHeaderCtrl& GetHeader() { return m_header; }

    // The row colours the base uses: selected rows in the skin's selection
    // colours, the others in the list's own.
    COLORREF RowBackColour(bool selected) const;
    COLORREF RowTextColour(bool selected) const;

    DWORD AddExtendedStyle(DWORD styles);
    int InsertColumn(int column, const char* heading, int width, int format = LVCFMT_LEFT);
    // The new row's index, or -1; `image` -1 shows none.
    int InsertItem(int row, const char* text, int image = -1);
    bool SetItemText(int row, int column, const char* text);
    std::string GetItemText(int row, int column) const;
    bool SetItemData(int row, LPARAM data);
    LPARAM GetItemData(int row) const;
    int GetItemCount() const;
    bool DeleteItem(int row);
    // The selected row of a single-selection list, or -1.
    int GetSelectedItem() const;
    // Selects and focuses the row, makes it the selection mark and scrolls it
    // into view.
    bool SelectItem(int row);
    // Orders the rows by `compare` over their item data.
    bool SortItems(PFNLVCOMPARE compare, LPARAM data);
    // The first row after `after` (-1: from the top) whose text is `text`,
    // or begins with it when `partial`, without regard to case; -1 for none.
    // The search does not wrap to the top.
    int FindItem(const char* text, int after, bool partial) const;
    HIMAGELIST SetImageList(HIMAGELIST images, int kind);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedNotify(NMHDR* header, LRESULT* result) override;
    bool OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    // A click on the header of `column`; true when handled here only.
    virtual bool OnColumnClick(int column) { return false; }

private:
    void SkinHeader();

    CSkinHeaderCtrl m_header;
};
