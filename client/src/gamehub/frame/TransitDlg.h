#pragma once
// The shell's one status window: a layered, animated box with a line of text
// that a room shows over itself while it connects and logs on, and through
// which the user (Escape, or 30 seconds without an end) asks its owner to
// cancel. The object lives in the global attemper for the whole process; its
// window exists between ShowStatus and HideStatus.

#include "Dialog.h"
#include "IRoomFrame.h"
#include "SkinImage.h"
#include "TransitStatus.h"

class CBitmap;

class CTransitDlg : public CDialog {
public:
    CTransitDlg();
    ~CTransitDlg() override;

    // Creates the window when it does not exist (over the main window), keeps
    // the owner and the text, shows it in front and draws it.
    void ShowStatus(HWND owner, const char* text);
    // False, the window left open, when an owner is given that is not the
    // kept one; otherwise the window goes (a null owner always hides).
    bool HideStatus(HWND owner);
    // Posts the kept owner IDM_TRANSIT_CANCEL (IRoomFrame.h), when it is a
    // window.
    void NotifyCancel();

    const CTransitStatus& GetStatus() const { return m_Status; }
    // The picture the window shows: background, animation frame, text.
    bool ComposeImage(CBitmap& image) const;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    // Escape and Enter end nothing: the owner decides.
    void OnOK() override {}
    void OnCancel() override {}
    bool PreTranslateMessage(MSG* msg) override;
    void OnTimer(UINT_PTR id) override;
    void OnPaint() override;
    void OnDestroy() override;

private:
    void DrawStatus();

    CSkinImage m_ImageBack;
    CSkinImage m_ImageLoading;
    CTransitStatus m_Status;
};
