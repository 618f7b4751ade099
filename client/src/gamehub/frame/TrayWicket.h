#pragma once
// The about box, opened from the tray icon's menu and run modally: the logo,
// the version, the operator's lines, links to the portal's home page and to
// its terms, and the terms' text. It needs the rich edit control that the
// start-up loads.

#include "SkinButton.h"
#include "SkinDialog.h"
#include "SkinHyperLink.h"
#include "SkinImage.h"

class CTrayWicket : public CSkinDialog {
public:
    explicit CTrayWicket(HWND parent);
    ~CTrayWicket() override;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void DrawFrame(CDC* dc, int cx, int cy) override;
    void OnDestroy() override;

private:
    CSkinImage m_ImageLogo;
    CSkinButton m_btOk;
    CSkinButton m_btFeedback;
    CSkinHyperLink m_HomeLink;
    CSkinHyperLink m_TermsLink;
};
