#pragma once
// A chat settings dialog's preview: a skinned chat view, framed in the skin's
// colour like the dialogs' edits and lists, in the place of the template's
// read-only rich edit, written through a message proxy that this object
// loads from framekit.dll (CPreviewProxyHelper) and releases, with the
// library, before the view ends.
//
// The templates' rich edit controls need the rich edit library before the
// dialog is made; the object loads it when it is constructed, and it stays
// loaded for the process, as the skinned chat view keeps it.

#include "PreviewProxyHelper.h"
#include "SkinRichEdit.h"

class CChatPreview : public CSkinRichEdit {
public:
    CChatPreview();

    // Creates the proxy and puts the view in the place of the dialog's
    // control; false (no view) when the proxy cannot be created.
    bool Create(HWND dialog, int id);
    bool IsReady() const { return m_Proxy.GetInterface() != nullptr && m_hWnd != nullptr; }
    // Clears the view and writes the chat mark-up into it.
    void Show(const char* markup);
    IMessageProxy* Proxy() const { return m_Proxy.GetInterface(); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CPreviewProxyHelper m_Proxy;
};
