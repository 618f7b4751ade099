/*
 * Reads a dragged thumb's position from the skinned bar when one is attached, else from the
 * system's bar.
 */
#include "ScrollTrackPos.h"

#include "SkinScrollBar.h"

int ScrollTrackPos(HWND window, int bar)
{
    if (GetPropA(window, kSkinScrollBarProperty) != nullptr) return SkinScrollBarGetTrackPos(window, bar);
    SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar, &info);
    return info.nTrackPos;
}
