#pragma once
// What the skinned tool bar knows without its window: the buttons in
// insertion order with the rules for adding and removing them, their places
// for both arrangements, the hit test, the hot button and the running press,
// and each button's drawing state. The window (SkinToolBar.h) paints and
// routes the mouse through it.

#include "ToolItem.h"

#include <functional>
#include <memory>
#include <vector>

constexpr int TOOL_ALIGN_LEFT = 0;
constexpr int TOOL_ALIGN_RIGHT = 1;

class CToolBarModel {
public:
    using PictureMaker = std::function<std::unique_ptr<IToolItemPicture>()>;
    explicit CToolBarModel(PictureMaker makePicture);
    ~CToolBarModel();
    CToolBarModel(const CToolBarModel&) = delete;
    CToolBarModel& operator=(const CToolBarModel&) = delete;

    // Appends a button and returns its index, or -1 when refused: a
    // separator (style bit 0) must have id 0 and no picture; any other
    // button needs a non-zero id, a picture and at least one frame; an id
    // already present is refused. A picture that does not load leaves the
    // button with an empty rectangle. A button with a tool tip gets the next
    // tool number; numbers are never given twice.
    int AddItem(int id, int frameCount, const char* imagePath, const char* toolTip, int style);
    // Removes the button with the id; its tool number (0 when it had no tip)
    // in *toolNumber. False when no button has the id.
    bool RemoveItem(int id, int* toolNumber = nullptr);
    void RemoveAllItems();

    int GetItemCount() const { return int(m_Items.size()); }
    CToolItem* GetItem(int index) const;
    int FindItemIndex(int id) const;

    // Sets or clears a style bit of the button with the id; its index in
    // *index. False when no button has the id.
    bool SetItemStyleBit(int id, int bit, bool set, int* index);

    void SetItemSpace(int space) { m_nItemSpace = space; }
    int GetItemSpace() const { return m_nItemSpace; }
    void SetMargins(int left, int top, int right, int bottom) { m_rcMargins = {left, top, right, bottom}; }
    const RECT& GetMargins() const { return m_rcMargins; }
    void SetAlignMode(int mode) { m_nAlignMode = mode; }
    int GetAlignMode() const { return m_nAlignMode; }

    // Places the buttons for a client area of cx × cy: from the left margin
    // rightwards, or (align mode 1) from the right margin leftwards, each a
    // frame's width plus the spacing from the previous one (a separator is
    // 0 wide but still adds the spacing). False, nothing moved, for a size
    // of 0 or less.
    bool Layout(int cx, int cy);
    // The first button that is neither a separator nor hidden and holds the
    // point, or -1.
    int HitTest(POINT point) const;
    // Hidden before disabled (a hidden button draws nothing), then pressed,
    // hot, normal.
    int GetItemState(int index) const;

    int GetHotIndex() const { return m_nHotIndex; }
    bool IsPressed() const { return m_bPressed; }
    // Each of these puts into *repaint the indexes whose drawing changed.
    // The pointer moved: unless a press runs, the button under it becomes
    // hot.
    void MouseMove(POINT point, std::vector<int>* repaint);
    // The pointer left the bar: no button is hot. A running press keeps its
    // button.
    void MouseLeave(std::vector<int>* repaint);
    // A press on a button while none runs: it becomes hot and pressed. True
    // when a press began (the bar then holds the mouse).
    bool BeginPress(POINT point, std::vector<int>* repaint);
    // The release of a running press: the id of the command to send when it
    // happened over the pressed button, else 0.
    int EndPress(POINT point, std::vector<int>* repaint);
    // The press ends without a command (the bar lost the mouse); nothing is
    // hot afterwards.
    void CancelPress(std::vector<int>* repaint);

private:
    struct ReleaseItem {
        void operator()(CToolItem* item) const { item->Release(); }
    };
    using ItemPointer = std::unique_ptr<CToolItem, ReleaseItem>;

    void SetHot(int index, std::vector<int>* repaint);

    PictureMaker m_MakePicture;
    std::vector<ItemPointer> m_Items;
    RECT m_rcMargins{0, 0, 0, 0};
    int m_nItemSpace = 15;
    int m_nAlignMode = TOOL_ALIGN_LEFT;
    int m_nHotIndex = -1;
    bool m_bPressed = false;
    int m_nLastToolNumber = 0;
};
