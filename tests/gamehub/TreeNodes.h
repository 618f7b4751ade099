#pragma once
// Reading a tree control of this process by its messages, as the tests of
// the game tree and of the plaza do.

#include <windows.h>
#include <commctrl.h>

#include <string>

inline HTREEITEM TreeNext(HWND tree, HTREEITEM node, UINT how)
{
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, how, LPARAM(node)));
}

inline std::string TreeNodeText(HWND tree, HTREEITEM node)
{
    char text[260] = {};
    TVITEMA item{};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = node;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(tree, TVM_GETITEMA, 0, LPARAM(&item));
    return text;
}
