/*
 * Shows the filter mask as check boxes. OnInitDialog ticks each box in kChatFilterBoxes whose bit
 * is set in m_dwMask. OnOK rebuilds m_dwMask from the ticked boxes through ChatFilterMask, so only
 * OK changes what GetChatFilter returns.
 */
#include "DlgChatMessageFilter.h"

#include "ChatFilterMask.h"
#include "FramekitIds.h"
#include "SkinAttribute.h"

CDlgChatMessageFilter::CDlgChatMessageFilter(DWORD mask, CWnd* parent)
    : CSkinDialog(IDD_CHAT_MESSAGE_FILTER, parent != nullptr ? parent->GetSafeHwnd() : nullptr, HUB_THIS_MODULE),
      m_dwMask(mask)
{
}

CDlgChatMessageFilter::~CDlgChatMessageFilter() = default;

BOOL CDlgChatMessageFilter::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText("信息过滤设置");
    m_SmallIcon.SetAsSmallIcon(m_hWnd, CSkinAttribute::ResourcePath("\\room\\Icon\\option.ico").c_str());
    // kChatFilterBoxes can have at most four entries, the size of m_CheckBoxes and of the ticked
    // array in OnOK.
    for (size_t i = 0; i < kChatFilterBoxes.size(); ++i) {
        m_CheckBoxes[i].Attach(GetDlgItem(kChatFilterBoxes[i].nControl));
        CheckDlgButton(m_hWnd, kChatFilterBoxes[i].nControl,
                       (m_dwMask & kChatFilterBoxes[i].dwBit) != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    AttachPushButtons(m_hWnd, m_Buttons, {IDOK, IDCANCEL});
    return TRUE;
}

void CDlgChatMessageFilter::OnOK()
{
    std::array<bool, 4> ticked{};
    // Any state other than BST_UNCHECKED counts as ticked, so an indeterminate box counts too.
    for (size_t i = 0; i < kChatFilterBoxes.size(); ++i)
        ticked[i] = IsDlgButtonChecked(m_hWnd, kChatFilterBoxes[i].nControl) != BST_UNCHECKED;
    m_dwMask = ChatFilterMask(ticked);
    EndDialog(IDOK);
}
