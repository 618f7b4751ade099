#pragma once
// The sign picker's list: rows of a radio mark, the sign's picture and its
// name, owner-painted through a one-row bitmap, scrolled by its bar, the
// wheel and the keys. A press and a release on one row selects it and tells
// the parent (code 30); a double click tells it code 31. The state without
// the window is CSymbolListModel.

#include "FramekitInterface.h"
#include "SkinImage.h"
#include "SymbolListModel.h"
#include "Wnd.h"

#include <string>
#include <vector>

class CImageList;

// What the list's notifications carry after their header.
struct NMSYMBOLCTRL {
    NMHDR hdr;
    int nRow;             // -1 for none
    int nImageIndex;
    tagSignItem* pSign;
};

class CSymbolCtrl : public CWnd {
public:
    static constexpr const char* kClassName = "SymbolCtrl";
    // Below the skin's resource folder: two marks one above the other
    // (unselected, selected) in the picture's left half, magenta around
    // them.
    static constexpr const char* kRadioPicture = "\\Common\\Button\\radio.bmp";

    bool Create(const RECT& rect, HWND parent, UINT id);
    // -1 for image -1 or no name; else the new row.
    int AddItem(int imageIndex, const char* name, tagSignItem* sign);
    int SetCurSel(int row);
    int GetCurSel() const { return m_Model.GetCurSel(); }
    bool SetImageList(CImageList* images);
    int SetItemHeight(int height);
    int GetItemHeight() const { return m_Model.GetItemHeight(); }
    tagSignItem* GetItemData(int row) const;
    bool EnsureVisible(int row);
    const CSymbolListModel& GetModel() const { return m_Model; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    struct tagRow {
        int nImageIndex;
        std::string strName;
        tagSignItem* pSign;
    };
    void Notify(int code, int row);
    void ApplyScroll(int previous);
    void UpdateBar();
    void RepaintRow(int row);
    void PaintRow(HDC dc, int row, const RECT& rect);
    void PaintRadio(HDC dc, int middle, bool selected);
    void OnMouseMove(int y);
    void OnKeyDown(UINT key);
    void OnVScroll(int code);

    std::vector<tagRow> m_Rows;
    CSymbolListModel m_Model;
    CImageList* m_pImages = nullptr;
    CSkinImage m_ImageRadio;
    bool m_bTracking = false;
};
