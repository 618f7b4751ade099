#pragma once
// logon.dll's process-wide state, and where it starts and ends.
//
// DllMain does nothing but register the library as an extension library of
// the window framework at process attach (a refused registration refuses the
// load) and deregister it at detach. No window or object is ended there.
//
// Everything else starts in InitLoginWnd and ends in FreeLoginWnd:
// - the one login frame, owned here and nowhere else;
// - the window classes that the frame and its controls register for the
//   library ("7025LoginWnd", "tr_Expbox", "tr_combox", "tr_argbox" and the
//   tip's), unregistered once the window and its controls are gone, so that
//   the library loaded again registers its own;
// - a reference the library holds on itself while a frame lives, so that a
//   host that frees the library without FreeLoginWnd leaves it loaded rather
//   than leave a window behind whose code is gone.
//
// The frame's life, as the host sees it:
// - A second InitLoginWnd while a frame lives keeps that frame, with its first
//   host, and returns its interface again: the pointer the host holds stays
//   valid until FreeLoginWnd.
// - FreeLoginWnd ends the window and the object together (also a frame whose
//   window was destroyed some other way); a later InitLoginWnd starts afresh.
// - Release on either of the frame's interfaces is FreeLoginWnd.
// - The host does not end the frame from inside a call the frame makes to it
//   (OnLoginWndEvent, OnLogonPacket): the frame is still in that call.

#include "LogonFrame.h"

#include <windows.h>

#include <memory>

class CLogonModule final : public ILogonFrameOwner {
public:
    static CLogonModule& Instance();
    ~CLogonModule();
    CLogonModule(const CLogonModule&) = delete;
    CLogonModule& operator=(const CLogonModule&) = delete;

    // The live frame's interface, or a new frame's for this host (which may be
    // null); null when its window cannot be made. A class that cannot be
    // registered raises the framework's resource failure, with nothing of the
    // frame left.
    ILoginWndSink* StartFrame(IUnknownEx* host);
    // The frame while its window exists, else null.
    CLogonFrame* WindowFrame() const;
    // Ends the window, the frame and the state that lives with it.
    void EndFrame();
    // The same, when frame is the module's frame (its own Release).
    void EndFrame(const CLogonFrame* frame) override;

private:
    CLogonModule() = default;

    std::unique_ptr<CLogonFrame> m_pFrame;
    HMODULE m_hSelfReference = nullptr;
};
