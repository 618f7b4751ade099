#pragma once
// The user menu panel's strip of sign pictures: a grid of cells, the one
// under the mouse drawn in the hot colour, each with a tool tip naming its
// sign; a click on a cell tells the parent (WM_USERMENU_SIGN with the item's
// index and data). The items last as long as the strip's window.

#include "ImageList.h"
#include "SignGrid.h"
#include "ToolTipCtrl.h"

#include <vector>

struct tagSignViewItem {
    int nImage;        // index in the image list
    DWORD_PTR dwData;  // the sign's tagSignInfo*
};

class CSignView : public CWnd {
public:
    CSignView();
    ~CSignView() override;

    // False without a parent.
    bool Create(DWORD style, CWnd* parent, const RECT& rect);
    // False for a negative picture index.
    bool AddItem(int image, DWORD_PTR data);
    int GetItemCount() const { return int(m_Items.size()); }
    // The pictures (not owned); cells are a picture and 4 pixels in size.
    bool SetImageList(CImageList* images);
    COLORREF SetBackColor(COLORREF colour);
    COLORREF GetBackColor() const { return m_crBack; }
    int GetHotItem() const { return m_nHotItem; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnSize(UINT type, int cx, int cy) override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    void OnDestroy() override;

private:
    void OnMouseMove(int x, int y);
    void OnMouseLeave();
    void OnLeftButtonDown(int x, int y);
    void OnLeftButtonUp(int x, int y);
    void SetHotItem(int item);
    void RedrawItem(int item);
    void ResetTools();
    // The sign's name as its tip: within its 32-byte field.
    std::string TipText(int tool) const;

    CImageList* m_pImageList = nullptr;
    std::vector<tagSignViewItem> m_Items;
    CToolTipCtrl m_ToolTip;
    CSignGrid m_Grid;
    int m_nHotItem = -1;
    int m_nFirstShown = 0;
    COLORREF m_crHot = 0xFFA900;
    COLORREF m_crBack = RGB(255, 255, 255);
    bool m_bTracking = false;
    bool m_bPressed = false;
    int m_nTools = 0;
};
