#pragma once
// The browser window of the web dialogs: an HTML view that can be created,
// sent to an address, stopped, disabled and enabled, and destroyed. Its page
// talks to the dialog around it through window.external (PageExternal.h);
// the logon record it delivers stays valid until the next one.

#include "ComRef.h"
#include "HtmlBrower.h"
#include "PageExternal.h"

#include <string>

class ELEMENT_API CBrowser : public CHtmlBrower {
public:
    CBrowser();
    ~CBrowser() override;
    bool Create(HWND parent, const RECT& rect, UINT id, bool visible = true);
    IDispatch* GetExternal() override;

    // The record of the last logon() and the address of the page that made
    // that call, taken when it was made: the parent decides by that address,
    // not by whatever page is shown when the posted message arrives.
    const tagWebLogonResult* GetLogonResult() const { return &m_result; }
    const std::string& GetResultPage() const { return m_resultPage; }
    // The address of the page shown now; empty without an HTML engine.
    virtual std::string GetPageAddress();

    // The event page asked for by the page's last openEvent(): true once per
    // call, with the address of the page that made it, taken when it was made.
    bool TakeEventRequest(std::string& page);
    const void* GetEventRecord() const { return &m_eventPage; }

    // From window.external: the parent gets WM_PAGE_CLOSE, WM_PAGE_LOGON
    // with the kept record, or WM_PAGE_EVENT with the event record.
    void OnPageClose();
    void OnPageLogon(const tagWebLogonResult& record);
    void OnPageEvent();

protected:
    void PostNcDestroy() override;

    tagWebLogonResult m_result{};
    std::string m_resultPage;
    std::string m_eventPage;
    bool m_bEventRequested = false;
    CComRef<CPageExternal> m_external;

private:
    void DropExternal();
};
