#pragma once
// The user display dialog, exported: for six categories of players whether
// the room's user list ranks them first (or last) and in which text and back
// colours it shows them. It works on the caller's six records (the
// profile's): OK writes them, "默认" writes the defaults at once (they stay
// even when the dialog is then cancelled), cancel leaves them otherwise.
//
// The records must be six and non-null: anything less opens nothing (-1).

#include "ChatDialogControls.h"
#include "FramekitApi.h"
#include "FramekitInterface.h"
#include "Icon.h"
#include "SkinDialog.h"
#include "SkinStatic.h"
#include "UserDisplayRecords.h"

class FRAMEKIT_API CDlgUserDisplay : public CSkinDialog {
public:
    CDlgUserDisplay(tagListDisplay* const* records, int count, CWnd* parent);
    ~CDlgUserDisplay() override;

    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override;

private:
    void ShowRecords();
    void OnDefault();
    // The text or back button of a category: the colour dialog from the
    // sample's colour.
    void OnColourButton(int category, bool text);

    std::array<CPushButton, 3> m_Buttons;
    std::array<CPushButton, kDisplayCategoryCount> m_CheckBoxes, m_TextButtons, m_BackButtons;
    std::array<CSkinStatic, kDisplayCategoryCount> m_Samples;
    std::array<tagListDisplay*, kDisplayCategoryCount> m_pRecords{};
    bool m_bUsable;
    CIcon m_SmallIcon;
};
