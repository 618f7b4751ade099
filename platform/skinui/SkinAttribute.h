#pragma once
// Where the skin's pictures live, the skin's default font and scroll-bar
// picture, and the loading of a skin record, shared by every module that
// draws skinned windows.

#include "Font.h"
#include "SkinImage.h"
#include "SkinUiApi.h"

#include <string>

struct IUnknownEx;

class SKINUI_API CSkinAttribute {
public:
    // The picture folder, stored without a trailing backslash.
    static void SetResourceDirectory(const char* folder);
    static const char* GetResourceDirectory();
    // The folder joined with a relative name such as "\logon\ground.png".
    static std::string ResourcePath(const char* relative);

    // Loads the skin that the record names (SkinRecord.h) over the built-in
    // one: the default font, the scroll-bar picture, the menu's hot entry and
    // the splitter's button. `record` is the application's CSkinRecordFile
    // (any object serving ISkinRecord). All or nothing: a record that is
    // missing or damaged, or names a picture that does not load or does not
    // fit its layout, changes nothing and answers false, so the skin in force
    // (at start the built-in one) stays. With `repaint` the skinned windows
    // already open repaint with the new skin. The pictures follow the tint.
    static bool LoadSkinAttribute(IUnknownEx* record, bool repaint);

    // 12-pixel "宋体" from InitSkinUi, or the record's font. A font that a
    // load replaces lives on until UninitSkinUi, so windows that took its
    // handle keep a valid one.
    static CFont m_DefaultFont;
    // The skinned scroll bars' picture (the record's layout); empty in the
    // built-in skin, where windows keep the system's scroll bars.
    static CSkinImage m_DefaultScroll;
};
