#pragma once
// Resource and command numbers of setupkit.exe (read by its resource scripts too).

#define IDD_RESIGN 103
#define IDT_LICENCE 111
#define IDR_PAYLOAD 112

#define IDP_BACKGROUND_LICENCE 130
#define IDP_BACKGROUND 131
#define IDP_CLOSE 132
#define IDP_CANCEL 133
#define IDP_BACK 134
#define IDP_INSTALL 135
#define IDP_FINISH 136
#define IDP_ACCEPT 137
#define IDP_STEPS 138
#define IDP_STEP_MARKER 139
#define IDP_RESIGN_BACKGROUND 140
#define IDP_CONFIRM 141
#define IDP_CHECK 142
#define IDP_BROWSE 143
#define IDP_FOLDER_FRAME 144
#define IDP_PROGRESS_TRACK 145
#define IDP_PROGRESS_FILL 146
#define IDP_SLIDE_FIRST 147

#define IDS_QUIT 150
#define IDS_DESKTOP 151
#define IDS_QUICK_LAUNCH 152
#define IDS_FOLDER_PROMPT 153
#define IDS_CANNOT_CREATE 155
#define IDS_START_LOBBY 156
#define IDS_VISIT_PORTAL 157
#define IDS_PORTAL 158
#define IDS_UNINSTALL_KEY 159
#define IDS_GAMEPLAZA_KEY 160
#define IDS_START_MENU 161
#define IDS_TITLE 162
#define IDS_LOBBY_RUNNING 163
#define IDS_PERSISTED_KEY 164
#define IDS_NOT_ADMINISTRATOR 165
#define IDS_EMPTY_FOLDER 166
#define IDS_COPY_FAILED 167

#define IDC_CLOSE 1124
#define IDC_CANCEL 1125
#define IDC_BACK 1126
#define IDC_INSTALL 1127
#define IDC_FINISH 1128
#define IDC_ACCEPT 1129
#define IDC_FOLDER_EDIT 1132
#define IDC_BROWSE 1133
#define IDC_RESIGN_CLOSE 1224
#define IDC_RESIGN_CONFIRM 1225
#define IDC_RESIGN_CANCEL 1226

// Ids of the check boxes (the Part gives them none; they send commands the
// wizard ignores).
#define IDC_CHECK_DESKTOP 1140
#define IDC_CHECK_QUICK_LAUNCH 1141
#define IDC_CHECK_START_MENU 1142
#define IDC_CHECK_START_LOBBY 1143
#define IDC_CHECK_VISIT_PORTAL 1144

// The version the installer carries in its version resource.
#define SETUPKIT_VERSION 2, 0, 2, 5
#define SETUPKIT_VERSION_TEXT "2.0.2.5"
