/*
 * Implements window.external with no type information. GetIDsOfNames maps the three method names
 * to fixed ids, and Invoke checks each call and forwards it to the browser, or drops it once
 * Detach has cut the browser off. The count starts at one for the creator, and the object deletes
 * itself at zero.
 */
#include "PageExternal.h"

#include "Browser.h"

#include <cstring>
#include <cwchar>
#include <string>

HRESULT CPageExternal::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Only IUnknown and IDispatch are given out, and the caller gets its own reference.
    if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG CPageExternal::Release()
{
    ULONG left = --m_references;
    if (left == 0) delete this;
    return left;
}

HRESULT CPageExternal::GetTypeInfoCount(UINT* count)
{
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CPageExternal::GetTypeInfo(UINT, LCID, ITypeInfo** out)
{
    if (out != nullptr) *out = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT CPageExternal::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (names == nullptr || ids == nullptr || count == 0) return E_POINTER;
    HRESULT result = S_OK;
    // Names match regardless of case, so "Logon" gives kLogon. Any name after the first, such as
    // an argument name, gets DISPID_UNKNOWN, and the call returns DISP_E_UNKNOWNNAME.
    for (UINT i = 0; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        if (i == 0 && names[0] != nullptr && _wcsicmp(names[0], L"close") == 0) ids[0] = kClose;
        else if (i == 0 && names[0] != nullptr && _wcsicmp(names[0], L"logon") == 0) ids[0] = kLogon;
        else if (i == 0 && names[0] != nullptr && _wcsicmp(names[0], L"openEvent") == 0) ids[0] = kOpenEvent;
        else result = DISP_E_UNKNOWNNAME;
    }
    return result;
}

namespace {

// A BSTR argument in the ANSI code page, cut to `size` bytes with its NUL.
bool CopyText(const VARIANT& value, char* field, int size)
{
    // Any other type, such as a number, is refused before the field is touched.
    if (value.vt != VT_BSTR) return false;
    memset(field, 0, size_t(size));
    // A null BSTR is an empty string, so the field stays zeroed.
    if (value.bstrVal == nullptr) return true;
    // With -1 the count includes the NUL; the call returns 0, as when the text and its NUL do not
    // fit in size bytes.
    int written = WideCharToMultiByte(CP_ACP, 0, value.bstrVal, -1, field, size, nullptr, nullptr);
    if (written == 0) {
        // Too long: the part that fits, never half a double-byte character.
        std::wstring cut(value.bstrVal);
        // Drops characters from the end until the converted text and its NUL need no more than
        // size bytes.
        while (!cut.empty() && WideCharToMultiByte(CP_ACP, 0, cut.c_str(), -1, nullptr, 0, nullptr, nullptr) > size)
            cut.pop_back();
        memset(field, 0, size_t(size));
        WideCharToMultiByte(CP_ACP, 0, cut.c_str(), -1, field, size, nullptr, nullptr);
    }
    field[size - 1] = '\0';
    return true;
}

}  // namespace

HRESULT CPageExternal::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                              UINT* badArgument)
{
    // Property gets and puts are refused; only method calls run.
    if ((flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
    if (params == nullptr) return E_POINTER;
    if (result != nullptr) VariantInit(result);
    // close and openEvent take no arguments and logon exactly two; named arguments are refused.
    UINT expected = id == kClose || id == kOpenEvent ? 0 : id == kLogon ? 2 : UINT(-1);
    if (expected == UINT(-1)) return DISP_E_MEMBERNOTFOUND;
    if (params->cArgs != expected || params->cNamedArgs != 0) return DISP_E_BADPARAMCOUNT;
    // A detached object accepts the call and does nothing, so the page sees no error.
    if (m_browser == nullptr) return S_OK;
    if (id == kClose) {
        m_browser->OnPageClose();
        return S_OK;
    }
    if (id == kOpenEvent) {
        m_browser->OnPageEvent();
        return S_OK;
    }
    // Arguments arrive last first: rgvarg[1] is the account.
    tagWebLogonResult record{};
    for (UINT i = 0; i < 2; ++i) {
        bool ok = i == 0 ? CopyText(params->rgvarg[1], record.szAccount, sizeof(record.szAccount))
                         : CopyText(params->rgvarg[0], record.szPassword, sizeof(record.szPassword));
        if (!ok) {
            // badArgument is the DISPPARAMS index: 1 when the account is wrong, 0 for the
            // password.
            if (badArgument != nullptr) *badArgument = 1 - i;
            return DISP_E_TYPEMISMATCH;
        }
    }
    m_browser->OnPageLogon(record);
    return S_OK;
}
