#pragma once
// The pop-up list of the skinned combo box (class "tr_argbox"): a pop-up that
// never takes activation, holds the mouse while it is open and tells its box
// which row was chosen or which row's delete button was clicked. The
// highlighted row is taller and carries the delete button.

#include "SkinImage.h"
#include "WindowMessages.h"
#include "Wnd.h"

#include <string>
#include <vector>

inline constexpr const char* kInnerListClass = "tr_argbox";

struct tagListStyle {
    COLORREF background, border, text;
    COLORREF highlightText = 0xFFFFFF;
    COLORREF highlightBack = 0xD3923C;
    std::string deletePicture;
};

#pragma pack(push, 1)
struct tagListRow {
    char szText[32];
    char szSecond[33];
};
#pragma pack(pop)
static_assert(sizeof(tagListRow) == 65);

class CInnerList : public CWnd {
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kTop = 2;
    static constexpr int kEmptyRows = 5;

    CInnerList();
    ~CInnerList() override;

    void SetListStyle(const tagListStyle& style, HFONT normal, HFONT highlighted);
    // Without delete buttons the highlighted row is as high as the others.
    void SetDeleteButtons(bool on);
    int GetExtraHeight() const { return m_nExtraHeight; }

    // Rows are given before the window is created.
    void AddRow(const char* text, const char* second);
    int GetRowCount() const { return int(m_Rows.size()); }
    const tagListRow& GetRow(int row) const { return m_Rows[size_t(row)]; }
    // Opens the list below the owner's window rectangle, as wide as it, with
    // the first row highlighted, without activation.
    bool Drop(HWND owner, const RECT& below);
    // The height of a list of count rows.
    int ListHeight(int count) const;

    int GetHighlight() const { return m_nHighlight; }
    void SetHighlight(int row);
    // Row of a client point, or -1.
    int RowAt(POINT point) const;
    RECT RowRect(int row) const;
    RECT DeleteButtonRect() const;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnDestroy() override;

private:
    void OnMouseMove(POINT point);
    void OnButtonDown(POINT point);
    void OnButtonUp(POINT point);
    // Releases the mouse, tells the owner and closes.
    void Close(UINT msg, int row, POINT client);
    bool OverDeleteButton(POINT point) const;

    HWND m_hOwnerBox = nullptr;
    int m_nHighlight = -1;
    int m_nDeletePressedRow = -1;
    int m_nExtraHeight = 10;
    tagListStyle m_Style{};
    HFONT m_hNormalFont = nullptr;
    HFONT m_hHighlightFont = nullptr;
    bool m_bDeleteButtons = true;
    bool m_bMoved = false;  // the first move only notes where the pointer is
    bool m_bInside = false;
    int m_nButtonState = 0;  // 0 free, 2 pressed
    int m_nDeleteState = 0;  // 0, 1 hover, 2 pressed
    CSkinImage m_DeleteImage;
    int m_nDeleteFrameWidth = 0;
    std::vector<tagListRow> m_Rows;  // emptied when the list closes; the memory stays
};
