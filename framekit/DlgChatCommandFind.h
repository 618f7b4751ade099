#pragma once
// The chat command manager's search keyword; OK refuses an empty one.

#include "ChatDialogControls.h"
#include "SkinDialog.h"

#include <string>

class CDlgChatCommandFind : public CSkinDialog {
public:
    explicit CDlgChatCommandFind(CWnd* parent);

    std::string m_strKeyword;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSkinEdit m_KeywordEdit;
    std::array<CPushButton, 2> m_Buttons;
};
