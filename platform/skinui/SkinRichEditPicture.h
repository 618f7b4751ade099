#pragma once
// A picture embedded in the skinned chat view: a small OLE object of our own
// that serves both ways a rich edit draws an object, through its view object
// (Windows) and through the bitmap its data object hands over (Wine), and an
// enhanced metafile when the view is saved as RTF. The bitmap is shared by
// every object made from the same picture and is never handed over for
// deletion: a data object's bitmap goes out with the object itself as the
// medium's owner, so drawing a thousand faces makes no GDI object.
//
// Pictures are decoded once per file (CSkinRichEditPicture::FromFile): the
// cache of decoded files is skinui's process-wide state; it starts with the
// first picture inserted and is emptied by UninitSkinUi. Objects in a view
// keep their bitmap alive beyond that.

#include <windows.h>
#include <ole2.h>

#include "SkinUiApi.h"

#include <memory>

// A picture ready for the view: a top-down 32-bit bitmap composited over the
// view's background, with its size.
struct tagRichEditBitmap {
    HBITMAP hBitmap = nullptr;
    SIZE size{0, 0};
    tagRichEditBitmap() = default;
    tagRichEditBitmap(const tagRichEditBitmap&) = delete;
    tagRichEditBitmap& operator=(const tagRichEditBitmap&) = delete;
    ~tagRichEditBitmap();
};
using RichEditBitmap = std::shared_ptr<const tagRichEditBitmap>;

class SKINUI_API CSkinRichEditPicture final : public IOleObject, public IDataObject, public IViewObject2 {
public:
    // The decoded file (PNG, GIF's first frame, BMP), shared; null when it
    // cannot be read.
    static RichEditBitmap FromFile(const char* path, COLORREF background);
    // A copy of the caller's bitmap (the caller keeps its own).
    static RichEditBitmap FromBitmap(HBITMAP bitmap, COLORREF background);
    // Empties the cache of decoded files.
    static void ForgetFiles();
    // Objects alive, for the view's bound and the tests.
    static long LiveObjects();

    // A new object with one reference, which the caller owns.
    static CSkinRichEditPicture* Create(RichEditBitmap bitmap);

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override { return S_OK; }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override { return S_OK; }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* clsid) override;
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP Advise(IAdviseSink*, DWORD* connection) override;
    STDMETHODIMP Unadvise(DWORD) override { return S_OK; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IDataObject
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    // IViewObject2
    STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                      BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink*) override { return S_OK; }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size) override;

    SIZE GetSize() const { return m_bitmap->size; }

private:
    explicit CSkinRichEditPicture(RichEditBitmap bitmap);
    ~CSkinRichEditPicture();

    SIZEL Himetric() const;

    LONG m_references = 1;
    RichEditBitmap m_bitmap;
    IOleClientSite* m_site = nullptr;
};
