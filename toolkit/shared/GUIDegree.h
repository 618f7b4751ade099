#pragma once
// The updater's progress control: the owner's background shows the filled
// part on the left, the picture covers the unfilled part on the right (taken
// from the same x of the picture), and the percentage stands in white in the
// middle.

#include "ControlBase.h"
#ifdef _WIN32
#include "SkinImage.h"
#endif

namespace GUI {

class CGUIDegree : public CControlBase {
public:
    // Sets the rectangle, visible, id 10, and appends the control.
    bool Create(const RECT& rect, CGUIControl* owner);
#ifdef _WIN32
    bool LoadImage(HMODULE module, UINT pngId);
#endif
    void SetRange(int minimum, int maximum);
    void SetPos(int position);
    int GetPos() const { return m_nPosition; }
    void DrawControl(HDC dc) override;

    // MulDiv(width, position - minimum, maximum - minimum), within 0 and the width.
    int FilledWidth() const;
    // MulDiv(100, position - minimum, maximum - minimum), within 0 and 100.
    int Percent() const;

private:
#ifdef _WIN32
    CSkinImage m_Image;
#endif
    int m_nMinimum = 0;
    int m_nMaximum = 100;
    int m_nPosition = 0;
};

}  // namespace GUI
