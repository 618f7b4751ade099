#pragma once
// Export marker of framekit's classes. They are built once (an object
// library) and linked into both framekit.dll and element.dll, which export
// them under the same names; both define FRAMEKIT_BUILD.

#include <windows.h>

#ifdef FRAMEKIT_BUILD
#define FRAMEKIT_API __declspec(dllexport)
#else
#define FRAMEKIT_API __declspec(dllimport)
#endif
