/*
 * Supplies the sign-up page's path and its 432 by 411 layout; CWebLogonDlg does everything else.
 */
#include "Registry.h"

#include "LogonConversation.h"

namespace {

const tagWebDialogLayout kRegistryLayout{IDC_SIGN_UP_BROWSER, "快捷注册", {432, 411}, {0, 0, 432, 411}, LOGON_KIND_ORDINARY};

}  // namespace

CRegistry::CRegistry() : CWebLogonDlg(IDD, "/FastRegist/Quick_reg1.aspx", kRegistryLayout) {}
