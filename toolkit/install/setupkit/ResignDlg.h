#pragma once
// The installer's message dialog: a skinned box with one line of text and a
// confirm, a cancel and a close button. DoModal answers 2 for confirm, 1 for
// cancel, close or Escape; an empty message answers 1 at once.

#include "Dialog.h"
#include "GUIControl.h"
#include "PngButton.h"
#include "SkinImage.h"

#include <string>

class CResignDlg : public CDialog {
public:
    static constexpr INT_PTR kConfirmed = 2;
    static constexpr INT_PTR kDeclined = 1;

    // The message is string `messageId` of the program (at most 255 bytes).
    CResignDlg(UINT messageId, HWND owner);
    ~CResignDlg() override;

    INT_PTR DoModal() override;
    const std::string& Message() const { return m_strMessage; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override {}
    void OnCancel() override { EndDialog(kDeclined); }

private:
    void Draw(HDC dc, const RECT& area);

    std::string m_strMessage;
    GUI::CSkinImage m_Background;
    GUI::CPngButton m_CloseButton;
    GUI::CPngButton m_ConfirmButton;
    GUI::CPngButton m_CancelButton;
    GUI::CGUIControl m_Controls;
    HFONT m_hFont = nullptr;
};
