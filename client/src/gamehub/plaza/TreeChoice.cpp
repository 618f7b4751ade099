/*
 * Turns the game tree's items into plain decisions that the plaza then carries out. A left click
 * becomes a tagTreeChoice: an action, a portal page and whether the browser is enabled. A right
 * click becomes a list of menu entries. The rules command gets its page, and a double click or
 * quick join gets its room. Each function only reads the item it is given and returns a value, so
 * the caller does all the navigating, starting and menu building.
 */
#include "TreeChoice.h"

#include "BoundedText.h"
#include "ListKind.h"
#include "ListServer.h"
#include "PortalAddress.h"

#include <cstdio>

namespace {

// Formats one long into a 128-byte buffer; snprintf cuts longer output short, so the returned
// string is always terminated and never overruns.
std::string Printf(const char* format, long value)
{
    char text[128];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// The mobile kind is tested before the web-game flag, so it always starts or downloads the program
// with the browser disabled, even when it carries that flag.
tagTreeChoice KindChoice(const CListKind& kind, bool mobileInstalled)
{
    const tagGameKindItem* record = kind.GetItemRecord();
    tagTreeChoice choice;
    choice.bEnableBrowser = true;
    if (record->wKindID == KIND_ID_MOBILE) {
        choice.nAction = mobileInstalled ? enTreeAction::StartMobile : enTreeAction::DownloadMobile;
        choice.bEnableBrowser = false;
    } else if ((record->wKindFlags & KIND_FLAG_WEB_GAME) != 0) {
        choice.nAction = enTreeAction::NavigateSignedOn;
        choice.strPage = kPortalAddress;
        // A web-game kind with any other id is sent to the bare portal address.
        if (record->wKindID == 1001) choice.strPage += "/passport/safe/My_material.aspx";
        if (record->wKindID == 1002) choice.strPage += "/huodong/balloon/index.aspx";
    } else {
        choice.nAction = enTreeAction::Navigate;
        // For example, kind id 7 gives kPortalAddress followed by
        // "/plazastart/help.aspx?gameid=7".
        choice.strPage = kPortalAddress + Printf("/plazastart/help.aspx?gameid=%ld", long(record->wKindID));
    }
    return choice;
}

}  // namespace

tagTreeChoice TreeLeftClickChoice(const CListItem* item, bool mobileInstalled)
{
    tagTreeChoice choice;
    // A node without an item gets the default choice: action None, no page and the browser
    // disabled.
    if (item == nullptr) return choice;
    switch (item->GetItemGenre()) {
    case ItemGenre_Inside:
        choice.nAction = enTreeAction::Navigate;
        choice.strPage = std::string(kPortalAddress) + "/PlazaStart/PlazaStart.aspx";
        break;
    case ItemGenre_Kind: return KindChoice(static_cast<const CListKind&>(*item), mobileInstalled);
    // Rooms and every other genre also fall back to None.
    default: break;
    }
    return choice;
}

std::vector<tagTreeMenuItem> TreeMenuItems(const CListItem* item, bool expanded)
{
    std::vector<tagTreeMenuItem> menu;
    if (item == nullptr) return menu;
    if (item->GetItemGenre() == ItemGenre_Kind) {
        auto* kind = static_cast<const CListKind*>(item);
        // A kind without the show-online flag gets no menu at all.
        if ((kind->GetItemRecord()->wKindFlags & KIND_FLAG_SHOW_ONLINE) == 0) return menu;
        menu.push_back({IDM_TREE_RULES, "游戏规则"});
        // The command is the same either way; only its label follows the expanded state.
        menu.push_back({IDM_TREE_EXPAND, expanded ? "收缩列表" : "展开列表"});
    } else if (item->GetItemGenre() == ItemGenre_Server) {
        const CListKind* kind = static_cast<const CListServer*>(item)->GetKindItem();
        // A room whose kind is not found gets empty brackets in its label.
        std::string name(kind != nullptr ? FieldText(kind->GetItemRecord()->szKindName) : std::string_view());
        char text[64];
        FormatGbk(text, sizeof(text), "下载［%s］", name.c_str());
        menu.push_back({IDM_TREE_DOWNLOAD, text});
    }
    return menu;
}

std::string GameRulePage(WORD kindId)
{
    return kPortalAddress + Printf("/gamerule.aspx?kindid=%ld", long(kindId));
}

CListServer* FindFirstServerItem(CListItem* item)
{
    while (item != nullptr && item->GetItemGenre() != ItemGenre_Server) item = item->GetChildItem(0);
    return static_cast<CListServer*>(item);
}
