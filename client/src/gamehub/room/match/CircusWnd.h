#pragma once
// A match room's panel in place of the tables (child control 101): the
// event's pictures, the logged-on user's match number (or city, or beans),
// and five windowless buttons: the event's rule and result pages, enrol and
// quit (posted to the room as WM_MATCH_ENROL, which sends the requests) and,
// for sub type 517, the portal's card shop. The room creates it from the
// room configuration and feeds it what the server says of the match.

#include "CTLButton.h"
#include "GUIControl.h"
#include "MatchPanelRules.h"
#include "SkinImage.h"
#include "Wnd.h"

#include <cstdint>

class CCircusWnd : public CWnd {
public:
    static constexpr UINT kRuleButton = 1000, kResultButton = 1001, kEnrolButton = 1002, kQuitButton = 1003,
                          kExtraButton = 1004;

    CCircusWnd();
    ~CCircusWnd() override;

    // A hidden child of parent typed by the configuration: its first match
    // value is the match type, the attribute word the sub type and the mode
    // byte whether the match number shows.
    bool CreateMatchPanel(HWND parent, UINT id, WORD matchValue, WORD serverAttrib, BYTE matchMode);
    // Stores both types, sets the panel flag and loads the event's pictures.
    bool SetMatchType(WORD matchType, WORD subType, bool showNumber);
    void CloseMatchPanel();

    // 3/105: now and start in milliseconds since midnight, the match's hours
    // and the low byte of its first word.
    void UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE matchType = 0);
    bool IsEnrolOpen() const;
    // 1002 enrol, 1003 quit; other ids are ignored.
    void SetMatchButton(WORD id, bool show, bool enable);
    void SetPanelFlag(bool flag);
    // Both buttons and the flag as an event of the room leaves them.
    void SetEnrolState(const tagMatchEnrolState& state);
    void SetPanelState(WORD first, WORD second);
    // The logged-on user's record in the room: match number, its flag, the
    // room type word and the score.
    void SetMatchUserData(DWORD number, bool numberFlag, DWORD roomType, std::int64_t score);
    // The logged-on user's city (sub type 516 shows its frame below 14).
    void SetCityIndex(DWORD cityIndex);

    struct tagPanelValues {
        WORD wMatchValue = 0, wServerAttrib = 0;
        BYTE cbMatchMode = 0;
        DWORD dwNow = 0, dwStart = 0;
        WORD wHours = 0;
        BYTE cbMatchType = 0;
        bool bEnrolShown = false, bEnrolEnabled = false, bQuitShown = false, bQuitEnabled = false;
        bool bPanelFlag = false;
        WORD wState[2] = {};
        WORD wMatchType = 0, wSubType = 0;
        WORD wMatchState = 0;
        bool bShowNumber = false;
        DWORD dwMatchNumber = 0;
        bool bNumberFlag = false;
        DWORD dwRoomType = 0;
        std::int64_t lScore = 0;
        DWORD dwCityIndex = 0xFFFFFFFF;
    };
    const tagPanelValues& GetValues() const { return m_Values; }
    const CCTLButton& GetButton(UINT id) const { return m_Buttons[id - kRuleButton]; }

    // The panel as it paints, on any device context of the client's size.
    void DrawPanel(HDC dc, int cx, int cy);

protected:
    int OnCreate(CREATESTRUCTA* create) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }

private:
    void LoadImages();
    void LayoutButtons(int cx, int cy);
    void DrawNumber(HDC dc, int x, int y);
    void Repaint();

    tagPanelValues m_Values;
    CGUIControl m_GUIControl;
    CCTLButton m_Buttons[5];
    CSkinImage m_ImageDesign, m_ImageGround, m_ImageEffect, m_ImageSymbol, m_ImagePrompt, m_ImageNumber;
    HFONT m_hFont = nullptr;
};
