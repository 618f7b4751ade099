#pragma once
// A manager's rights over one user: game chat and playing switched off or
// on. Which boxes may be changed follows the local manager's bits; the
// account ban (1080) and the three minute boxes are carried by no request
// and stay disabled whatever the bits, so that no manager believes an
// account banned while nothing is sent. OK and Cancel destroy the window.

#include "DialogSkinButtons.h"
#include "ManagerTarget.h"
#include "SkinDialog.h"
#include "SocketInterface.h"

class CDlgManagerUserRight : public CSkinDialog {
public:
    explicit CDlgManagerUserRight(HWND parent = nullptr);

    // Also keeps the user's id and his user-right bits.
    bool SetUserItem(IUnknownEx* user);
    bool SetUserManager(IUnknownEx* manager) { return m_Target.SetUserManager(manager); }
    bool SetClientSocket(IUnknownEx* socket);
    // The local user's manager-right bits; enables the boxes when the window
    // exists.
    bool SetManagerRight(DWORD managerRight);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { DestroyWindow(); }

private:
    void ShowTarget();
    void EnableControls();

    CManagerTarget m_Target;
    DWORD m_dwUserRight = 0;
    DWORD m_dwManagerRight = 0;
    IClientSocket* m_pIClientSocket = nullptr;
    CDialogSkinButtons m_Buttons;
};
