/*
 * Keeps an ordered list of owned tool items, lays them out in one row and tracks mouse interaction
 * through a single hot index plus a pressed flag. Positions in m_Items are the indices every
 * method takes and returns, so removals shift the hot index along with the buttons after it. The
 * mouse methods append the indices that need repainting to the caller's vector. A press is
 * confirmed by EndPress, which returns the button's ID only when the release lands on the same
 * button.
 */
#include "ToolBarModel.h"

CToolBarModel::CToolBarModel(PictureMaker makePicture) : m_MakePicture(std::move(makePicture)) {}

CToolBarModel::~CToolBarModel() = default;

int CToolBarModel::AddItem(int id, int frameCount, const char* imagePath, const char* toolTip, int style)
{
    // Separators must have ID 0 and no image; every other button needs a nonzero ID, an image and
    // at least one frame, and no two items may share an ID.
    bool hasPicture = imagePath != nullptr && imagePath[0] != '\0';
    if (style & TOOL_STYLE_SEPARATOR) {
        if (id != 0 || hasPicture) return -1;
    } else if (id == 0 || !hasPicture || frameCount < 1) {
        return -1;
    }
    if (FindItemIndex(id) >= 0) return -1;

    // Every item gets its own picture object from the factory, separators included, even though
    // only items with an image load one.
    ItemPointer item(new CToolItem(id, style, toolTip, m_MakePicture()));
    if (hasPicture) item->LoadItemImage(imagePath, frameCount);
    // Only items with a tooltip get a number, from a counter that only rises, so a number freed by
    // RemoveItem or RemoveAllItems is not handed out again.
    if (item->HasToolTip()) item->SetToolNumber(++m_nLastToolNumber);
    m_Items.push_back(std::move(item));
    // The new item is always last, so its index is the size minus one, e.g. 3 after the fourth
    // AddItem.
    return int(m_Items.size()) - 1;
}

bool CToolBarModel::RemoveItem(int id, int* toolNumber)
{
    int index = FindItemIndex(id);
    // The out value is zeroed first so that a miss still reports 0.
    if (toolNumber != nullptr) *toolNumber = 0;
    if (index < 0) return false;
    if (toolNumber != nullptr) *toolNumber = m_Items[size_t(index)]->GetToolNumber();
    m_Items.erase(m_Items.begin() + index);
    // The hot index follows its button, or goes with it.
    if (m_nHotIndex == index) m_nHotIndex = -1, m_bPressed = false;
    else if (m_nHotIndex > index) --m_nHotIndex;
    return true;
}

void CToolBarModel::RemoveAllItems()
{
    // No index survives the clear, so the hover and press state go with the items.
    m_Items.clear();
    m_nHotIndex = -1;
    m_bPressed = false;
}

CToolItem* CToolBarModel::GetItem(int index) const
{
    // Out-of-range indices give nullptr, which GetItemState turns into the normal state.
    if (index < 0 || index >= GetItemCount()) return nullptr;
    return m_Items[size_t(index)].get();
}

int CToolBarModel::FindItemIndex(int id) const
{
    // A linear scan that returns the first match; AddItem's duplicate check keeps that match the
    // only one.
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_Items[size_t(i)]->GetItemID() == id) return i;
    return -1;
}

bool CToolBarModel::SetItemStyleBit(int id, int bit, bool set, int* index)
{
    *index = FindItemIndex(id);
    if (*index < 0) return false;
    CToolItem* item = m_Items[size_t(*index)].get();
    // E.g. style 0b0101 with bit 0b0100 cleared gives 0b0001; set again, it gives 0b0101.
    item->SetItemStyle(set ? item->GetItemStyle() | bit : item->GetItemStyle() & ~bit);
    return true;
}

// Hidden items and separators still take their width and spacing, and every item sits at the top
// margin; cy is only checked to be positive. Right alignment puts the first item against the right
// margin and each later one to its left: with cx 200, right margin 4, widths 20 and spacing 2, x
// is 176 and then 154.
bool CToolBarModel::Layout(int cx, int cy)
{
    if (cx <= 0 || cy <= 0) return false;
    int offset = 0;
    for (const ItemPointer& item : m_Items) {
        int width = item->GetItemSize().cx;
        if (m_nAlignMode == TOOL_ALIGN_RIGHT)
            item->SetItemPos(cx - offset - m_rcMargins.right - width, m_rcMargins.top);
        else
            item->SetItemPos(m_rcMargins.left + offset, m_rcMargins.top);
        offset += width + m_nItemSpace;
    }
    return true;
}

int CToolBarModel::HitTest(POINT point) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        const CToolItem& item = *m_Items[size_t(i)];
        // Separators and hidden items cannot be hit; overlapping rectangles resolve to the
        // earliest item.
        if (item.GetItemStyle() & (TOOL_STYLE_SEPARATOR | TOOL_STYLE_HIDDEN)) continue;
        if (RectContains(item.GetItemRect(), point)) return i;
    }
    return -1;
}

int CToolBarModel::GetItemState(int index) const
{
    const CToolItem* item = GetItem(index);
    if (item == nullptr) return TOOL_STATE_NORMAL;
    // A hidden button that is also disabled stays hidden.
    if (item->GetItemStyle() & TOOL_STYLE_HIDDEN) return TOOL_STATE_HIDDEN;
    if (item->GetItemStyle() & TOOL_STYLE_DISABLED) return TOOL_STATE_DISABLED;
    // The hot button shows as pressed only while a press is held on it.
    if (index == m_nHotIndex) return m_bPressed ? TOOL_STATE_PRESSED : TOOL_STATE_HOVER;
    return TOOL_STATE_NORMAL;
}

void CToolBarModel::SetHot(int index, std::vector<int>* repaint)
{
    // No change means nothing to repaint; otherwise both the old and the new hot button are
    // queued.
    if (index == m_nHotIndex) return;
    if (m_nHotIndex >= 0) repaint->push_back(m_nHotIndex);
    m_nHotIndex = index;
    if (index >= 0) repaint->push_back(index);
}

void CToolBarModel::MouseMove(POINT point, std::vector<int>* repaint)
{
    // While pressed, the hot button stays the pressed one even when the pointer leaves it, and
    // EndPress decides the outcome.
    if (!m_bPressed) SetHot(HitTest(point), repaint);
}

void CToolBarModel::MouseLeave(std::vector<int>* repaint)
{
    if (!m_bPressed) SetHot(-1, repaint);
}

bool CToolBarModel::BeginPress(POINT point, std::vector<int>* repaint)
{
    int index = HitTest(point);
    // A press while another is held, or on no button, is refused.
    if (m_bPressed || index < 0) return false;
    SetHot(index, repaint);
    m_bPressed = true;
    // Queued again because SetHot returns early when the pressed button was already hot, which
    // would leave its pressed look unpainted.
    repaint->push_back(index);
    return true;
}

int CToolBarModel::EndPress(POINT point, std::vector<int>* repaint)
{
    if (!m_bPressed) return 0;
    m_bPressed = false;
    if (m_nHotIndex < 0) return 0;
    repaint->push_back(m_nHotIndex);
    // Moving off before release gives 0. A button can never have ID 0, so 0 always means no
    // command.
    return HitTest(point) == m_nHotIndex ? m_Items[size_t(m_nHotIndex)]->GetItemID() : 0;
}

void CToolBarModel::CancelPress(std::vector<int>* repaint)
{
    // Drops both the press and the hover, queuing the former hot button for repaint.
    m_bPressed = false;
    SetHot(-1, repaint);
}
