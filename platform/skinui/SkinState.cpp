/*
 * Holds the library's shared lists: images attached for tinting, which are retinted from their
 * stored original pixels whenever the tint changes, and skinned windows to repaint. GDI+ is also
 * started and stopped here, once for the whole library.
 */
#include "SkinState.h"
#include "SkinImage.h"
#include "SkinTint.h"
#include "SkinUi.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

ULONG_PTR g_gdiplusToken = 0;
std::vector<CSkinImage*> g_attached;
std::vector<HWND> g_skinned;

}  // namespace

bool StartPictureDecoder()
{
    // A nonzero token means GDI+ is already running, so a second start does nothing.
    if (g_gdiplusToken != 0) return true;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&g_gdiplusToken, &input, nullptr) == Gdiplus::Ok;
}

void StopPictureDecoder()
{
    if (g_gdiplusToken == 0) return;
    Gdiplus::GdiplusShutdown(g_gdiplusToken);
    g_gdiplusToken = 0;
}

void AddAttachedImage(CSkinImage* image)
{
    // An image is listed only once, however often it is attached.
    if (std::find(g_attached.begin(), g_attached.end(), image) == g_attached.end()) g_attached.push_back(image);
}

void RemoveAttachedImage(CSkinImage* image)
{
    g_attached.erase(std::remove(g_attached.begin(), g_attached.end(), image), g_attached.end());
}

// The tint always starts from m_untinted, so tinting an image again never compounds an earlier
// tint.
void TintImage(CSkinImage* image)
{
    const CSkinTint& tint = CurrentSkinTint();
    uint32_t* bits = image->GetBits();
    if (tint.IsNeutral()) {
        std::copy(image->m_untinted.begin(), image->m_untinted.end(), bits);
        return;
    }
    COLORREF key = image->m_tintKey;
    uint32_t keyPixel = 0xFF000000u | (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    for (size_t i = 0; i < image->m_untinted.size(); ++i) {
        uint32_t p = image->m_untinted[i];
        unsigned a = p >> 24;
        // Pixels of the key colour, matched only at full alpha, and fully transparent pixels are
        // copied unchanged.
        if (p == keyPixel || a == 0) {
            bits[i] = p;
            continue;
        }
        // Un-premultiply, shift, premultiply again.
        auto channel = [&](int shift) { return std::min(255u, ((p >> shift) & 0xFF) * 255 / a); };
        COLORREF c = tint.Apply(RGB(channel(16), channel(8), channel(0)));
        auto pre = [&](unsigned v) { return v * a / 255; };
        bits[i] = (a << 24) | (pre(GetRValue(c)) << 16) | (pre(GetGValue(c)) << 8) | pre(GetBValue(c));
    }
}

void RetintAttachedImages()
{
    for (CSkinImage* image : g_attached) TintImage(image);
}

void AddSkinnedWindow(HWND hwnd)
{
    // There is no duplicate check here; RemoveSkinnedWindow removes every copy of the handle.
    g_skinned.push_back(hwnd);
}

void RemoveSkinnedWindow(HWND hwnd)
{
    g_skinned.erase(std::remove(g_skinned.begin(), g_skinned.end(), hwnd), g_skinned.end());
}

void RepaintSkinnedWindows()
{
    for (HWND hwnd : g_skinned) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

extern "C" BOOL AttachSkinImage(CSkinImage* image, COLORREF key, int reserved)
{
    if (image == nullptr || image->IsNull() || reserved != 0) return FALSE;
    // The original pixels are captured only on the first attach, so attaching again after a tint
    // keeps the untinted copy.
    if (image->m_untinted.empty()) {
        uint32_t* bits = image->GetBits();
        image->m_untinted.assign(bits, bits + size_t(image->GetWidth()) * image->GetHeight());
    }
    image->m_tintKey = key;
    image->m_tintAttached = true;
    AddAttachedImage(image);
    TintImage(image);
    return TRUE;
}
