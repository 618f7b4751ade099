#pragma once
// The login window's alert box: a short text in up to six lines (cut at the
// two characters backslash and n) or the built-in logon time-out text, and
// two buttons that both end it with 1.

#include "CTLButton.h"
#include "Dialog.h"
#include "DialogLook.h"
#include "LogonIds.h"

#include <string>
#include <vector>

inline constexpr const char* kAlertBuiltInText = "登录超时，\\n请检查您的网络是否受限制或者网络设置是否正确";

class CAlertDlg : public CDialog {
public:
    static constexpr UINT IDD = IDD_ALERT;

    CAlertDlg(BOOL useBuiltInText, HFONT font, CWnd* owner);
    CAlertDlg(const char* text, HFONT font, CWnd* owner);

    const std::vector<std::string>& GetLines() const { return m_Lines; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }

private:
    CDialogLook m_Look;
    CSkinImage m_Icon;
    CCTLButton m_CloseButton;
    CCTLButton m_OkButton;
    HFONT m_hFont;
    std::vector<std::string> m_Lines;
};
