#pragma once
// The picture of a tool bar button: a horizontal strip of equal frames. The
// lobby's buttons hold a skin picture (SkinToolPicture.h); the item model's
// tests hold pictures of a given size.

#include "ShellGeometry.h"

class IToolItemPicture {
public:
    virtual ~IToolItemPicture() = default;
    // Loads the strip; false leaves the picture empty (size 0 × 0).
    virtual bool LoadPicture(const char* path) = 0;
    // The whole strip's size.
    virtual SIZE GetPictureSize() const = 0;
    // Copies the part (source x, width, the strip's height) to (x, y) with
    // the picture's alpha.
    virtual void DrawPart(HDC dc, int x, int y, int sourceX, int cx) const = 0;
};
