#pragma once
// The pop-up colour picker: 40 colour boxes in 8 columns, optionally headed
// by a default-colour text cell and followed by a more-colours text cell that
// opens the system's colour dialog. The host creates it on the heap at a
// screen point (below a button); it is a pop-up owned by the parent window,
// takes the mouse, reports to the parent by WM_NOTIFY (a tagColourPopupNotify
// with one of the codes below) and, when the choice ends, destroys its window
// and deletes itself. The host keeps no pointer to it afterwards. The parent
// may destroy the picker, or itself and with it the pickers it owns, while it
// handles any report: the picker then ends there, once, and reports nothing
// more.
//
// The more-colours cell's dialog shows the sixteen custom colours kept as
// REG_DWORD values "CUSTOM_COLOR_0" to "CUSTOM_COLOR_15" in a section of the
// application's profile key, when the host names one (white where a value
// is missing or of another type); they are written back after the dialog,
// also after cancel.
//
// Process-wide state: the picker's window class, registered in this library
// by the first picker's Create and unregistered when the last picker object
// ends.

#include "ColourGrid.h"
#include "FramekitApi.h"
#include "Font.h"
#include "ToolTipCtrl.h"

#include <array>
#include <string>

// What the picker reports to its parent: the hot cell changed (the colour
// under the pointer or keys; the initial colour over the more-colours cell
// and over no cell), the choice was confirmed, or cancelled (the initial
// colour).
constexpr UINT COLOUR_POPUP_HOT = 50;
constexpr UINT COLOUR_POPUP_CHOSEN = 51;
constexpr UINT COLOUR_POPUP_CANCELLED = 52;

struct tagColourPopupNotify {
    NMHDR hdr;  // the picker's window, control id 0, the code
    COLORREF crColour;
    DWORD dwReserved;  // 0
};

class FRAMEKIT_API CColourPopup : public CWnd {
public:
    CColourPopup();
    // Shows the picker at once (Create); null texts are empty, an empty
    // section keeps no custom colours.
    CColourPopup(POINT point, COLORREF colour, CWnd* parent, UINT id = 0, const char* defaultText = nullptr,
                 const char* customText = nullptr, const char* registrySection = nullptr);
    ~CColourPopup() override;

    // A non-null text replaces the stored one; `id` is not used (the picker
    // reports as control 0).
    BOOL Create(POINT point, COLORREF colour, CWnd* parent, UINT id, const char* defaultText = nullptr,
                const char* customText = nullptr);

    static COLORREF GetColour(int index) { return m_crColours[size_t(index)].crColour; }
    static const char* GetColourName(int index) { return m_crColours[size_t(index)].szName; }
    static std::array<ColourTableEntry, 40> m_crColours;
    // The colours shown, at most the table's.
    static int m_nNumColours;

    bool PreTranslateMessage(MSG* msg) override;
    // Picker objects alive in this library (tests count self-deletion).
    static int LiveCount();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void PostNcDestroy() override;

    void Initialise();
    void SetWindowSize();
    void CreateToolTips();
    void ChangeSelection(int cell);
    void EndSelection(UINT code);
    void DrawCell(HDC dc, int cell);

private:
    void OnMouseMove(int x, int y);
    void OnLeftButtonUp(int x, int y);
    bool OnKeyDown(UINT key);
    // False when the parent's handler ended the picker: it is gone.
    bool Report(UINT code, COLORREF colour);
    // The system's colour dialog for the more-colours cell: the colour, or
    // the code becomes a cancel. False when the picker was ended (destroyed
    // on a report) while the dialog was open.
    bool RunColourDialog(UINT& code);
    static void LoadCustomColours(const std::string& section, COLORREF* colours);
    static void SaveCustomColours(const std::string& section, const COLORREF* colours);
    void DrawSeparator(HDC dc, const RECT& cell, bool below);
    // The cell's ground and highlight; the rectangle left inside them.
    RECT DrawCellGround(HDC dc, RECT rect, int cell);

    CColourGrid m_Grid{nullptr, 0, 0, false, false};
    int m_nCurrentSel = CColourGrid::kNoCell;       // the hot cell
    int m_nChosenColourSel = CColourGrid::kNoCell;  // the initial colour's cell
    std::string m_strDefaultText;
    std::string m_strCustomText;
    CFont m_Font;
    HPALETTE m_hPalette = nullptr;
    COLORREF m_crInitialColour = 0;
    COLORREF m_crColour = 0;
    CToolTipCtrl m_ToolTip;
    CWnd* m_pParent = nullptr;
    HWND m_hParentWnd = nullptr;
    bool m_bChildWindowVisible = false;  // the colour dialog is open
    bool m_bEnded = false;               // the choice has ended; the window goes
    bool m_bIsXP = false;
    bool m_bFlatMenus = false;
    COLORREF m_clrBackground = 0, m_clrHiliteBorder = 0, m_clrHilite = 0, m_clrHiliteText = 0, m_clrText = 0,
             m_clrLoLight = 0;
    std::string m_strRegSection;
};
