#pragma once
// Export marker of skinui.dll.

#include <windows.h>

#ifdef SKINUI_BUILD
#define SKINUI_API __declspec(dllexport)
#else
#define SKINUI_API __declspec(dllimport)
#endif
