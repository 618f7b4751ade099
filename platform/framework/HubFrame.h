#pragma once
// Export marker of the application framework and the module handle of the
// module that includes this header.

#include <windows.h>

#ifdef HUBFRAME_BUILD
#define HUBFRAME_API __declspec(dllexport)
#else
#define HUBFRAME_API __declspec(dllimport)
#endif

// Every PE module has its own __ImageBase; taken in a default argument it names
// the module of the caller, so dialogs find their templates in the module that
// constructs them (logon.dll, framekit.dll, a program) without being told.
extern "C" IMAGE_DOS_HEADER __ImageBase;
#define HUB_THIS_MODULE (reinterpret_cast<HINSTANCE>(&__ImageBase))
