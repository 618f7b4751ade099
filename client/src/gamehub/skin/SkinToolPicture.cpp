/*
 * Wraps one skin image as a tool item picture: it loads the image, reports its full size, and
 * draws a horizontal slice of it at full height.
 */
#include "SkinToolPicture.h"

bool CSkinToolPicture::LoadPicture(const char* path)
{
    return m_Image.LoadFromFile(path);
}

SIZE CSkinToolPicture::GetPictureSize() const
{
    return {m_Image.GetWidth(), m_Image.GetHeight()};
}

void CSkinToolPicture::DrawPart(HDC dc, int x, int y, int sourceX, int cx) const
{
    m_Image.Draw(dc, x, y, cx, m_Image.GetHeight(), sourceX, 0);
}
