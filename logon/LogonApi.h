#pragma once
// Export marker of logon.dll's classes. A program that links the library's
// classes itself (logon_ui) sees plain declarations.

#if defined(LOGON_BUILDING)
#define LOGON_CLASS __declspec(dllexport)
#elif defined(LOGON_STATIC)
#define LOGON_CLASS
#else
#define LOGON_CLASS __declspec(dllimport)
#endif
