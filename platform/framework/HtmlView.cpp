#include "HtmlView.h"
#include "BrowserSite.h"

#include <exdisp.h>

#include <string>

namespace {

constexpr const char* kViewClass = "HubHtmlView";

std::wstring Wide(const char* text)
{
    if (text == nullptr) return {};
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(size_t(length > 0 ? length : 1), L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

// A VARIANT holding a BSTR, or empty for a null text.
class StringVariant {
public:
    explicit StringVariant(const char* text)
    {
        VariantInit(&value);
        if (text == nullptr) return;
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocString(Wide(text).c_str());
    }
    ~StringVariant() { VariantClear(&value); }
    VARIANT value;
};

}  // namespace

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView()
{
    CloseBrowser();
}

bool CHtmlView::Create(HWND parent, const RECT& rect, UINT id, DWORD style)
{
    if (!RegisterWndClass(kViewClass, CS_HREDRAW | CS_VREDRAW, nullptr)) return false;
    return CreateEx(0, kViewClass, "", style | WS_CLIPCHILDREN, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, id);
}

int CHtmlView::OnCreate(CREATESTRUCTA*)
{
    // Any failure leaves a blank view: pages are an extra, never a reason
    // for the window around them to fail.
    IOleObject* object = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(&object))))
        return 0;
    m_site = new CBrowserSite(m_hWnd);
    m_object = object;
    RECT rect = BrowserRect();
    if (FAILED(object->SetClientSite(m_site)) ||
        FAILED(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_site, 0, m_hWnd, &rect)) ||
        FAILED(object->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&m_browser)))) {
        CloseBrowser();
        return 0;
    }
    SetSilent(true);
    return 0;
}

void CHtmlView::CloseBrowser()
{
    if (m_browser != nullptr) {
        m_browser->Stop();
        m_browser->Release();
        m_browser = nullptr;
    }
    if (m_object != nullptr) {
        IOleInPlaceObject* inPlace = nullptr;
        if (SUCCEEDED(m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
            inPlace->InPlaceDeactivate();
            inPlace->Release();
        }
        m_object->Close(OLECLOSE_NOSAVE);
        m_object->SetClientSite(nullptr);
        m_object->Release();
        m_object = nullptr;
    }
    if (m_site != nullptr) {
        m_site->Detach();
        m_site->Release();
        m_site = nullptr;
    }
}

void CHtmlView::OnDestroy()
{
    CloseBrowser();
}

bool CHtmlView::OnEraseBkgnd(HDC dc)
{
    if (m_browser != nullptr) return true;  // the control covers the view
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
    if (m_object == nullptr) return;
    IOleInPlaceObject* inPlace = nullptr;
    if (FAILED(m_object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) return;
    RECT rect = BrowserRect();
    inPlace->SetObjectRects(&rect, &rect);
    inPlace->Release();
}

void CHtmlView::OnSize(UINT type, int cx, int cy)
{
    PlaceBrowser();
}

bool CHtmlView::Navigate2(const char* url, DWORD flags, const char* targetFrame, const char* headers,
                          const void* postData, DWORD postSize)
{
    if (m_browser == nullptr || url == nullptr) return false;
    StringVariant address(url), frame(targetFrame), head(headers);
    VARIANT flagValue;
    VariantInit(&flagValue);
    flagValue.vt = VT_I4;
    flagValue.lVal = LONG(flags);
    VARIANT post;
    VariantInit(&post);
    if (postData != nullptr && postSize != 0) {
        SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, postSize);
        void* data = nullptr;
        if (bytes != nullptr && SUCCEEDED(SafeArrayAccessData(bytes, &data))) {
            memcpy(data, postData, postSize);
            SafeArrayUnaccessData(bytes);
            post.vt = VT_ARRAY | VT_UI1;
            post.parray = bytes;
        }
    }
    HRESULT result = m_browser->Navigate2(&address.value, &flagValue, &frame.value, &post, &head.value);
    VariantClear(&post);
    return SUCCEEDED(result);
}

void CHtmlView::Stop()
{
    if (m_browser != nullptr) m_browser->Stop();
}

void CHtmlView::SetSilent(bool silent)
{
    if (m_browser != nullptr) m_browser->put_Silent(silent ? VARIANT_TRUE : VARIANT_FALSE);
}
