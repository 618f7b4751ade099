#pragma once
// Export marker of the application framework and the module handle of the
// module that includes this header.
//
// hubframe.dll has no DllMain. Its process-wide state starts and ends on the
// callers' paths, never under the loader's lock of its own:
// - the extension list (Extensions.h): empty at load; a library joins it with
//   HubRegisterExtension (the one call its DllMain makes at attach) and leaves
//   it with HubUnregisterExtension when it unloads; nothing is left to end;
// - the application object, the main window and the pre-translation chain
//   (WinApp.h): set by the program's CWinApp from its construction to its
//   destruction; a window joins the chain and leaves it at the latest when it
//   is unbound from its object;
// - the HTML view's window class (HtmlView.h): registered by the first view's
//   Create, unregistered at the end of the last view object;
// - the stand-ins for the system's colour and file dialogs (ColorDialog.h,
//   FileDialog.h): null from load, set and cleared by the tests that script
//   those dialogs; plain values, nothing to end;
// - a class registered with CWnd::RegisterWndClass belongs to the calling
//   module (HUB_THIS_MODULE), which unregisters it on its own way out.

#include <windows.h>

#ifdef HUBFRAME_BUILD
#define HUBFRAME_API __declspec(dllexport)
#elif defined(HUBFRAME_STATIC)
// The framework linked into the program itself (update.exe).
#define HUBFRAME_API
#else
#define HUBFRAME_API __declspec(dllimport)
#endif

// Every PE module has its own __ImageBase; taken in a default argument it names
// the module of the caller, so dialogs find their templates in the module that
// constructs them (logon.dll, framekit.dll, a program) without being told.
extern "C" IMAGE_DOS_HEADER __ImageBase;
#define HUB_THIS_MODULE (reinterpret_cast<HINSTANCE>(&__ImageBase))
