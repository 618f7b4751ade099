#pragma once
// The main frame's background: the border's nine pieces, the shading and the
// logo, composed once into a buffer that only grows and copied out, a clip
// box at a time, by every paint; and the window's region, whose corners the
// corner pieces' key-coloured pixels cut away. The pieces follow the skin's
// tint; after a tint, a shading or a display change the buffer is marked
// dirty and composed again at the next paint.

#include "Bitmap.h"
#include "FrameLayout.h"
#include "SkinImage.h"

#include <array>

class CFrameBackground {
public:
    CFrameBackground() = default;
    CFrameBackground(const CFrameBackground&) = delete;
    CFrameBackground& operator=(const CFrameBackground&) = delete;

    // The pieces and the logo from the resource folder, the corners under
    // the tint with the key 0xFF00FF, the others with 0; and the shading.
    void LoadImages(int texture);
    // "MainWnd\Shading\<texture>.png"; the buffer is to be composed again.
    void LoadShading(int texture);
    void SetDirty() { m_Buffer.SetDirty(); }

    // Before a paint for a client of this size: composes the buffer when it
    // has grown or is dirty. True when it was composed.
    bool Prepare(int cx, int cy);
    // The buffer's part under `area`, to the same place of the target.
    void Paint(HDC target, const RECT& area) const;
    // The screen changed (size, depth); true when the buffer is composed again.
    bool OnDisplayChange(int screenCx, int screenCy, int bitsPerPixel, bool maximised);

    // The window's region for a client size; the caller owns it.
    HRGN CreateWindowRegion(int cx, int cy) const;

    const CFrameBuffer& GetBuffer() const { return m_Buffer; }
    HBITMAP GetBitmap() const { return m_Bitmap.GetSafeHandle(); }

private:
    bool Compose();

    std::array<CSkinImage, FRAME_PIECES> m_Pieces;
    CSkinImage m_Shading;
    CSkinImage m_Logo;
    CBitmap m_Bitmap;
    CFrameBuffer m_Buffer;
    int m_nBitmapWidth = 0, m_nBitmapHeight = 0, m_nBitmapDepth = 0;
};
