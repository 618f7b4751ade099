#include "HtmlView.h"
#include "BrowserSite.h"

#include <exdisp.h>
#include <exdispid.h>

#include <mutex>
#include <string>

namespace {

constexpr const char* kViewClass = "HubHtmlView";

// The view's window class is registered by the first Create and unregistered
// when the last view object ends, under one lock so that a view made on one
// thread never finds the class gone that another thread's last view took.
std::mutex g_viewClassLock;
int g_viewObjects = 0;

std::wstring Wide(const char* text)
{
    if (text == nullptr) return {};
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(size_t(length > 0 ? length : 1), L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

// A VARIANT that clears what it holds (a string, the post data's array) on
// every way out of the function that made it.
class OwnedVariant {
public:
    OwnedVariant() { VariantInit(&value); }
    ~OwnedVariant() { VariantClear(&value); }
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;

    // A BSTR, or nothing for a null text.
    void SetText(const char* text)
    {
        VariantClear(&value);
        if (text == nullptr) return;
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocString(Wide(text).c_str());
    }
    // A byte array, or nothing for no bytes. False when the array cannot be
    // made: the caller asked to send data and must not go without it.
    bool SetBytes(const void* bytes, DWORD size)
    {
        VariantClear(&value);
        if (bytes == nullptr || size == 0) return true;
        SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, size);
        if (array == nullptr) return false;
        value.vt = VT_ARRAY | VT_UI1;  // owned by the variant from here on
        value.parray = array;
        void* data = nullptr;
        if (FAILED(SafeArrayAccessData(array, &data))) return false;
        memcpy(data, bytes, size);
        SafeArrayUnaccessData(array);
        return true;
    }

    VARIANT value;
};

std::string Narrow(const wchar_t* text)
{
    if (text == nullptr) return {};
    int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string narrow(size_t(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    narrow.resize(size_t(length - 1));
    return narrow;
}

// An event argument as the control passes it: by value or by reference to a
// VARIANT.
const VARIANT& Value(const VARIANT& argument)
{
    if (argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal != nullptr) return *argument.pvarVal;
    return argument;
}

std::string TextArgument(const VARIANT& argument)
{
    const VARIANT& value = Value(argument);
    return value.vt == VT_BSTR ? Narrow(value.bstrVal) : std::string();
}

bool IntegerArgument(const VARIANT& argument, long& number)
{
    const VARIANT& value = Value(argument);
    switch (value.vt) {
    case VT_I4: number = value.lVal; return true;
    case VT_UI4: number = long(value.ulVal); return true;
    case VT_INT: number = value.intVal; return true;
    case VT_UINT: number = long(value.uintVal); return true;
    case VT_BYREF | VT_I4: number = value.plVal != nullptr ? *value.plVal : 0; return value.plVal != nullptr;
    default: return false;
    }
}

}  // namespace

// The object that a view's control calls with its DWebBrowserEvents2: it
// passes the two navigation events on to its listener until detached.
class CBrowserEventSink : public IDispatch {
public:
    CBrowserEventSink(CHtmlView* view, IHtmlViewEvents* listener) : m_view(view), m_listener(listener) {}
    void Detach() { m_listener = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != DIID_DWebBrowserEvents2) return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --m_references;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (count != nullptr) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override
    {
        if (info != nullptr) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        // The listener may end this connection, and with it the last
        // reference but the caller's, from inside.
        CComRef<CBrowserEventSink> hold = CComRef<CBrowserEventSink>::Share(this);
        if (m_listener == nullptr || params == nullptr || params->rgvarg == nullptr) return S_OK;
        // Arguments come last first: NavigateComplete2 (pDisp, URL),
        // NavigateError (pDisp, URL, Frame, StatusCode, Cancel).
        if (id == DISPID_NAVIGATECOMPLETE2 && params->cArgs >= 2) {
            m_listener->OnNavigateComplete2(m_view, TextArgument(params->rgvarg[params->cArgs - 2]).c_str());
        } else if (id == DISPID_NAVIGATEERROR && params->cArgs >= 5) {
            long status = 0;
            bool hasStatus = IntegerArgument(params->rgvarg[params->cArgs - 4], status);
            m_listener->OnNavigateError(m_view, TextArgument(params->rgvarg[params->cArgs - 2]).c_str(), hasStatus,
                                        status);
        }
        return S_OK;
    }

private:
    virtual ~CBrowserEventSink() = default;

    CHtmlView* m_view;
    IHtmlViewEvents* m_listener;
    ULONG m_references = 1;
};

CHtmlView::CHtmlView()
{
    std::lock_guard<std::mutex> hold(g_viewClassLock);
    ++g_viewObjects;
}

CHtmlView::~CHtmlView()
{
    CloseBrowser();
    DropWindow();  // a class with a window left cannot be unregistered
    std::lock_guard<std::mutex> hold(g_viewClassLock);
    if (--g_viewObjects == 0) UnregisterClassA(kViewClass, HUB_THIS_MODULE);
}

bool CHtmlView::Create(HWND parent, const RECT& rect, UINT id, DWORD style)
{
    {
        std::lock_guard<std::mutex> hold(g_viewClassLock);
        if (!RegisterWndClass(kViewClass, CS_HREDRAW | CS_VREDRAW, nullptr)) return false;
    }
    return CreateEx(0, kViewClass, "", style | WS_CLIPCHILDREN, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, id);
}

int CHtmlView::OnCreate(CREATESTRUCTA*)
{
    // Any failure leaves a blank view: pages are an extra, never a reason
    // for the window around them to fail.
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                m_object.ReceiveVoid())))
        return 0;
    m_site = CComRef<CBrowserSite>::Adopt(new CBrowserSite(m_hWnd));
    RECT rect = BrowserRect();
    if (FAILED(m_object->SetClientSite(m_site.Get())) ||
        FAILED(m_object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_site.Get(), 0, m_hWnd, &rect)) ||
        !(m_browser = m_object.Query<IWebBrowser2>(IID_IWebBrowser2))) {
        CloseBrowser();
        return 0;
    }
    SetSilent(true);
    return 0;
}

void CHtmlView::CloseBrowser()
{
    DisconnectAllEvents();
    if (m_browser) {
        m_browser->Stop();
        m_browser.Reset();
    }
    if (m_object) {
        if (auto inPlace = m_object.Query<IOleInPlaceObject>(IID_IOleInPlaceObject)) inPlace->InPlaceDeactivate();
        m_object->Close(OLECLOSE_NOSAVE);
        m_object->SetClientSite(nullptr);
        m_object.Reset();
    }
    if (m_site) {
        m_site->Detach();
        m_site.Reset();
    }
}

void CHtmlView::OnDestroy()
{
    CloseBrowser();
}

bool CHtmlView::OnEraseBkgnd(HDC dc)
{
    if (m_browser) return true;  // the control covers the view
    RECT client = GetClientRect();
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return true;
}

RECT CHtmlView::BrowserRect()
{
    return GetClientRect();
}

void CHtmlView::PlaceBrowser()
{
    auto inPlace = m_object.Query<IOleInPlaceObject>(IID_IOleInPlaceObject);
    if (!inPlace) return;
    RECT rect = BrowserRect();
    inPlace->SetObjectRects(&rect, &rect);
}

void CHtmlView::OnSize(UINT type, int cx, int cy)
{
    PlaceBrowser();
}

bool CHtmlView::Navigate2(const char* url, DWORD flags, const char* targetFrame, const char* headers,
                          const void* postData, DWORD postSize)
{
    if (!m_browser || url == nullptr) return false;
    OwnedVariant address, flagValue, frame, head, post;
    address.SetText(url);
    frame.SetText(targetFrame);
    head.SetText(headers);
    flagValue.value.vt = VT_I4;
    flagValue.value.lVal = LONG(flags);
    if (!post.SetBytes(postData, postSize)) return false;
    return SUCCEEDED(m_browser->Navigate2(&address.value, &flagValue.value, &frame.value, &post.value, &head.value));
}

void CHtmlView::Stop()
{
    if (m_browser) m_browser->Stop();
}

void CHtmlView::SetSilent(bool silent)
{
    if (m_browser) m_browser->put_Silent(silent ? VARIANT_TRUE : VARIANT_FALSE);
}

DWORD CHtmlView::ConnectEvents(IHtmlViewEvents* listener)
{
    auto container = m_browser.Query<IConnectionPointContainer>(IID_IConnectionPointContainer);
    CComRef<IConnectionPoint> point;
    if (listener == nullptr || !container ||
        FAILED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Receive())) || !point)
        return 0;
    auto sink = CComRef<CBrowserEventSink>::Adopt(new CBrowserEventSink(this, listener));
    DWORD cookie = 0;
    if (FAILED(point->Advise(sink.Get(), &cookie)) || cookie == 0) {
        sink->Detach();
        return 0;
    }
    m_events.push_back({cookie, sink});
    return cookie;
}

void CHtmlView::DisconnectEvents(DWORD cookie)
{
    for (auto at = m_events.begin(); at != m_events.end(); ++at) {
        if (at->cookie != cookie) continue;
        CComRef<CBrowserEventSink> sink = std::move(at->sink);
        m_events.erase(at);
        // Detached first: the control may still be in the middle of a call.
        sink->Detach();
        auto container = m_browser.Query<IConnectionPointContainer>(IID_IConnectionPointContainer);
        CComRef<IConnectionPoint> point;
        if (container && SUCCEEDED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Receive())) && point)
            point->Unadvise(cookie);
        return;
    }
}

void CHtmlView::DisconnectAllEvents()
{
    while (!m_events.empty()) DisconnectEvents(m_events.back().cookie);
}
