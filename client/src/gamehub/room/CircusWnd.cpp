/*
 * Keeps a match room's panel values and a child window that shows them. CreateMatchPanel resets
 * every value and sets the panel flag before it makes the window. It returns early when the window
 * already exists, so a repeated call only refreshes the values. Most setters store their values
 * first and repaint only while the window exists, so they can be called before creation or after
 * CloseMatchPanel. IsEnrolOpen works out the enrolment state from the stored times through
 * MatchStateAt.
 */
#include "CircusWnd.h"

#include "MatchPanelRules.h"

#include "SkinUi.h"

namespace {

constexpr const char* kPanelClass = "RoomCircusWnd";

}  // namespace

bool CCircusWnd::CreateMatchPanel(HWND parent, UINT id, WORD matchValue, WORD serverAttrib, BYTE matchMode)
{
    // Starts from defaults so that values from an earlier match do not carry over.
    m_Values = tagPanelValues{};
    m_Values.wMatchValue = matchValue;
    m_Values.wServerAttrib = serverAttrib;
    m_Values.cbMatchMode = matchMode;
    m_Values.bPanelFlag = true;
    // An existing window keeps its first parent and id.
    if (GetSafeHwnd() != nullptr) return true;
    RegisterWndClass(kPanelClass, CS_HREDRAW | CS_VREDRAW);
    return CreateEx(0, kPanelClass, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, 0, 0, 0, 0, parent,
                    id);
}

void CCircusWnd::CloseMatchPanel()
{
    if (GetSafeHwnd() != nullptr) DestroyWindow();
}

void CCircusWnd::UpdateMatchTime(DWORD now, DWORD start, WORD hours, BYTE matchType)
{
    m_Values.dwNow = now;
    m_Values.dwStart = start;
    m_Values.wHours = hours;
    m_Values.cbMatchType = matchType;
    if (GetSafeHwnd() != nullptr) Invalidate();
}

void CCircusWnd::SetMatchButton(WORD id, bool show, bool enable)
{
    // Only ids 1002 and 1003 are stored, and any other id is ignored. There is no Invalidate here,
    // so the change shows at the next repaint.
    if (id == 1002) m_Values.bEnrolShown = show, m_Values.bEnrolEnabled = enable;
    else if (id == 1003) m_Values.bQuitShown = show, m_Values.bQuitEnabled = enable;
}

void CCircusWnd::SetPanelFlag(bool flag)
{
    m_Values.bPanelFlag = flag;
    if (GetSafeHwnd() != nullptr) Invalidate();
}

void CCircusWnd::SetPanelState(WORD first, WORD second)
{
    m_Values.wState[0] = first;
    m_Values.wState[1] = second;
    if (GetSafeHwnd() != nullptr) Invalidate();
}

void CCircusWnd::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    // The brush is made for each paint and deleted once the fill is done, so painting holds no GDI
    // object between calls.
    HBRUSH background = CreateSolidBrush(GetSkinColor(0, 2));
    FillRect(dc, &paint.rcPaint, background);
    DeleteObject(background);
    EndPaint(m_hWnd, &paint);
}

void CCircusWnd::SetMatchUserData(DWORD matchNumber, BYTE matchFlag, WORD serverType, std::int64_t score)
{
    m_Values.dwMatchNumber = matchNumber;
    m_Values.cbMatchFlag = matchFlag;
    m_Values.wServerType = serverType;
    m_Values.lScore = score;
    if (GetSafeHwnd() != nullptr) Invalidate();
}

bool CCircusWnd::IsEnrolOpen() const
{
    // Until UpdateMatchTime is called after CreateMatchPanel, this uses the default times from
    // tagPanelValues{}.
    return MatchStateAt(m_Values.dwNow, m_Values.dwStart, m_Values.wHours).bEnrolEnabled;
}
