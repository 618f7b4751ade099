#pragma once
// The system's list view with the skin's border, header and selection
// colours; every list message works as on the system's control. A list with
// LVS_OWNERDRAWFIXED is drawn row by row through DrawItem, which derived
// views override to draw themselves; the base draws each column's text and
// picture on the row's colours.
//
// The list's notifications reach it reflected from its parent (a window of
// the framework). A derived list that handles some of them itself (a column
// click) passes the others on to this class's OnReflectedNotify.

#include "SkinHeaderCtrl.h"
#include "SkinUiApi.h"
#include "Wnd.h"

class SKINUI_API CSkinListCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    bool Attach(HWND list);
    CSkinHeaderCtrl& GetHeader() { return m_header; }

    // The row colours the base uses: selected rows in the skin's selection
    // colours, the others in the list's own.
    COLORREF RowBackColour(bool selected) const;
    COLORREF RowTextColour(bool selected) const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedNotify(NMHDR* header, LRESULT* result) override;
    bool OnReflectedMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    virtual void DrawItem(DRAWITEMSTRUCT* item);

private:
    void SkinHeader();

    CSkinHeaderCtrl m_header;
};
