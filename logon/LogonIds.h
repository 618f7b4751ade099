#pragma once
// Every control, dialog and resource number of the login window library, in
// one place. Plain macros, because the resource script includes this header
// too; the frame's numbers are its host's and the tests' contract.

// Resources.
#define IDI_LOGON_WINDOW 13000  // the login window class's icon
#define IDD_SIGN_UP 11000       // quick sign-up (CRegistry)
#define IDD_ERROR 13002         // wrong password (CErrorDlg)
#define IDD_ALERT 13003         // alert (CAlertDlg)
#define IDD_JOINT_LOGIN 13004   // joint login (CQQUnion)

// The login frame's controls and commands.
#define IDC_JOINT_LOGIN 1000     // picture button: show the joint-login dialog
#define IDC_CLOSE_FRAME 1001     // picture button: close (hide, host event 1)
#define IDC_LOG_IN 1002          // picture button: log in
#define IDC_SERVICE 1003         // picture button: customer service page
#define IDC_LINE_TOGGLE 1004     // picture button: expand to the line choice and back
#define IDC_CANCEL_LOGON 1005    // picture button: cancel, shown while a logon runs
#define IDC_ACCOUNT_BOX 1006     // combo box of remembered accounts
#define IDC_PASSWORD_BOX 1007    // password box
#define IDC_LINE_BOX 1008        // combo box of login lines, no typing
#define IDC_SIGN_UP 1010         // link: show the quick sign-up dialog
#define IDC_FIND_PASSWORD 1011   // link: find-password page
#define IDC_MEMBERSHIP 1012      // link: membership page
#define IDC_REMEMBER_CHECK 1013  // check box "remember password"
#define IDC_TERMS_CHECK 1014     // check box "terms accepted", never shown
#define IDC_RECONNECT 1015       // command the frame posts itself: the next line
#define IDC_SERVER_LABEL 1016    // static text beside the line box

// The inner edits of the boxes (children of the box, not of the frame).
#define IDC_COMBO_EDIT 1006
#define IDC_PASSWORD_EDIT 1007

// The alert's windowless buttons.
#define IDC_ALERT_CLOSE 1000
#define IDC_ALERT_OK 1001

// The wrong-password dialog's windowless buttons and links.
#define IDC_ERROR_CLOSE 1001
#define IDC_ERROR_FIND 1002
#define IDC_ERROR_FIND_LINK 1003
#define IDC_ERROR_SERVICE_LINK 1004

// The web dialogs: their browser windows and the joint-login close button.
#define IDC_SIGN_UP_BROWSER 21
#define IDC_JOINT_LOGIN_BROWSER 22
#define IDC_JOINT_LOGIN_CLOSE 1124
