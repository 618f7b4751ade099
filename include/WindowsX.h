#pragma once
// windowsx.h for the pointer's place in a mouse message (GET_X_LPARAM,
// GET_Y_LPARAM), without its SubclassWindow macro: it would take the place of
// CWnd::SubclassWindow in every source compiled after it, and a unity build
// compiles several sources as one.

#include <windows.h>
#include <windowsx.h>

#undef SubclassWindow
