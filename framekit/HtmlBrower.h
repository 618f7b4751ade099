#pragma once
// An HTML view that remembers the address it was asked to show and opens it
// only while enabled. The class name, misspelt as it is, is the one its
// callers import.

#include "FramekitApi.h"
#include "HtmlView.h"

#include <string>

class FRAMEKIT_API CHtmlBrower : public CHtmlView {
public:
    // Same address (case counts): nothing. Otherwise the address is kept
    // and, while enabled, opened. A null address is ignored.
    void Navigate(const char* url);
    // On a change: disabling forgets the address; enabling opens the kept
    // address when the window exists. Returns the new state.
    bool EnableBrowser(bool enable);
    const char* GetNavigateURL() const { return m_address.c_str(); }
    bool IsBrowserEnabled() const { return m_enabled; }

protected:
    // The control's own border lies outside the view.
    RECT BrowserRect() override;

    bool m_enabled = false;
    std::string m_address;
};
