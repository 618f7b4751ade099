#pragma once
// The library's one login frame, from InitLoginWnd until the library is
// unloaded.

class CLogonFrame;

// The frame deletes itself on Release: the library lets go of it first.
void ForgetLogonFrame(CLogonFrame* frame);
