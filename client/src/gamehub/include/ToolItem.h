#pragma once
// One button of the skinned tool bar: its command id, style bits, the
// owner's item data, its place in the bar, its texts and a strip of state
// frames (normal, hover, pressed, disabled) cut from its picture.

#include "IToolItemPicture.h"

#include <memory>
#include <string>

// Style bits.
constexpr int TOOL_STYLE_SEPARATOR = 0x01;
constexpr int TOOL_STYLE_BACKGROUND = 0x08;  // the bar's background is drawn under the button first
constexpr int TOOL_STYLE_DISABLED = 0x20;
constexpr int TOOL_STYLE_HIDDEN = 0x40;

// Drawing states; a state is also the frame it draws.
constexpr int TOOL_STATE_NORMAL = 0;
constexpr int TOOL_STATE_HOVER = 1;
constexpr int TOOL_STATE_PRESSED = 2;
constexpr int TOOL_STATE_DISABLED = 3;
constexpr int TOOL_STATE_HIDDEN = 4;  // drawn not at all

class CToolItem {
public:
    CToolItem(int id, int style, const char* toolTip, std::unique_ptr<IToolItemPicture> picture);
    virtual ~CToolItem();
    CToolItem(const CToolItem&) = delete;
    CToolItem& operator=(const CToolItem&) = delete;

    // Loads the strip cut into frameCount frames (at least one); the
    // rectangle takes one frame's size, or stays empty when the picture
    // does not load.
    virtual bool LoadItemImage(const char* path, int frameCount);
    // One frame: the strip's width / frame count, the strip's height.
    virtual SIZE GetItemSize() const;
    virtual void Release();
    // Draws the frame of the state into the rectangle; a state past the
    // strip's frames (the hidden state among them) draws nothing.
    virtual void DrawItem(HDC dc, int state);
    // Moves the rectangle, keeping its size.
    virtual void SetItemPos(int x, int y);

    int GetItemID() const { return m_nID; }
    int GetItemStyle() const { return m_nStyle; }
    void SetItemStyle(int style) { m_nStyle = style; }
    int GetItemData() const { return m_nItemData; }
    void SetItemData(int data) { m_nItemData = data; }
    const RECT& GetItemRect() const { return m_rcItem; }
    const std::string& GetItemText() const { return m_strText; }
    void SetItemText(const char* text) { m_strText = text != nullptr ? text : ""; }
    const std::string& GetToolTip() const { return m_strToolTip; }
    bool HasToolTip() const { return !m_strToolTip.empty(); }
    int GetFrameCount() const { return m_nFrameCount; }

    // The number under which the button's tip is registered with the bar's
    // tool-tip control (0 for none): given once, kept for the button's life.
    int GetToolNumber() const { return m_nToolNumber; }
    void SetToolNumber(int number) { m_nToolNumber = number; }

private:
    int m_nID;
    int m_nStyle;
    int m_nItemData = 0;
    RECT m_rcItem{0, 0, 0, 0};
    std::string m_strText;
    std::string m_strToolTip;
    int m_nFrameCount = 4;
    std::unique_ptr<IToolItemPicture> m_pPicture;
    int m_nToolNumber = 0;
};
