/*
 * Keeps the picture folder and loads a skin record into the shared skin state. LoadSkinAttribute
 * reads the record through ISkinRecord and builds every picture and the font in a tagLoadedSkin.
 * Only when all of them pass does it swap them into CSkinAttribute's static font and scroll
 * picture, the menu's entry pictures and the splitter's button picture. Each picture taken into
 * use is handed to AttachSkinImage with the key colour. A replaced font handle waits in a list
 * until FreeLoadedSkin deletes it, together with the pictures in use.
 */
#include "SkinAttribute.h"
#include "SkinMenu.h"
#include "SkinRecordFile.h"
#include "SkinSplitter.h"
#include "SkinState.h"
#include "SkinUi.h"

#include <memory>
#include <vector>

namespace {

// The key colour that every picture taken into use is attached with.
constexpr COLORREF kKey = RGB(255, 0, 255);

std::string g_resourceDirectory;
// Font handles replaced by a later load; kept alive until FreeLoadedSkin.
std::vector<HFONT> g_retiredFonts;

// A picture of the record, loaded from below the resource folder; an empty
// name leaves it empty (and is no failure).
bool LoadPicture(const std::string& name, CSkinImage& picture)
{
    return name.empty() || picture.LoadFromFile(CSkinAttribute::ResourcePath(name.c_str()).c_str());
}

// The loaded skin before it is taken into use.
struct tagLoadedSkin {
    CFont font;
    CSkinImage scroll, menuLeft, menuMiddle, menuRight, splitter;

    bool Load(const CSkinRecord& record)
    {
        // The first picture that fails stops the load before the font is made, so a failure leaves
        // nothing to undo.
        if (!LoadPicture(record.m_ScrollPicture, scroll) || !LoadPicture(record.m_MenuItemLeft, menuLeft) ||
            !LoadPicture(record.m_MenuItemMiddle, menuMiddle) || !LoadPicture(record.m_MenuItemRight, menuRight) ||
            !LoadPicture(record.m_SplitterButton, splitter))
            return false;
        if (scroll.GetWidth() < CSkinRecord::kMinScrollWidth || scroll.GetHeight() < CSkinRecord::kMinScrollHeight)
            return false;
        // An absent splitter picture passes; a present one must be divisible by 4 in width, e.g.
        // 80 passes and 82 fails.
        if (!splitter.IsNull() && splitter.GetWidth() % 4 != 0) return false;
        return font.CreateFont(record.m_FontHeight, record.m_FontFace.c_str(), record.m_FontWeight);
    }
};

void TakePicture(CSkinImage& loaded, CSkinImage& inUse)
{
    // After the swap the previous picture sits in the tagLoadedSkin and goes with it when the load
    // returns.
    loaded.Swap(inUse);
    if (!inUse.IsNull()) AttachSkinImage(&inUse, kKey, 0);
}

}  // namespace

CFont CSkinAttribute::m_DefaultFont;
CSkinImage CSkinAttribute::m_DefaultScroll;

void CSkinAttribute::SetResourceDirectory(const char* folder)
{
    g_resourceDirectory = folder != nullptr ? folder : "";
    // Strips every trailing separator, so "C:\skin\\" and "C:\skin/" both become "C:\skin".
    while (!g_resourceDirectory.empty() && (g_resourceDirectory.back() == '\\' || g_resourceDirectory.back() == '/'))
        g_resourceDirectory.pop_back();
}

const char* CSkinAttribute::GetResourceDirectory()
{
    return g_resourceDirectory.c_str();
}

std::string CSkinAttribute::ResourcePath(const char* relative)
{
    std::string path = g_resourceDirectory;
    // A null or empty name yields the folder itself.
    if (relative == nullptr || *relative == '\0') return path;
    // Adds a separator only when the name lacks one: "logon\a.png" and "\logon\a.png" both give
    // "C:\skin\logon\a.png".
    if (*relative != '\\' && *relative != '/') path += '\\';
    return path + relative;
}

bool CSkinAttribute::LoadSkinAttribute(IUnknownEx* record, bool repaint)
{
    if (record == nullptr) return false;
    auto* reader = static_cast<ISkinRecord*>(record->QueryInterface(ISkinRecord::kId, INTERFACE_VERSION));
    CSkinRecord content;
    if (reader == nullptr || !reader->ReadRecord(&content)) return false;
    auto loaded = std::make_unique<tagLoadedSkin>();
    // Everything is built and checked before anything is swapped, so a false answer leaves the
    // skin in force untouched.
    if (!loaded->Load(content)) return false;

    // The old handle is not deleted here, because windows may still hold it.
    if (m_DefaultFont.m_hFont != nullptr) g_retiredFonts.push_back(m_DefaultFont.m_hFont);
    m_DefaultFont.m_hFont = loaded->font.m_hFont;
    loaded->font.m_hFont = nullptr;
    tagSkinMenuAttribute* menu = CSkinMenu::GetSkinAttribute();
    TakePicture(loaded->scroll, m_DefaultScroll);
    TakePicture(loaded->menuLeft, menu->m_ImageItemLeft);
    TakePicture(loaded->menuMiddle, menu->m_ImageItemMiddle);
    TakePicture(loaded->menuRight, menu->m_ImageItemRight);
    TakePicture(loaded->splitter, *CSkinSplitter::GetSkinButtonImage());
    if (repaint) RepaintSkinnedWindows();
    return true;
}

// Destroys the pictures in use and the retired fonts; the font currently in m_DefaultFont is not
// in that list.
void FreeLoadedSkin()
{
    CSkinAttribute::m_DefaultScroll.Destroy();
    tagSkinMenuAttribute* menu = CSkinMenu::GetSkinAttribute();
    menu->m_ImageItemLeft.Destroy();
    menu->m_ImageItemMiddle.Destroy();
    menu->m_ImageItemRight.Destroy();
    CSkinSplitter::GetSkinButtonImage()->Destroy();
    for (HFONT font : g_retiredFonts) DeleteObject(font);
    g_retiredFonts.clear();
}
