#pragma once
// Export marker of element.dll. The HTML view, manual tool tips and tray
// icon are built once and linked into both element.dll and framekit.dll,
// which export them under the same names.

#include <windows.h>

#ifdef ELEMENT_BUILD
#define ELEMENT_API __declspec(dllexport)
#else
#define ELEMENT_API __declspec(dllimport)
#endif
