#pragma once
// Export marker of element.dll's own classes. The HTML view, manual tool
// tips and tray icon that element.dll exports as well are framekit's
// (framekit/FramekitApi.h).

#include <windows.h>

#ifdef ELEMENT_BUILD
#define ELEMENT_API __declspec(dllexport)
#else
#define ELEMENT_API __declspec(dllimport)
#endif
