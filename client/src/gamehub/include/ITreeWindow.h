#pragma once
// The tree control that shows a server list, as far as the list model drives
// it directly: redraw, deleting a node and the placeholder child of an empty
// game. CTreeWindow implements it over a real tree control.

#include "LobbyShell.h"

struct ITreeWindow {
    virtual void SetRedraw(bool redraw) = 0;
    virtual bool DeleteNode(HTREEITEM node) = 0;
    virtual bool HasChildNode(HTREEITEM node) = 0;
    // A last child with no list item behind it.
    virtual HTREEITEM InsertChildNode(HTREEITEM parent, const char* text, int image, int selectedImage) = 0;

protected:
    ~ITreeWindow() = default;
};
