/*
 * Turns picture files and caller bitmaps into shared, background-composited DIB sections and wraps
 * each in a reference-counted OLE object the rich edit can embed. FromFile decodes through
 * CSkinImage and keeps the result in a mutex-guarded map keyed by path and background, FromBitmap
 * copies a caller's bitmap, and both go through Composite. Create wraps a bitmap in an object
 * whose view interface draws it, whose data interface hands out the bitmap or a fresh enhanced
 * metafile, and whose extent is the pixel size in HIMETRIC. A bitmap's handle is deleted only when
 * its last shared owner, cache or object, lets it go.
 */
#include "SkinRichEditPicture.h"

#include "SkinImage.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// Raised in the constructor and lowered in the destructor, so it counts objects not yet fully
// released.
std::atomic<long> g_liveObjects{0};

// Decoded files by path and background; entries no view uses any more leave
// when the cache grows past its bound.
std::mutex g_filesLock;
// Each entry holds a reference to its bitmap; entries leave only when a new one is added at the
// bound, or through ForgetFiles.
std::map<std::string, RichEditBitmap> g_files;
constexpr size_t kCachedFilesBound = 256;

// Example: "Face/A.PNG" over white gives "face\a.png|16777215"; only ASCII letters are folded. The
// background is part of the key because the composited pixels depend on it.
std::string FileKey(const char* path, COLORREF background)
{
    std::string key = path;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        else if (c == '/') c = '\\';
    return key + '|' + std::to_string(background);
}

// Premultiplied BGRA pixels over an opaque background, into a new bitmap.
RichEditBitmap Composite(const uint32_t* pixels, int width, int height, COLORREF background)
{
    if (pixels == nullptr || width <= 0 || height <= 0) return nullptr;
    BITMAPINFO info{};
    // The negative height makes the DIB top-down, matching the order of the input pixels.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return nullptr;
    auto result = std::make_shared<tagRichEditBitmap>();
    result->hBitmap = bitmap;
    result->size = {width, height};
    const uint32_t back[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
    auto* out = static_cast<uint32_t*>(bits);
    // Each channel is the premultiplied value plus the background weighted by transparency,
    // clamped to 255, and the result is always opaque. Example: alpha 128, channel 100, background
    // 255 gives 100 + 255 * 127 / 255 = 227.
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        uint32_t p = pixels[i], alpha = p >> 24, mixed = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            uint32_t value = ((p >> (8 * c)) & 0xFF) + back[c] * (255 - alpha) / 255;
            mixed |= (value > 255 ? 255 : value) << (8 * c);
        }
        out[i] = mixed;
    }
    return result;
}

}  // namespace

// Runs when the last shared owner goes, whether that is the cache or an object.
tagRichEditBitmap::~tagRichEditBitmap()
{
    if (hBitmap != nullptr) DeleteObject(hBitmap);
}

RichEditBitmap CSkinRichEditPicture::FromFile(const char* path, COLORREF background)
{
    if (path == nullptr || *path == '\0') return nullptr;
    const std::string key = FileKey(path, background);
    {
        // The lock is held only for lookup and insertion; decoding runs unlocked, so two threads
        // may decode the same file, and the second emplace keeps the first entry while its caller
        // keeps its own bitmap.
        std::lock_guard<std::mutex> hold(g_filesLock);
        auto found = g_files.find(key);
        if (found != g_files.end()) return found->second;
    }
    CSkinImage image;
    if (!image.LoadFromFile(path)) return nullptr;
    RichEditBitmap bitmap = Composite(image.GetBits(), image.GetWidth(), image.GetHeight(), background);
    if (bitmap == nullptr) return nullptr;
    std::lock_guard<std::mutex> hold(g_filesLock);
    // At the bound, entries whose only owner is the cache go; entries still in views stay, so the
    // map can exceed the bound when all are in use.
    if (g_files.size() >= kCachedFilesBound)
        std::erase_if(g_files, [](const auto& entry) { return entry.second.use_count() == 1; });
    g_files.emplace(key, bitmap);
    return bitmap;
}

RichEditBitmap CSkinRichEditPicture::FromBitmap(HBITMAP bitmap, COLORREF background)
{
    BITMAP header{};
    // GetObjectA fails for a handle that is not a bitmap.
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof(header), &header) == 0) return nullptr;
    int width = header.bmWidth, height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
    // Sides up to 4,096 pixels keep the copy at most 64 MiB.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
    // The caller's pixels as opaque 32-bit rows, whatever its depth.
    std::string pixels(size_t(width) * height * 4, '\0');
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    // GetDIBits converts any depth into the 32-bit top-down layout; fewer rows than asked counts
    // as failure.
    int rows = GetDIBits(screen, bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != height) return nullptr;
    auto* words = reinterpret_cast<uint32_t*>(pixels.data());
    // Opaque alpha makes Composite copy the pixels unchanged: the background term becomes zero.
    for (size_t i = 0; i < size_t(width) * height; ++i) words[i] |= 0xFF000000u;
    return Composite(words, width, height, background);
}

void CSkinRichEditPicture::ForgetFiles()
{
    std::lock_guard<std::mutex> hold(g_filesLock);
    g_files.clear();
}

long CSkinRichEditPicture::LiveObjects()
{
    return g_liveObjects;
}

CSkinRichEditPicture* CSkinRichEditPicture::Create(RichEditBitmap bitmap)
{
    // A null bitmap gives no object, so the methods below use m_bitmap without a check.
    if (bitmap == nullptr) return nullptr;
    return new CSkinRichEditPicture(std::move(bitmap));
}

CSkinRichEditPicture::CSkinRichEditPicture(RichEditBitmap bitmap) : m_bitmap(std::move(bitmap))
{
    ++g_liveObjects;
}

CSkinRichEditPicture::~CSkinRichEditPicture()
{
    if (m_site != nullptr) m_site->Release();
    --g_liveObjects;
}

STDMETHODIMP CSkinRichEditPicture::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr) return E_POINTER;
    // IUnknown maps to the IOleObject base, so every query for it returns the same pointer.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleObject)) *object = static_cast<IOleObject*>(this);
    else if (IsEqualIID(iid, IID_IDataObject)) *object = static_cast<IDataObject*>(this);
    else if (IsEqualIID(iid, IID_IViewObject) || IsEqualIID(iid, IID_IViewObject2))
        *object = static_cast<IViewObject2*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CSkinRichEditPicture::AddRef()
{
    return ULONG(InterlockedIncrement(&m_references));
}

STDMETHODIMP_(ULONG) CSkinRichEditPicture::Release()
{
    // Deletes at zero; the first reference, from m_references starting at 1, belongs to Create's
    // caller.
    LONG left = InterlockedDecrement(&m_references);
    if (left == 0) delete this;
    return ULONG(left);
}

STDMETHODIMP CSkinRichEditPicture::SetClientSite(IOleClientSite* site)
{
    // AddRef before Release keeps the site alive when the same site is set again.
    if (site != nullptr) site->AddRef();
    if (m_site != nullptr) m_site->Release();
    m_site = site;
    return S_OK;
}

STDMETHODIMP CSkinRichEditPicture::GetClientSite(IOleClientSite** site)
{
    if (site == nullptr) return E_POINTER;
    *site = m_site;
    // The returned site carries its own reference for the caller.
    if (m_site != nullptr) m_site->AddRef();
    return S_OK;
}

STDMETHODIMP CSkinRichEditPicture::GetUserClassID(CLSID* clsid)
{
    if (clsid == nullptr) return E_POINTER;
    *clsid = CLSID_NULL;
    return S_OK;
}

// Example: 24 pixels give MulDiv(24, 2540, 96) = 635.
SIZEL CSkinRichEditPicture::Himetric() const
{
    // Pixels at 96 per inch in hundredths of a millimetre.
    return {MulDiv(m_bitmap->size.cx, 2540, 96), MulDiv(m_bitmap->size.cy, 2540, 96)};
}

// The aspect is ignored: every aspect reports the bitmap's size.
STDMETHODIMP CSkinRichEditPicture::GetExtent(DWORD aspect, SIZEL* size)
{
    if (size == nullptr) return E_POINTER;
    *size = Himetric();
    return S_OK;
}

STDMETHODIMP CSkinRichEditPicture::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size)
{
    return GetExtent(aspect, size);
}

// No sink is kept and connection 0 is returned.
STDMETHODIMP CSkinRichEditPicture::Advise(IAdviseSink*, DWORD* connection)
{
    if (connection != nullptr) *connection = 0;
    return S_OK;
}

STDMETHODIMP CSkinRichEditPicture::GetMiscStatus(DWORD, DWORD* status)
{
    // OLEMISC_STATIC marks the object as a static picture.
    if (status == nullptr) return E_POINTER;
    *status = OLEMISC_STATIC;
    return S_OK;
}

STDMETHODIMP CSkinRichEditPicture::QueryGetData(FORMATETC* format)
{
    if (format == nullptr) return E_POINTER;
    // Only a GDI bitmap or an enhanced metafile is offered.
    if (format->cfFormat == CF_BITMAP && (format->tymed & TYMED_GDI)) return S_OK;
    if (format->cfFormat == CF_ENHMETAFILE && (format->tymed & TYMED_ENHMF)) return S_OK;
    return DV_E_FORMATETC;
}

STDMETHODIMP CSkinRichEditPicture::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (format == nullptr || medium == nullptr) return E_POINTER;
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    std::memset(medium, 0, sizeof(*medium));
    if (format->cfFormat == CF_BITMAP) {
        // The shared bitmap; this object owns the medium, so releasing the
        // medium releases the object and never deletes the bitmap.
        medium->tymed = TYMED_GDI;
        medium->hBitmap = m_bitmap->hBitmap;
        medium->pUnkForRelease = static_cast<IOleObject*>(this);
        AddRef();
        return S_OK;
    }
    // A metafile of its own for each request: the receiver deletes it.
    SIZEL himetric = Himetric();
    // The metafile's frame is in HIMETRIC, while drawing into it uses the bitmap's pixel
    // coordinates.
    RECT frame{0, 0, himetric.cx, himetric.cy};
    HDC meta = CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
    if (meta == nullptr) return E_OUTOFMEMORY;
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, m_bitmap->hBitmap);
    // The bitmap is copied into the metafile at its pixel size.
    BitBlt(meta, 0, 0, m_bitmap->size.cx, m_bitmap->size.cy, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    medium->tymed = TYMED_ENHMF;
    medium->hEnhMetaFile = CloseEnhMetaFile(meta);
    return medium->hEnhMetaFile != nullptr ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CSkinRichEditPicture::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    if (out != nullptr) out->ptd = nullptr;
    // DATA_S_SAMEFORMATETC with a null target device says the given format is already canonical.
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP CSkinRichEditPicture::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds,
                                        LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    // Stretches the whole bitmap to bounds; the other parameters are ignored.
    if (dc == nullptr || bounds == nullptr) return E_INVALIDARG;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, m_bitmap->hBitmap);
    // COLORONCOLOR for the stretch, then the caller's mode is put back.
    int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, bounds->left, bounds->top, bounds->right - bounds->left, bounds->bottom - bounds->top, source, 0,
               0, m_bitmap->size.cx, m_bitmap->size.cy, SRCCOPY);
    SetStretchBltMode(dc, mode);
    SelectObject(source, old);
    DeleteDC(source);
    return S_OK;
}
