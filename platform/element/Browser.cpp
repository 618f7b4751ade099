#include "Browser.h"

bool CBrowser::Create(HWND parent, const RECT& rect, UINT id, bool visible)
{
    return CHtmlView::Create(parent, rect, id, WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0));
}
