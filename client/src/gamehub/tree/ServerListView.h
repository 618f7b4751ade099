#pragma once
// The plaza's game tree: the server list model shown as the hall node, the
// games under it and the rooms under each game, every row drawn here. It is
// the model's sink and its tree window, so every node the model deletes goes
// through it; clicks, expansion and a room's enter button go to the owner's
// ITreeCtrlSink. Each node's parameter is its list item (0 for the
// placeholder of an empty game).
//
// A room that a room's server adds (a merged room) waits for the end of the
// burst for its node: a short timer on the tree, which fires once the
// thread's queue holds no posted message, makes the nodes that wait and
// writes once the nodes whose texts changed meanwhile. A server that adds
// and removes rooms by the thousand made and deleted a node for each, and
// wrote its game's count and the hall's total at every packet; a room added
// and removed again within a burst now costs the tree nothing. What the
// login server lists goes in at once.

#include "ArrayTemplate.h"
#include "DeferredNodes.h"
#include "Font.h"
#include "IServerListSink.h"
#include "ITreeCtrlSink.h"
#include "ImageList.h"
#include "ServerTreeText.h"
#include "SiblingOrder.h"
#include "SkinImage.h"
#include "SkinTreeCtrl.h"

#include <string>

class CServerListManager;
class CListKind;

// One logo of the cache: the kind id (its low 16 bits count) and its image.
struct ImgReource {
    DWORD dwKindID;
    DWORD dwImageIndex;
};

class CServerListView : public CSkinTreeCtrl, public IServerListSink, public ITreeWindow {
public:
    // The hit code of a room's enter button.
    static constexpr UINT kHitEnterButton = 4096;
    // The timer that ends a burst of merged rooms.
    static constexpr UINT_PTR kBurstTimerId = 0x5F17;
    static constexpr UINT kBurstDelayMilliseconds = 40;

    CServerListView() = default;
    ~CServerListView() override;

    bool InitTreeView(ITreeCtrlSink* sink, CServerListManager* manager);
    void SetShowOnline(bool show) { m_bShowOnline = show; }
    HTREEITEM GetItemUnderCursor() const;
    // The node at a client point and its hit flags, kHitEnterButton on a
    // room's enter button.
    HTREEITEM HitTest(POINT point, UINT* flags) const;
    bool GetEnterButtonRect(HTREEITEM node, RECT* rect) const;
    CListItem* GetNodeItem(HTREEITEM node) const;
    HTREEITEM GetHallItem() const { return m_hHallItem; }
    bool IsNodeExpanded(HTREEITEM node) const;
    HTREEITEM GetHoverItem() const { return m_hHoverItem; }
    int GetLogoCacheCount() const { return m_LogoImages.GetCount(); }
    int GetImageCount() const { return m_ImageList.GetImageCount(); }
    CServerListManager* GetServerListManager() const { return m_pServerListManager; }
    // Draws the rows a clip rectangle covers, over the background, into a
    // context in client coordinates (what a paint does off screen).
    void DrawRows(HDC dc, const RECT& clip);
    // The burst's end: the nodes that wait made, the stale ones written.
    void FlushNodes();
    // Merged rooms whose nodes wait for the burst's end.
    std::size_t GetDeferredCount() const { return m_Deferred.GetDeferredCount(); }

    // IServerListSink
    ITreeWindow* GetTreeWindow() override { return this; }
    bool ResetListItem(CListItem* item) override;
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
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedNotify(NMHDR* header, LRESULT* result) override;
    void OnPaint() override;

private:
    // A message of the tree control, sent by the view itself.
    LRESULT TreeCall(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool GetNodeRect(HTREEITEM node, bool label, RECT* rect) const;
    // The kind's image: fixed, cached or its module's logo.
    int GetKindImage(const tagGameKindItem& kind);
    int LoadKindLogo(const tagGameKindItem& kind);
    HTREEITEM InsertNode(HTREEITEM parent, HTREEITEM after, const std::string& text, int image, CListItem* item,
                         bool childCallback);
    HTREEITEM InsertSorted(HTREEITEM parent, WORD sortId, const std::string& text, int image, CListItem* item,
                           bool childCallback);
    // The item's node made, or written from its record, at once.
    bool MakeNode(CListItem* item, bool insertFirst);
    bool WriteNode(CListItem* item);
    // A merged room's change: true when it waits for the burst's end (whose
    // timer is then set).
    bool JoinBurst();
    void SetNodeText(HTREEITEM node, const std::string& text);
    void SetNodeImage(HTREEITEM node, int image);
    void PrepareKindText(CListKind* kind);
    // The items below the node lose their nodes; their children orders go.
    void ForgetSubtree(HTREEITEM node);
    void InvalidateNode(HTREEITEM node);
    void DrawRow(HDC dc, HTREEITEM node);
    bool RaiseNodeEvent(HTREEITEM node, bool (ITreeCtrlSink::*event)(CListItem*, HTREEITEM, CSkinTreeCtrl*));
    void OnMouseMove(POINT point);
    void OnLButtonDown(POINT point);
    void OnLButtonDblClk(POINT point);

    bool m_bShowOnline = false;
    bool m_bMouseTracking = false;
    int m_nEnterWidth = 0;
    int m_nEnterHeight = 0;
    CFont m_FontHall, m_FontKind, m_FontItem;
    CSkinImage m_ImageEnter;
    CSkinImage m_ImageExpand;
    CImageList m_ImageList;
    HTREEITEM m_hHallItem = nullptr;
    HTREEITEM m_hHoverItem = nullptr;
    CArrayTemplate<ImgReource> m_LogoImages;
    ITreeCtrlSink* m_pITreeCtrlSink = nullptr;
    CServerListManager* m_pServerListManager = nullptr;
    CSiblingOrder m_SiblingOrder;
    // The double click raised already; the tree's own notification of it is
    // not raised again.
    bool m_bDoubleClickRaised = false;
    CDeferredNodes m_Deferred;
    bool m_bInBurst = false;
};
