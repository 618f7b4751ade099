#pragma once
// A manager's warning to one user of the room: the text goes to the server
// for that user, and onto the clipboard.

#include "DlgManagerText.h"
#include "ManagerTarget.h"

class CDlgManagerWarning : public CDlgManagerText {
public:
    CDlgManagerWarning(HWND parent, IRoomLobby& lobby);

    bool SetUserItem(IUnknownEx* user);
    bool SetUserManager(IUnknownEx* manager) { return m_Target.SetUserManager(manager); }
    DWORD GetTargetUserID() const { return m_Target.GetUserID(); }

protected:
    BOOL OnInitDialog() override;
    void OnSend() override;
    void OnPreview() override;

private:
    CManagerTarget m_Target;
};
