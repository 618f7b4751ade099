#pragma once
// The browser window of the web dialogs: an HTML view that can be created,
// sent to an address, stopped, disabled and enabled, and destroyed.

#include "HtmlBrower.h"

class ELEMENT_API CBrowser : public CHtmlBrower {
public:
    bool Create(HWND parent, const RECT& rect, UINT id, bool visible = true);
};
