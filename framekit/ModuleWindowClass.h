#pragma once
// A window class of this library that exists from the first window made
// with it to the end of the last object that may make one: the objects count
// themselves in and out, the first Register registers, and the last object's
// end unregisters, so that an unloaded library leaves no class behind and
// DllMain never has to. User-interface thread only.

#include "Wnd.h"

class CModuleWindowClass {
public:
    // Constant-initialised (nothing runs at load); the arrow cursor, and a
    // stock brush (WHITE_BRUSH ...) or none (-1) as background.
    constexpr CModuleWindowClass(const char* name, UINT style, int stockBrush)
        : m_name(name), m_style(style), m_stockBrush(stockBrush)
    {
    }

    const char* Name() const { return m_name; }
    // Raises the framework's resource exception when the class cannot be had.
    void Register();
    void AddObject() { ++m_objects; }
    // Call after the object's window is gone.
    void RemoveObject();

private:
    const char* m_name;
    UINT m_style;
    int m_stockBrush;
    int m_objects = 0;
};
