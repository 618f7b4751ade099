#pragma once
// The lobby's skinned tool bar: a child window that draws a stretched
// background picture and a row of picture buttons (ToolBarModel.h) with
// hover and pressed states and tool tips, from the left or from the right.
// A click sends the parent WM_COMMAND with the button's id and the bar's
// window.
//
// A press holds the mouse until the button is released, or until the bar
// loses the mouse to another window (which ends the press without a
// command); it runs in the ordinary message loop.

#include "SkinImage.h"
#include "ToolBarModel.h"
#include "ToolTipCtrl.h"
#include "Wnd.h"

class CSkinToolBar : public CWnd {
public:
    CSkinToolBar();
    ~CSkinToolBar() override;

    // A child with no title and child id 0.
    virtual bool Create(DWORD style, const RECT& rect, HWND parent);

    // The new index; 0 also for a refusal (see CToolBarModel::AddItem).
    int AddToolItem(int id, int frameCount, const char* imagePath, const char* toolTip, int style);
    bool RemoveToolItem(int id);
    void RemoveAllItems();

    int GetItemCount() const { return m_Items.GetItemCount(); }
    CToolItem* GetToolItem(int indexOrId, bool byId = false) const;
    int FindItemIndex(int id) const { return m_Items.FindItemIndex(id); }
    bool GetItemRect(int index, RECT& rect) const;
    bool SetItemData(int index, int data);
    int GetItemData(int index) const;

    bool EnableToolItem(int id, bool enable);
    bool ShowToolItem(int id, bool show);

    void SetItemSpace(int space) { m_Items.SetItemSpace(space); }
    int GetItemSpace() const { return m_Items.GetItemSpace(); }
    void SetMargins(int left, int top, int right, int bottom) { m_Items.SetMargins(left, top, right, bottom); }
    void GetMargins(int& left, int& top, int& right, int& bottom) const;
    void SetAlignMode(int mode) { m_Items.SetAlignMode(mode); }
    int GetAlignMode() const { return m_Items.GetAlignMode(); }

    // With followSkin the picture follows the skin's tint (key colour 0).
    bool LoadBackImage(const char* path, bool followSkin);
    void InvalidateItem(int index);

    // The tool-tip control, for the tests of the tips.
    const CToolTipCtrl& GetToolTip() const { return m_ToolTip; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(CREATESTRUCTA* create) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC dc) override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;

private:
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void OnLeftButtonDown(POINT point);
    void OnLeftButtonUp(POINT point);
    void OnCaptureChanged(HWND gainer);
    void RelayToToolTip(UINT msg, WPARAM wParam, LPARAM lParam);
    void FillToolTipText(NMHDR* header);

    void LayoutItems();
    void MoveToolRects();
    void RepaintItems(const std::vector<int>& indexes);
    void DrawItem(HDC dc, int index);
    // The whole bar: background, then every button (painting, WM_PRINTCLIENT).
    void DrawBar(HDC dc);
    void DrawBackground(HDC dc, int left, int right, int height);

    CSkinImage m_BackImage;
    CToolTipCtrl m_ToolTip;
    CToolBarModel m_Items;
    bool m_bTracking = false;
};
