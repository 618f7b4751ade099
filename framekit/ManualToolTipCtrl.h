#pragma once
// Tool tips that the program shows and hides itself (tracking tips): for a
// time, at a point or below-left of the control.

#include "FramekitApi.h"
#include "ToolTipCtrl.h"

class FRAMEKIT_API CManualToolTipCtrl : public CToolTipCtrl {
public:
    static constexpr UINT_PTR kTimerId = 100;

    // A tool for the control's window, owned by the control's parent, with
    // `flags` plus TTF_IDISHWND | TTF_TRACK.
    BOOL AddManualTool(CWnd* control, const char* text, UINT flags);
    // Shows the control's tip for `milliseconds` (0 hides the current tip),
    // at `point` or, without one, at 2/10 of the control's width and 3/5 of
    // its height from its window rectangle's top-left corner.
    void ShowToolTip(CWnd* control, UINT milliseconds, POINT* point);
    CWnd* GetCurrentTool() const { return m_currentTool; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;

private:
    void HideCurrent();
    TOOLINFOA ToolOf(CWnd* control) const;

    CWnd* m_currentTool = nullptr;
};
