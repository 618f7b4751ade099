#pragma once
// The browser window of the web dialogs: an HTML view that can be created,
// sent to an address, stopped, disabled and enabled, and destroyed. Its page
// talks to the dialog around it through window.external (PageExternal.h);
// the logon record it delivers stays valid until the next one.

#include "HtmlBrower.h"
#include "PageExternal.h"

class ELEMENT_API CBrowser : public CHtmlBrower {
public:
    CBrowser();
    ~CBrowser() override;
    bool Create(HWND parent, const RECT& rect, UINT id, bool visible = true);
    IDispatch* GetExternal() override;

protected:
    void PostNcDestroy() override;

    tagWebLogonResult m_result{};
    CPageExternal* m_external = nullptr;
};
