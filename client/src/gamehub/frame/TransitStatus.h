#pragma once
// Who the shell's one status window belongs to, what it says, which frame
// of its animation it shows, and when its 30-second cancel timer starts:
// the status window (TransitDlg.h) without its window.

#include "ShellGeometry.h"

#include <string>

// What showing a text asks of the window.
struct tagTransitShow {
    bool bCreate = false;            // the window does not exist yet
    bool bStartCancelTimer = false;  // (re)start the cancel timer
};

class CTransitStatus {
public:
    static constexpr int kFrameWidth = 40;
    static constexpr int kStripWidth = 560;  // fourteen frames
    static constexpr unsigned kAnimationMs = 100;
    static constexpr unsigned kCancelMs = 30000;

    // Keeps the owner and the text. The cancel timer starts with the window
    // and again for every new owner, so that each owner has its full time;
    // the same owner changing its text keeps the one timer.
    tagTransitShow ShowStatus(HWND owner, const char* text);
    // False when an owner is given that is not the kept one; otherwise the
    // owner is forgotten and the window is to go (a null owner always hides).
    bool HideStatus(HWND owner);
    // The window went by other means (its parent's end).
    void Forget();

    // The next frame: 0, 40, ..., 520 and back to 0.
    int NextFrame();
    int GetFrameOffset() const { return m_nFrameOffset; }

    bool IsShown() const { return m_bShown; }
    HWND GetOwner() const { return m_hOwner; }
    const std::string& GetText() const { return m_strText; }

private:
    HWND m_hOwner = nullptr;
    std::string m_strText;
    int m_nFrameOffset = 0;
    bool m_bShown = false;
};
