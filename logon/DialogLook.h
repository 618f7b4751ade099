#pragma once
// What the login window's small dialogs share: a background picture that
// gives the dialog its size and its rounded corners (the magenta corner
// pixels cut away), a host for the windowless buttons and links, painting
// through an off-screen buffer, and a left click on the background that moves
// the dialog as a caption drag would.

#include "DC.h"
#include "GUIControl.h"
#include "SkinImage.h"

#include <functional>
#include <initializer_list>
#include <string>

// A picture of "\res\logon" under the working folder.
std::string LogonSkinFile(const char* name);

// Paints the window through an off-screen buffer of its client area, white
// before `draw` runs.
void PaintBuffered(HWND window, const std::function<void(CDC& dc, const RECT& client)>& draw);

// Sets the window's region: `cx` by `cy` without the magenta pixels of the
// picture's `size` squares at `corners` (picture and window coordinates).
void SetCornerRegion(HWND window, int cx, int cy, const CSkinImage& picture, std::initializer_list<POINT> corners,
                     int size);

class CDialogLook {
public:
    // Loads the background and binds the control host to the dialog.
    bool Attach(HWND dialog, const char* background);
    // Sizes the dialog to the background and centres it over owner.
    void SizeAndCentre(HWND owner);
    // The window region: the background's rectangle without the magenta
    // pixels of its corner squares.
    void CutCorners(int corner);
    // Hands the message to the controls, then starts a drag for a left click
    // on the background. True when the message was used.
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Through an off-screen buffer: the background, the icon at 14, 10, the
    // texts that drawTexts writes (in 0x141414 with font, on a transparent
    // background), then the controls.
    void Paint(const CSkinImage& icon, HFONT font, const std::function<void(CDC& dc)>& drawTexts);

    const CSkinImage& Background() const { return m_Background; }
    CGUIControl& Controls() { return m_Controls; }

private:
    HWND m_hDialog = nullptr;
    CSkinImage m_Background;
    CGUIControl m_Controls;
};
