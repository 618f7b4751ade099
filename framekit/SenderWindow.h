#pragma once
// A window that tells another window something through SendMessage runs the
// receiver's handler inside its own. The receiver may destroy the sender, or
// destroy itself and with it the pop-ups it owns; a window object that
// deletes itself with its window is then gone when the call returns. So the
// sender takes its handle (and whatever else it needs) before the notice and,
// after it, touches no member until this says the window is still there and
// still bound to the same object.

#include "Wnd.h"

inline bool IsStillSender(HWND before, const CWnd* sender)
{
    return before != nullptr && ::IsWindow(before) && CWnd::FromHandle(before) == sender;
}
