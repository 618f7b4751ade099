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
    return ImageList_AddMasked(m_hImageList, bitmap, key);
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
