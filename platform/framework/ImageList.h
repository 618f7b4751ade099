#pragma once
// An owned image list of the common controls: small pictures of one size,
// added from bitmaps with a key colour and drawn by index.

#include "HubFrame.h"

#include <commctrl.h>

class HUBFRAME_API CImageList {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Pictures of cx by cy, 32-bit with a mask; `grow` more at a time.
    bool Create(int cx, int cy, int initial = 4, int grow = 4);
    // The bitmap's pictures side by side (its width a multiple of the size),
    // the key colour transparent. The index of the first, or -1. The caller
    // keeps its bitmap, unchanged.
    int Add(HBITMAP bitmap, COLORREF key);
    // A 32-bit picture drawn with its own alpha; `premultiplied` when its
    // colours come multiplied by their alpha (the skin's pictures). The
    // index of the first, or -1.
    int AddAlpha(HBITMAP bitmap, bool premultiplied);
    // A picture drawn opaque, whatever alpha it carries (24-bit pictures).
    int AddOpaque(HBITMAP bitmap);
    bool Draw(HDC dc, int index, POINT at, UINT style = ILD_TRANSPARENT) const;
    int GetImageCount() const;
    bool GetIconSize(int* cx, int* cy) const;
    void DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    HIMAGELIST m_hImageList = nullptr;
};
