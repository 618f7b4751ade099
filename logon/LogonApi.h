#pragma once
// Export marker of logon.dll's classes.

#ifdef LOGON_BUILDING
#define LOGON_CLASS __declspec(dllexport)
#else
#define LOGON_CLASS __declspec(dllimport)
#endif
