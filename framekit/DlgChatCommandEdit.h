#pragma once
// One chat command, added or edited: its name (fixed while editing), its
// text to self and its text to others. The command manager sets and reads
// the three strings; OK refuses an empty field with the skinned box.

#include "ChatDialogControls.h"
#include "SkinDialog.h"

#include <string>

class CDlgChatCommandEdit : public CSkinDialog {
public:
    // `mode` non-zero edits an existing command, zero adds one.
    CDlgChatCommandEdit(int mode, CWnd* parent);

    std::string m_strName;
    std::string m_strToSelf;
    std::string m_strToOther;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::array<CPushButton, 2> m_Buttons;
    CSkinEdit m_NameEdit, m_ToSelfEdit, m_ToOtherEdit;
    int m_nMode;
};
