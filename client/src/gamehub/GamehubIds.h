#pragma once
// Resource ids of gamehub.exe (gamehub.rc): its icon, the plaza view's and
// the start-up splash's templates and the start-up check's default servers.

#define IDI_GAMEHUB 116
#define IDD_PLAZA_VIEW 100
#define IDD_SYNCHRO 194

// The version server's defaults when nexusEx.dat is missing or unreadable.
#define IDS_SYNC_HOST 150         // both host names
#define IDS_SYNC_ADDRESS 151      // both IPv4 addresses
#define IDS_SYNC_UDP_ADDRESS 152  // the UDP server's address
#define IDS_SYNC_UDP_PORT 153     // its port
