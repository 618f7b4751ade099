#pragma once
// A match room's panel in place of the tables (child control 101). The room
// creates it from the room configuration and feeds it what the server says
// of the match; it keeps all of it and paints its background. Its pictures,
// buttons and pages come with the room's commands.

#include "Wnd.h"

#include <cstdint>

class CCircusWnd : public CWnd {
public:
    // A hidden child of parent, given the configuration's first match value,
    // attribute word and mode byte.
    bool CreateMatchPanel(HWND parent, UINT id, WORD matchValue, WORD serverAttrib, BYTE matchMode);
    void CloseMatchPanel();

    // 3/105: now and start in milliseconds since midnight, the match's hours
    // and the low byte of its first word.
    void UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE matchType);
    // 1002 enrol, 1003 quit; other ids are ignored.
    void SetMatchButton(WORD id, bool show, bool enable);
    void SetPanelFlag(bool flag);
    void SetPanelState(WORD first, WORD second);
    // The local user's match values, for the panel's number and score.
    void SetMatchUserData(DWORD matchNumber, BYTE matchFlag, WORD serverType, std::int64_t score);
    // Enrolment is open at the match time the server last gave.
    bool IsEnrolOpen() const;

    struct tagPanelValues {
        WORD wMatchValue = 0, wServerAttrib = 0;
        BYTE cbMatchMode = 0;
        DWORD dwNow = 0, dwStart = 0;
        WORD wHours = 0;
        BYTE cbMatchType = 0;
        bool bEnrolShown = false, bEnrolEnabled = false, bQuitShown = false, bQuitEnabled = false;
        bool bPanelFlag = false;
        WORD wState[2] = {};
        DWORD dwMatchNumber = 0;
        BYTE cbMatchFlag = 0;
        WORD wServerType = 0;
        std::int64_t lScore = 0;
    };
    const tagPanelValues& GetValues() const { return m_Values; }

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }

private:
    tagPanelValues m_Values;
};
