#include "ImageList.h"

bool CImageList::Create(int cx, int cy, int initial, int grow)
{
    DeleteImageList();
    if (cx <= 0 || cy <= 0) return false;
    m_hImageList = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, initial, grow);
    return m_hImageList != nullptr;
}

int CImageList::Add(HBITMAP bitmap, COLORREF key)
{
    if (m_hImageList == nullptr || bitmap == nullptr) return -1;
    // The masked add blackens the key pixels of the bitmap it is given: it
    // gets a copy, so the caller's bitmap draws and adds as before.
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (copy == nullptr) return -1;
    int index = ImageList_AddMasked(m_hImageList, copy, key);
    DeleteObject(copy);
    return index;
}

bool CImageList::Draw(HDC dc, int index, POINT at, UINT style) const
{
    return m_hImageList != nullptr && ImageList_Draw(m_hImageList, index, dc, at.x, at.y, style) != FALSE;
}

int CImageList::GetImageCount() const
{
    return m_hImageList != nullptr ? ImageList_GetImageCount(m_hImageList) : 0;
}

bool CImageList::GetIconSize(int* cx, int* cy) const
{
    return m_hImageList != nullptr && ImageList_GetIconSize(m_hImageList, cx, cy) != FALSE;
}

void CImageList::DeleteImageList()
{
    if (m_hImageList != nullptr) ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
}
