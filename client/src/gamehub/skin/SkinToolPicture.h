#pragma once
// A tool bar button's strip as a skin picture, drawn with its alpha.

#include "IToolItemPicture.h"
#include "SkinImage.h"

class CSkinToolPicture : public IToolItemPicture {
public:
    bool LoadPicture(const char* path) override;
    SIZE GetPictureSize() const override;
    void DrawPart(HDC dc, int x, int y, int sourceX, int cx) const override;

private:
    CSkinImage m_Image;
};
