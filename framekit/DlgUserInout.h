#pragma once
// The greetings dialog, exported: the texts shown when a player enters and
// leaves ("%1" his user name, "%2" his Chinese name) and whether such
// messages are shown. After OK the caller reads m_strEnter, m_strLeave and
// m_bShowInout; cancel leaves them as the constructor set them. No length
// is limited.

#include "ChatDialogControls.h"
#include "FramekitApi.h"
#include "Icon.h"
#include "SkinDialog.h"

#include <string>

class FRAMEKIT_API CDlgUserInout : public CSkinDialog {
public:
    CDlgUserInout(const char* enterText, const char* leaveText, int show, CWnd* parent);
    ~CDlgUserInout() override;

    std::string m_strEnter;
    std::string m_strLeave;
    int m_bShowInout;

protected:
    BOOL OnInitDialog() override;

private:
    CSkinEdit m_EnterEdit, m_LeaveEdit;
    std::array<CPushButton, 3> m_Buttons;
    CIcon m_SmallIcon;
};
