#pragma once
// A chat settings dialog's preview: a skinned chat view in the place of the
// template's read-only rich edit, written through a message proxy that this
// object loads from framekit.dll (CMessageProxyHelper) and releases, with
// the library, when it ends.
//
// The templates' rich edit controls need the rich edit library before the
// dialog is made; the object loads it when it is constructed, and it stays
// loaded for the process, as the skinned chat view keeps it.

#include "MessageProxyHelper.h"
#include "SkinRichEdit.h"

class CChatPreview {
public:
    CChatPreview();

    // Creates the proxy and puts the view in the place of the dialog's
    // control; false (no view) when the proxy cannot be created.
    bool Create(HWND dialog, int id);
    bool IsReady() const { return m_Proxy.GetInterface() != nullptr && m_View.m_hWnd != nullptr; }
    // Clears the view and writes the chat mark-up into it.
    void Show(const char* markup);
    IMessageProxy* Proxy() const { return m_Proxy.GetInterface(); }

private:
    CSkinRichEdit m_View;
    CMessageProxyHelper m_Proxy;  // released before the view it writes into
};
