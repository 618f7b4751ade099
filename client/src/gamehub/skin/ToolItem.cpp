/*
 * A toolbar button whose picture is a horizontal strip of equally wide frames, one frame per
 * state. The item's rectangle is sized to one frame when the image loads, and SetItemPos moves it
 * without changing its size. DrawItem draws the frame whose number equals the state.
 */
#include "ToolItem.h"

CToolItem::CToolItem(int id, int style, const char* toolTip, std::unique_ptr<IToolItemPicture> picture)
    : m_nID(id), m_nStyle(style), m_strToolTip(toolTip != nullptr ? toolTip : ""), m_pPicture(std::move(picture))
{
}

CToolItem::~CToolItem() = default;

bool CToolItem::LoadItemImage(const char* path, int frameCount)
{
    if (frameCount < 1 || m_pPicture == nullptr) return false;
    // Stored before loading because GetItemSize divides the strip's width by it.
    m_nFrameCount = frameCount;
    bool loaded = m_pPicture->LoadPicture(path);
    // A failed load leaves a zero-sized rectangle, so HitTest cannot hit the item.
    SIZE size = loaded ? GetItemSize() : SIZE{0, 0};
    m_rcItem.right = m_rcItem.left + size.cx;
    m_rcItem.bottom = m_rcItem.top + size.cy;
    return loaded;
}

SIZE CToolItem::GetItemSize() const
{
    if (m_pPicture == nullptr) return {0, 0};
    SIZE strip = m_pPicture->GetPictureSize();
    // E.g. a 96×24 strip with 4 frames gives a 24×24 button.
    return {strip.cx / m_nFrameCount, strip.cy};
}

void CToolItem::Release()
{
    // The item deletes itself, so it must be heap-allocated and its pointer must not be used
    // afterwards.
    delete this;
}

void CToolItem::DrawItem(HDC dc, int state)
{
    SIZE frame = GetItemSize();
    // States without a frame of their own in the strip are not drawn.
    if (state < 0 || state >= m_nFrameCount || state == TOOL_STATE_HIDDEN || frame.cx <= 0) return;
    m_pPicture->DrawPart(dc, m_rcItem.left, m_rcItem.top, state * frame.cx, frame.cx);
}

void CToolItem::SetItemPos(int x, int y)
{
    // Keeps the width and height and moves only the origin.
    LONG cx = RectWidth(m_rcItem), cy = RectHeight(m_rcItem);
    m_rcItem = {x, y, x + cx, y + cy};
}
