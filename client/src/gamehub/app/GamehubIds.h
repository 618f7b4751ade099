#pragma once
// Resource ids of gamehub.exe (gamehub.rc): its icon, the plaza view's and
// the start-up splash's templates and the start-up check's default servers.

#define IDI_GAMEHUB 116
#define IDD_PLAZA_VIEW 100
#define IDD_SYNCHRO 194
// The room view's template (105) and its children.
#include "RoomTemplateIds.h"
// The room's manager, whisper, finder and table rule dialogs.
#include "RoomDialogIds.h"

// The version server's defaults when nexusEx.dat is missing or unreadable.
#define IDS_SYNC_HOST 150         // both host names
#define IDS_SYNC_ADDRESS 151      // both IPv4 addresses
#define IDS_SYNC_UDP_ADDRESS 152  // the UDP server's address
#define IDS_SYNC_UDP_PORT 153     // its port

// The plaza view's children.
#define IDC_PLAZA_PORTAL_BROWSER 20   // the portal's pages
#define IDC_PLAZA_PICTURE 102         // the user picture page
#define IDC_PLAZA_PICTURE_LOADING 103 // its loading page
#define IDC_PLAZA_SERVER_TREE 1032
#define IDC_PLAZA_SPLITTER 1034
