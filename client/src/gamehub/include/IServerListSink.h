#pragma once
// What a server list model asks of the view that shows it (the plaza's game
// tree, a room's compact tree). Operations in slot order; no base interface.

#include "ITreeWindow.h"

class CListItem;

struct IServerListSink {
    // Slot 0: the tree control, or null when the view has none.
    virtual ITreeWindow* GetTreeWindow() = 0;
    // Forgets the item as the hall node and deletes its node (inside items).
    virtual bool ResetListItem(CListItem* item) = 0;
    virtual bool DeleteListItem(CListItem* item) = 0;
    virtual bool ExpandListItem(CListItem* item, bool expand) = 0;
    // Redraws the item's text, image and colour from its record.
    virtual bool UpdateListItem(CListItem* item) = 0;
    // Creates the item's node under its parent's node and stores it in the item.
    virtual bool InsertListItem(CListItem* item, bool insertFirst) = 0;

protected:
    ~IServerListSink() = default;
};
