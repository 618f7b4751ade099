#pragma once
// A room's small tree of the games and rooms its room server lists: a plain
// skinned tree (drawn by the tree control itself) that marks the room the
// user is in by its image. It is the sink of the room's CTinyListServer and
// reports clicks, double clicks and expansion to the room view through
// ITreeCtrlSink, like the plaza's tree. Kinds are the top nodes, in arrival
// order; rooms go under their kind in sort order. Each node's parameter is
// its list item.

#include "DeferredNodes.h"
#include "ITreeCtrlSink.h"
#include "ITreeWindow.h"
#include "IServerListSink.h"
#include "ImageList.h"
#include "SiblingOrder.h"
#include "SkinTreeCtrl.h"

#include <functional>
#include <string>

class CTinyTreeView : public CSkinTreeCtrl, public IServerListSink, public ITreeWindow {
public:
    // Item height, colours and styles, the sink, and the image list
    // (GameTree\GameList2.bmp, made once). True.
    bool InitTreeView(ITreeCtrlSink* sink);
    // The room the view belongs to: its node shows image 5 from its next redraw.
    void SetCurrentServerID(WORD serverId) { m_wCurrentServerID = serverId; }
    WORD GetCurrentServerID() const { return m_wCurrentServerID; }
    CListItem* GetNodeItem(HTREEITEM node) const;
    int GetImageCount() const { return m_ImageList.GetImageCount(); }

    // With this hook set (the room's refresh), a burst of changes waits for
    // the refresh: the first change says so, a room's node is made only then
    // and a node's texts are written once (not at all when they stand), and
    // FlushDrawing does what waits; the first change the tree itself takes
    // turns a shown tree's drawing off, and the flush draws it once. A room
    // server that adds and removes rooms by the thousand made and deleted a
    // node for each, wrote the game's count twice a pair and drew the tree,
    // its themed buttons and its scroll bar every time; a room added and
    // removed again within a burst now costs the tree nothing. Without the
    // hook every change is made at once.
    std::function<void()> DrawingStale;
    void FlushDrawing();
    bool IsDrawingHeld() const { return m_bDrawingHeld; }
    // Rooms whose nodes wait for the refresh.
    std::size_t GetDeferredCount() const { return m_Deferred.GetDeferredCount(); }

    // IServerListSink
    ITreeWindow* GetTreeWindow() override { return this; }
    bool ResetListItem(CListItem*) override { return true; }
    bool DeleteListItem(CListItem* item) override;
    bool ExpandListItem(CListItem* item, bool expand) override;
    bool UpdateListItem(CListItem* item) override;
    bool InsertListItem(CListItem* item, bool insertFirst) override;

    // ITreeWindow
    void SetRedraw(bool redraw) override;
    bool DeleteNode(HTREEITEM node) override;
    bool HasChildNode(HTREEITEM node) override;
    HTREEITEM InsertChildNode(HTREEITEM parent, const char* text, int image, int selectedImage) override;

protected:
    bool OnReflectedNotify(NMHDR* header, LRESULT* result) override;

private:
    LRESULT TreeCall(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    HTREEITEM InsertNode(HTREEITEM parent, HTREEITEM after, const char* text, int image, CListItem* item);
    void SetNode(HTREEITEM node, const char* text, int image);
    HTREEITEM NodeUnderCursor() const;
    // A click of a kind: the node under the cursor selected, the sink told
    // (with null item and node when there is none).
    void RaiseClick(bool (ITreeCtrlSink::*event)(CListItem*, HTREEITEM, CSkinTreeCtrl*));
    // A change is coming: true when it waits for the room's refresh (which
    // is then asked for).
    bool JoinBurst();
    // The tree itself changes within a burst: a shown tree's drawing held
    // until the refresh.
    void HoldDrawing();
    // The item's node made, or written from its record, at once.
    bool MakeNode(CListItem* item, bool insertFirst);
    bool WriteNode(CListItem* item);
    // The nodes that wait made and the stale ones written (the drawing as
    // it is).
    void MakeDeferredNodes();

    WORD m_wCurrentServerID = 0;
    CImageList m_ImageList;
    ITreeCtrlSink* m_pITreeCtrlSink = nullptr;
    CSiblingOrder m_SiblingOrder;
    CDeferredNodes m_Deferred;
    bool m_bInBurst = false;
    bool m_bDrawingHeld = false;
};
