#pragma once
// The object a hosted page reaches as window.external: close() asks the
// browser's parent to close the page (WM_USER + 100); logon(account,
// password) hands it a logon record (WM_USER + 101, wParam the record).
// Arguments are checked; texts are cut to their fields.

#include "ElementApi.h"

#include <oaidl.h>

#pragma pack(push, 1)
// What a page hands over for a logon; kept by the browser until the next one.
struct tagWebLogonResult {
    BYTE cbLogonKind;
    char szAccount[32];
    char szPassword[33];
};
#pragma pack(pop)
static_assert(sizeof(tagWebLogonResult) == 66);

constexpr UINT WM_PAGE_CLOSE = WM_USER + 100;
constexpr UINT WM_PAGE_LOGON = WM_USER + 101;

class CPageExternal : public IDispatch {
public:
    CPageExternal(HWND browser, tagWebLogonResult* record) : m_browser(browser), m_record(record) {}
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

    static constexpr DISPID kClose = 1, kLogon = 2;

private:
    virtual ~CPageExternal() = default;
    HWND m_browser;
    tagWebLogonResult* m_record;
    ULONG m_references = 1;
};
