#pragma once
// The message filter dialog, exported: four kinds of chat the player may
// hide (ChatFilterMask.h). After OK the caller reads GetChatFilter(); cancel
// keeps the mask it gave.

#include "ChatDialogControls.h"
#include "FramekitApi.h"
#include "Icon.h"
#include "SkinDialog.h"

class FRAMEKIT_API CDlgChatMessageFilter : public CSkinDialog {
public:
    CDlgChatMessageFilter(DWORD mask, CWnd* parent);
    ~CDlgChatMessageFilter() override;

    DWORD GetChatFilter() const { return m_dwMask; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::array<CPushButton, 4> m_CheckBoxes;
    std::array<CPushButton, 2> m_Buttons;
    DWORD m_dwMask;
    CIcon m_SmallIcon;
};
