#pragma once
// The object a hosted page reaches as window.external: close() asks the
// browser's parent to close the page (WM_PAGE_CLOSE); logon(account,
// password) hands it a logon record (WM_PAGE_LOGON, wParam the record);
// openEvent() asks it for the operator's event page (WM_PAGE_EVENT, wParam
// the browser's event record).
// Arguments are checked; texts are cut to their fields. The browser keeps the
// record together with the address of the page that made the call.

#include "ElementApi.h"
#include "WebLogonResult.h"
#include "WindowMessages.h"

#include <oaidl.h>

class CBrowser;

class CPageExternal : public IDispatch {
public:
    explicit CPageExternal(CBrowser* browser) : m_browser(browser) {}
    // The browser is going: later calls from a page do nothing.
    void Detach() { m_browser = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** out) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT* badArgument) override;

    static constexpr DISPID kClose = 1, kLogon = 2, kOpenEvent = 3;

private:
    virtual ~CPageExternal() = default;
    CBrowser* m_browser;
    ULONG m_references = 1;
};
