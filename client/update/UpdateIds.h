#pragma once
// Resource numbers of update.exe (read by update.rc too).

#define IDD_UPDATE 102
#define IDI_UPDATE 128
#define IDP_BACKGROUND 130
#define IDP_PROGRESS 131
#define IDP_CLOSE 132
#define IDS_UNSUPPORTED 150
#define IDS_LOST_ARGUMENT 151
#define IDS_UPDATE_HOST 152
#define IDS_UPDATE_ADDRESS 153
#define IDS_BUSY 154
#define IDS_NO_FOLDER 155
#define IDS_ABNORMAL 156
#define IDC_CLOSE_BUTTON 1005
