/*
 * An about dialog in the skin's frame. Its caption and terms label are set in code, the logo is
 * drawn centred over the frame, and two links lead to the portal's home page and its terms page.
 */
#include "TrayWicket.h"

#include "BoundedText.h"
#include "PortalAddress.h"
#include "ShellDialogIds.h"
#include "SkinAttribute.h"

namespace {

constexpr int kLogoTop = 30;

}  // namespace

CTrayWicket::CTrayWicket(HWND parent) : CSkinDialog(IDD_TRAY_WICKET, parent) {}

CTrayWicket::~CTrayWicket()
{
    DropWindow();
}

BOOL CTrayWicket::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText("关于澄岚世界2013 beta版");
    ::SetDlgItemTextA(m_hWnd, IDC_ABOUT_TERMS, "用户协议");
    m_ImageLogo.LoadFromFile(CSkinAttribute::ResourcePath("\\About\\logo.png").c_str());
    m_btOk.Attach(GetDlgItem(IDOK));
    m_btFeedback.Attach(GetDlgItem(IDC_ABOUT_FEEDBACK));

    m_HomeLink.Attach(GetDlgItem(IDC_ABOUT_HOME_LINK));
    m_HomeLink.SetWindowText(kPortalAddress);
    m_HomeLink.SetHyperLinkUrl(kPortalAddress);
    m_HomeLink.SetUnderline(true);
    char terms[260];
    // The terms link is the portal address followed by a fixed path, formatted into a 260-byte
    // buffer.
    FormatGbk(terms, sizeof(terms), "%s/passport/business/tiaokuan.aspx", kPortalAddress);
    m_TermsLink.Attach(GetDlgItem(IDC_ABOUT_TERMS_LINK));
    m_TermsLink.SetHyperLinkUrl(terms);
    m_TermsLink.SetUnderline(true);
    CenterWindow();
    return TRUE;
}

bool CTrayWicket::OnCommand(UINT id, UINT code, HWND control)
{
    // Feedback has no page to open yet.
    if (id == IDC_ABOUT_FEEDBACK) return true;
    return CSkinDialog::OnCommand(id, code, control);
}

void CTrayWicket::DrawFrame(CDC* dc, int cx, int cy)
{
    CSkinDialog::DrawFrame(dc, cx, cy);
    // The logo is centred horizontally, 30 pixels from the top, over what the skin frame drew.
    if (!m_ImageLogo.IsNull()) m_ImageLogo.Draw(dc->GetSafeHdc(), (cx - m_ImageLogo.GetWidth()) / 2, kLogoTop);
}

void CTrayWicket::OnDestroy()
{
    CSkinDialog::OnDestroy();
    // The logo goes with the window and is loaded again by the next OnInitDialog.
    m_ImageLogo.Destroy();
}
