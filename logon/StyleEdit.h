#pragma once
// The one-line box of class "tr_Expbox": a bordered box around an inner edit.
// The login window's password box masks what is typed and shows a grey
// placeholder while empty; the installer's folder box is plain text (its
// settings: InstallerSettings), and a click or the focus selects all of it.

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

// What the login window's and the installer's boxes do differently.
struct tagStyleEditSettings {
    bool password;            // masks the text with '*'
    const char* placeholder;  // shown grey while empty and unfocused; null for none
    int fontHeight;           // the text's font, face "宋体", GB2312
    int fontWeight;
    bool selectAllOnFocus;    // a click or the focus selects the whole text
};

// The login window's password box.
inline constexpr tagStyleEditSettings kPasswordBoxSettings{true, kPasswordPlaceholder, 12, FW_NORMAL, false};
// The installer's folder box: plain text, 14 pixels, weight 300.
inline constexpr tagStyleEditSettings kInstallerBoxSettings{false, nullptr, 14, 300, true};
// The installer's colours and margins.
inline constexpr tagEditStyle kInstallerBoxStyle{3, 5, 3, 4, RGB(255, 255, 255), RGB(2, 123, 153), RGB(20, 20, 20)};

class CStyleEdit : public CWnd {
public:
    CStyleEdit();

    // Creates the box in rect of parent with the given id.
    bool CreateBox(HWND parent, const RECT& rect, UINT id, const tagEditStyle& style,
                   const tagStyleEditSettings& settings = kPasswordBoxSettings);
    // A text: masked, 12 pixels. Null: the grey placeholder, unmasked, 14 pixels.
    void SetPasswordText(const char* text);
    void SetEditFocus();
    std::string GetText() const { return m_Edit.GetWindowText(); }
    // At most 260 bytes of the text.
    std::string GetEditText() const { return GetText().substr(0, 260); }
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
    tagStyleEditSettings m_Settings = kPasswordBoxSettings;
    CInnerEdit m_Edit;
    bool m_bSettingText = false;  // a text set by the program is no edit
};
