#pragma once
// The password box (class "tr_Expbox"): a bordered box around an inner edit
// that masks what is typed and shows a grey placeholder while empty.

#include "Font.h"
#include "InnerEdit.h"

#include <string>

inline constexpr const char* kStyleEditClass = "tr_Expbox";
inline constexpr const char* kPasswordPlaceholder = "请输入密码";

struct tagEditStyle {
    int left, top, right, bottom;  // inner margins
    COLORREF background, border, text;
};
static_assert(sizeof(tagEditStyle) == 28);

class CStyleEdit : public CWnd {
public:
    CStyleEdit();

    // Creates the box in rect of parent with the given id.
    bool CreateBox(HWND parent, const RECT& rect, UINT id, const tagEditStyle& style);
    // A text: masked, 12 pixels. Null: the grey placeholder, unmasked, 14 pixels.
    void SetPasswordText(const char* text);
    void SetEditFocus();
    std::string GetText() const { return m_Edit.GetWindowText(); }
    bool IsPlaceholder() const { return m_Edit.m_bPlaceholder; }
    CInnerEdit& Edit() { return m_Edit; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }

private:
    CFont m_SmallFont;  // 12 pixels
    CFont m_LargeFont;  // 14 pixels
    tagEditStyle m_Style{};
    CInnerEdit m_Edit;
    bool m_bSettingText = false;  // a text set by the program is no edit
};
