#pragma once
// The joint-login dialog: the outside account service's page under a title
// strip with a close button. Its results log on with the service's credential.

#include "CTLButton.h"
#include "GUIControl.h"
#include "LogonIds.h"
#include "SkinImage.h"
#include "WebLogonDlg.h"

class CQQUnion : public CWebLogonDlg {
public:
    static constexpr UINT IDD = IDD_JOINT_LOGIN;

    CQQUnion();

protected:
    void InitLook() override;
    void PlaceControls() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnDestroy() override;

private:
    CSkinImage m_TitleImage;
    CCTLButton m_CloseButton;
    CGUIControl m_Controls;
};
