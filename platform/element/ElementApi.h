#pragma once
// Export marker of element.dll's own classes. The HTML view, manual tool
// tips and tray icon that element.dll exports as well are framekit's
// (framekit/FramekitApi.h).
//
// element.dll has no DllMain and keeps no process-wide state of its own: its
// controls draw into the windows of their host, and its browser windows take
// the framework's view class, which lives from the first view's creation to
// the end of the last view (HtmlView.h). What a page holds on to
// (window.external) is cut off from its browser when the browser's window or
// object ends.

#include <windows.h>

#ifdef ELEMENT_BUILD
#define ELEMENT_API __declspec(dllexport)
#else
#define ELEMENT_API __declspec(dllimport)
#endif
