#pragma once
// What the chat settings tests under Wine share: the skin started with the
// built pictures, chat element containers from a library's factory, and the
// report list read and clicked as the dialogs' user would.
#include "DialogScript.h"
#include "FramekitInterface.h"
#include "ModuleFolders.h"
#include "SkinAttribute.h"
#include "SkinUi.h"
#include "TempldateHelper.h"

#include <commctrl.h>
#include <richedit.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

class ChatSettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        ASSERT_EQ(InitSkinUi(SKINUI_LEVEL), 1);
        CSkinAttribute::SetResourceDirectory((ProgramFolder() + "\\..\\dist\\res").c_str());
        CDialogScript::SetTimeoutReport([](size_t step) { ADD_FAILURE() << "script step " << step << " still waiting"; });
    }
    static void TearDownTestSuite() { UninitSkinUi(); }
};

struct CContainer : CTempldateHelper<IChatElementContainer> {
    explicit CContainer(std::initializer_list<tagChatElement> elements, const char* library = "framekit.dll")
        : CTempldateHelper<IChatElementContainer>(IChatElementContainer::kId, INTERFACE_VERSION, library,
                                                   "CreateChatElementContainer")
    {
        EXPECT_TRUE(CreateInstance()) << GetErrorDescribe();
        for (const tagChatElement& element : elements) EXPECT_TRUE(GetInterface()->AddElement(&element));
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < GetInterface()->GetElementCount(); ++i)
            names.push_back(GetInterface()->GetElementAt(i)->strName);
        return names;
    }
};

// A chat view's text as the rich edit gives it in the GBK code page.
inline std::string ViewText(HWND view)
{
    std::vector<char> text(65536);
    GETTEXTEX request{DWORD(text.size()), GT_DEFAULT, 936, "?", nullptr};
    SendMessageA(view, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

namespace list {

inline int Count(HWND list) { return int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

inline std::string Text(HWND list, int row, int column = 0)
{
    std::vector<char> text(8192, '\0');
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = int(text.size());
    SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(row), LPARAM(&item));
    return text.data();
}

inline std::vector<std::string> Names(HWND list)
{
    std::vector<std::string> names;
    for (int row = 0; row < Count(list); ++row) names.push_back(Text(list, row));
    return names;
}

inline int Image(HWND list, int row)
{
    LVITEMA item{};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    SendMessageA(list, LVM_GETITEMA, 0, LPARAM(&item));
    return item.iImage;
}

inline int Selected(HWND list) { return int(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); }

inline void Select(HWND list, int row)
{
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&item));
}

// What a click on a row does: the row is selected, then the parent hears
// NM_CLICK (NM_DBLCLK for a double click) with the row.
inline void Click(HWND dialog, int id, int row, UINT code = NM_CLICK)
{
    HWND list = GetDlgItem(dialog, id);
    Select(list, row);
    NMITEMACTIVATE click{};
    click.hdr = {list, UINT_PTR(id), code};
    click.iItem = row;
    SendMessageA(dialog, WM_NOTIFY, WPARAM(id), LPARAM(&click));
}

// A click on a column's header, as the list reports it to its parent.
inline void ClickHeader(HWND dialog, int id, int column)
{
    NMLISTVIEW click{};
    click.hdr = {GetDlgItem(dialog, id), UINT_PTR(id), UINT(LVN_COLUMNCLICK)};
    click.iItem = -1;
    click.iSubItem = column;
    SendMessageA(dialog, WM_NOTIFY, WPARAM(id), LPARAM(&click));
}

}  // namespace list
