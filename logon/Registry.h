#pragma once
// The quick sign-up dialog (no relation to the system registry): the
// portal's sign-up page and nothing else. A new account logs on as an
// ordinary one, its password sent as a digest.

#include "LogonIds.h"
#include "WebLogonDlg.h"

class CRegistry : public CWebLogonDlg {
public:
    static constexpr UINT IDD = IDD_SIGN_UP;

    CRegistry();
};
