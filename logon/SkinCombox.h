#pragma once
// The login window's combo box (class "tr_combox"): an inner edit, a picture
// drop button and a pop-up list of its items. Choosing, typing a known text
// and the arrow keys select an item; the parent hears of every change of the
// selection as WM_COMMAND with the box's id and notification code 1.

#include "ComboItems.h"
#include "Font.h"
#include "InnerEdit.h"
#include "InnerList.h"
#include "SkinImage.h"

#include <string>

inline constexpr const char* kSkinComboxClass = "tr_combox";
inline constexpr const char* kAccountPlaceholder = "请输入账号";

constexpr UINT CBN_SELECTION = 1;  // the notification code of a selection change

struct tagComboStyle {
    int width, height;
    bool readOnly;     // no typing; the list is a plain choice
    bool uniqueItems;  // one item per text, ignoring case
    int left, top, right, bottom;  // inner margins
    COLORREF background, border, text;
    char dropPicture[260];    // four states side by side
    char deletePicture[260];  // the list's delete button, four states
};

class CSkinCombox : public CWnd {
public:

    CSkinCombox();
    ~CSkinCombox() override;

    // Creates the box at (x, y) of parent with the style's size.
    bool CreateBox(HWND parent, int x, int y, UINT id, const tagComboStyle& style);
    void SetInsertFirst(bool first) { m_Items.SetInsertFirst(first); }

    // 0, or -1 for an empty text.
    int AddItem(const char* text, const char* second, WORD flags) { return m_Items.AddItem(text, second, flags); }
    bool IsNewItem(const char* text) const { return m_Items.IsNewItem(text); }
    CComboItems& Items() { return m_Items; }
    const CComboItems& Items() const { return m_Items; }
    int GetCount() const { return m_Items.GetCount(); }

    // Out of range: no selection and an empty text. Either way the parent
    // hears of it.
    int SetCurSel(int index);
    int GetCurSel() const { return m_nCurSel; }
    void SetEditFocus();
    // The text as the program sets it: the selection follows, but it is no
    // edit of the user's.
    void SetText(const char* text);
    std::string GetText() const { return m_Edit.GetWindowText(); }
    bool IsPlaceholder() const { return m_Edit.m_bPlaceholder; }
    // Drops the placeholder (an empty text).
    void RemovePlaceholder();
    CInnerEdit& Edit() { return m_Edit; }

    bool IsListOpen() const { return m_List.IsWindow(); }
    CInnerList& List() { return m_List; }
    int GetButtonState() const { return m_nButtonState; }
    // Enter while the list is open takes the highlighted row; true when the
    // key was used.
    bool OnEnterKey();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }

private:
    void DropDown();
    void CloseList();
    RECT DropButtonRect() const;
    void SetButtonState(int state);
    // Hover when the screen point is over the drop button, else normal.
    void FollowPointer(POINT screen);
    void OnMouseMove(POINT point);
    void OnButtonDown();
    void OnEditChange();
    void OnEditSetFocus();
    void OnEditKillFocus();
    void OnArrowKey(WPARAM key);
    void OnListChosen(int row, POINT screen);
    void OnListDelete(int row);
    void ShowPlaceholder();
    void SetEditText(const char* text);
    void NotifyParent(UINT msg, WPARAM wParam, LPARAM lParam);

    CSkinImage m_DropImage;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    CFont m_EditFont;       // 14 pixels
    CFont m_ListFont;       // 14 pixels
    CFont m_ListLargeFont;  // 18 pixels, the highlighted row
    tagComboStyle m_Style{};
    bool m_bTracking = false;
    int m_nButtonState = 0;  // 0 normal, 1 hover, 2 pressed
    CInnerEdit m_Edit;
    char m_szText[260] = "";
    CInnerList m_List;
    int m_nCurSel = -1;
    CComboItems m_Items;
    bool m_bSelecting = false;    // the text follows a selection made here
    bool m_bProgramText = false;  // the text is the program's, not typed
};
