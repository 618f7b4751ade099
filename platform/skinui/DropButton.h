#pragma once
// A button in two parts side by side: the main part, and a narrow drop part
// (an arrow) that opens a choice. Each part is pressed on its own; the button
// tells its parent which part was clicked:
//   WM_COMMAND, low word the id, high word DROP_NOTIFY_CLICK (8) for the main
//   part or DROP_NOTIFY_DROP (9) for the drop part, lParam the button.
// A click counts when the left button goes down and up on the same part.
// Keys, with the focus on the button: Space clicks the main part (as
// BM_CLICK does), Alt+Down and F4 the drop part. A disabled button does
// nothing.

#include "SkinButton.h"

constexpr UINT DROP_NOTIFY_CLICK = 8;
constexpr UINT DROP_NOTIFY_DROP = 9;

// Made with CSkinButton's Create, or Attach to a button of a template.
class SKINUI_API CDropButton : public CSkinButton {
public:
    static constexpr int kBuiltInDropWidth = 16;

    // Two strips of four cells (normal, hover, pressed, disabled), drawn with
    // their alpha and magenta (0xFF00FF) transparent; `absolutePath` false
    // takes the names below the skin's resource folder. The button takes the
    // size of the two cells side by side. False, and the pictures unchanged,
    // when either does not load.
    bool SetButtonImage(const char* picture, const char* dropPicture, bool absolutePath);

    // The drop part's rectangle in client coordinates.
    RECT DropRect() const;

protected:
    enum Part { PART_NONE, PART_MAIN, PART_DROP };

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    // Both parts in their own states (`state` is not read).
    void DrawButton(HDC dc, const RECT& rect, UINT state) override;

    Part PartAt(POINT client) const;
    void DrawPart(HDC dc, const RECT& rect, const CSkinImage& picture, int cell, bool drop);

    CSkinImage m_picture, m_dropPicture;
    Part m_pressed = PART_NONE;  // held by the left button
    Part m_hot = PART_NONE;      // under the pointer
    bool m_pressedInside = false;

private:
    void OnPress(POINT client);
    void OnMove(POINT client);
    void OnRelease(POINT client);
    void OnCaptureLost();
    bool OnKey(UINT key, bool alt);
    void Notify(UINT code);
};
