#pragma once
// What a server tree reports to its owner (the plaza, a room's compact
// tree). Every operation takes the node's list item (null for a node without
// one), the node and the tree control (the skinned tree both trees are). No
// base interface; slots in order.

#include "LobbyShell.h"

class CListItem;
class CSkinTreeCtrl;

struct ITreeCtrlSink {
    virtual bool OnTreeLeftClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) = 0;
    virtual bool OnTreeRightClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) = 0;
    virtual bool OnTreeDoubleClick(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) = 0;
    // The node is about to expand or collapse.
    virtual bool OnTreeItemExpanding(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) = 0;
    // A click on a room's enter button.
    virtual bool OnQuickJoin(CListItem* item, HTREEITEM node, CSkinTreeCtrl* tree) = 0;

protected:
    ~ITreeCtrlSink() = default;
};
