#pragma once
// Export marker of framekit's classes. They are built once (an object
// library) and linked into both framekit.dll and element.dll, which export
// them under the same names; both define FRAMEKIT_BUILD.
//
// framekit.dll has no DllMain and keeps no process-wide state: the HTML view
// takes the framework's view class (HtmlView.h), the tool tips the system's,
// and a tray icon is removed by its object's end.

#include <windows.h>

#ifdef FRAMEKIT_BUILD
#define FRAMEKIT_API __declspec(dllexport)
#else
#define FRAMEKIT_API __declspec(dllimport)
#endif
