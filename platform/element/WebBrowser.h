#pragma once
// The web browser control in a child window, silent (no script-error
// dialogs): banners and show pages.

#include "ElementApi.h"
#include "HtmlView.h"

class ELEMENT_API CWebBrowser : public CHtmlView {
public:
    bool Create(HWND parent, const RECT& rect, UINT id, bool visible);
    bool Navigate(const char* url) { return Navigate2(url); }
};
