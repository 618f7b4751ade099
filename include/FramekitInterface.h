#pragma once
// The interfaces of framekit's chat components and user menu, which
// framekit.dll and element.dll serve under the same factory names, and the
// records they pass.
// Every interface is served at INTERFACE_VERSION (1.1.1.0).
//
// The container and its record are portable (the host's tests build them);
// the proxy and the picker need the Windows types and exist only there.

#include "IUnknownEx.h"

#include <cstddef>
#include <string>

// One category's display setting in a room's user list: whether players of
// the category are ranked specially and in which colours their rows are
// drawn. The per-account profile keeps six of them (friends, guests, league,
// flag, unfinished match, detested); the user display dialog edits them in
// place and the user list reads them.
struct tagListDisplay {
    DWORD dwShowFlag;    // non-zero: the category's ranking is on (profile key "Enable")
    DWORD dwEnableFlag;  // zero: the dialog offers the category's check box disabled
    DWORD crBackColor;   // COLORREF (profile key "BackColor")
    DWORD crTextColor;   // COLORREF (profile key "TextColor")
};
static_assert(sizeof(tagListDisplay) == 16);

// One chat command or chat prefix. The texts are GBK bytes kept whole,
// whatever their length (chat.xml holds user texts); the record crosses
// modules that share one C++ runtime.
struct tagChatElement {
    DWORD dwDefault = 0;       // non-zero: came with the default set
    std::string strName;       // the key, unique without regard to case
    std::string strToOther;    // a command's text to another player, a prefix's text
    std::string strToSelf;     // a command's text to oneself; empty for a prefix
};

// An ordered list of named chat elements, owned by the container.
struct IChatElementContainer : public IUnknownEx {
    static constexpr GUID kId{0xB17AB444, 0xF6F2, 0x42C8, {0x91, 0xD2, 0x53, 0x8A, 0x34, 0x43, 0xE7, 0x2C}};

    // Copies the record; false for null or a name already present (any case).
    virtual bool AddElement(const tagChatElement* element) = 0;
    // The container's own record (changeable in place) or null.
    virtual tagChatElement* GetElementAt(int index) = 0;
    virtual tagChatElement* FindElement(const char* name) = 0;
    virtual int GetElementCount() = 0;
    virtual bool RemoveElement(const char* name) = 0;
    virtual void RemoveAllElements() = 0;
};

// The second value of the default format and its face name are stored and
// read by nothing: callers lay the record out, so it keeps its 44 bytes.
struct tagChatFormat {
    DWORD crBracket;        // COLORREF of bracketed names
    DWORD dwFormatValue;
    DWORD crSystem;         // COLORREF of system lines
    char szFaceName[32];    // empty for the default
};
static_assert(sizeof(tagChatFormat) == 44);
static_assert(offsetof(tagChatFormat, szFaceName) == 12);

// One entry of the face table: the code a player types ("/:01" to "/:60").
struct tagExpressionItem {
    WORD wLength;
    char szCode[12];
    char szName[16];
};
static_assert(sizeof(tagExpressionItem) == 30);
static_assert(offsetof(tagExpressionItem, szCode) == 2);
static_assert(offsetof(tagExpressionItem, szName) == 14);

// The choice message of the emoticon picker (WindowMessages.h) carries the
// face index 0 to 59 in wParam and lParam.
constexpr int EXPRESSION_COUNT = 60;

// ---------------------------------------------------------------------------
// The user menu: the room's owner-drawn popup on another player. Its first
// level is a panel with the player's picture page, signs and member level.

class CWnd;
class CImageList;
struct tagRoomUserRecord;

// One sign of the room's "sign\item.ini" (also sent to the game client): the
// first 32-bit word, sign number | kind << 16, is its key.
#pragma pack(push, 1)
struct tagSignItem {
    WORD wSignID;       // 1, 2, 3 ... in file order; the picture number
    WORD wKind;         // 1 for signs
    char szName[32];    // NUL-terminated
    BYTE cbReserved;    // 0
};
#pragma pack(pop)
static_assert(sizeof(tagSignItem) == 37);
using tagSignInfo = tagSignItem;

// Entry flags, combinable.
constexpr DWORD USERMENU_DISABLED = 1;   // grey text, chooses nothing
constexpr DWORD USERMENU_SEPARATOR = 2;  // a 2-pixel line, cannot be chosen
constexpr DWORD USERMENU_CHECKED = 4;    // a check mark at the left
constexpr DWORD USERMENU_POPUP = 8;      // heads a sub-level (AppendPopup), chooses nothing
constexpr DWORD USERMENU_LINKTEXT = 16;  // the text names a sign; drawn and chosen as any entry

// One entry of the menu and the level of its children.
struct IUserMenuItem : public IUnknownEx {
    static constexpr GUID kId{0xF7BCE8F8, 0x6EA0, 0x429C, {0x88, 0x40, 0x4A, 0xE3, 0xD0, 0x13, 0x20, 0xB0}};

    // False (nothing added) when id is not 0 and a child has it already.
    virtual bool AppendItem(DWORD flags, UINT id, const char* text) = 0;                 // 3
    // A sub-level headed by the text; its id is the text's HashKey.
    virtual IUserMenuItem* AppendPopup(const char* text) = 0;                            // 4
    virtual bool RemoveItem(UINT id) = 0;                                                // 5
    virtual void RemoveAllItems() = 0;                                                   // 6
    // Closes this entry's level window and removes every child.
    virtual void CloseMenu() = 0;                                                        // 7
    virtual int GetItemCount() = 0;                                                      // 8
    // Shows the children at a screen point; commands go to the owner.
    virtual bool TrackPopupMenu(DWORD flags, int x, int y, CWnd* owner) = 0;             // 9
};

// The root of the menu with the panel's data. The record, image lists and
// sign records stay the caller's and must outlive the menu's showing.
struct IUserMenu : public IUnknownEx {
    static constexpr GUID kId{0x9D2CAE06, 0x1C8B, 0x47CB, {0xA8, 0xD3, 0x86, 0x30, 0xC4, 0x3A, 0x0D, 0xC0}};

    virtual IUserMenuItem* GetRootItem() = 0;                                            // 3
    // The picture page's address: "%d" the user id, the second "%d" the
    // picture size, "%%" a percent sign. At most 255 bytes are kept.
    virtual void SetShowUrl(const char* url) = 0;                                        // 4
    virtual void SetUserData(const tagRoomUserRecord* record) = 0;                       // 5
    virtual bool SetSignImageList(CImageList* images) = 0;                               // 6, index = sign number - 1
    virtual bool SetLevelImageList(CImageList* images) = 0;                              // 7, index = level - 1
    // A later record with the same key replaces the earlier one.
    virtual void AddSignItem(tagSignInfo* sign) = 0;                                     // 8
};

#ifdef _WIN32
#include <richedit.h>

class CSkinRichEdit;
class CWnd;

// Writes everything a room shows into a skinned chat view it does not own.
// Every writer answers false, changing nothing, without a view or a text.
struct IMessageProxy : public IUnknownEx {
    static constexpr GUID kId{0xE8BD2387, 0x9C2A, 0x4346, {0xB3, 0x2C, 0x17, 0xB7, 0xB3, 0x51, 0x9A, 0x2F}};

    virtual bool SetRichEditHwnd(CSkinRichEdit* view) = 0;                          // 3
    virtual bool SetDefaultFormat(const tagChatFormat* format) = 0;                 // 4
    virtual bool CleanScreen() = 0;                                                 // 5
    virtual bool IsAttached() = 0;                                                  // 6
    virtual bool LoadMessage(const char* path) = 0;                                 // 7
    virtual bool SaveMessage(const char* path) = 0;                                 // 8
    virtual CSkinRichEdit* GetRichEdit() = 0;                                       // 9
    virtual bool InsertImage(HBITMAP bitmap) = 0;                                   // 10
    virtual bool InsertTime(COLORREF colour) = 0;                                   // 11
    virtual bool InsertBracketText(const char* text) = 0;                           // 12
    virtual bool InsertSystemString(const char* text, int unused) = 0;              // 13
    virtual bool InsertFaceText(const char* text, COLORREF colour, DWORD unused, bool newline) = 0;  // 14
    virtual bool InsertString(const char* text, COLORREF colour, DWORD unused, bool newline) = 0;    // 15
    virtual bool InsertMarkupFormat(const char* markup, const CHARFORMAT2A* base) = 0;               // 16
    virtual bool InsertMarkup(const char* markup, const char* tail) = 0;                             // 17
    // The templates are user texts and the names come from the server, so
    // the destination's size travels with it: the result is cut on a GBK
    // character boundary and always terminated (a size of 0 writes nothing).
    virtual char* FormatGreeting(char* destination, size_t size, const char* pattern, const char* first,
                                 const char* second, BOOL link) = 0;                                 // 18
    virtual char* FormatCommandText(char* destination, size_t size, DWORD unused, const char* pattern,
                                    const char* textA, const char* textB, const char* textN, int number) = 0;  // 19
};

// Opens four of the chat settings dialogs modally, without a parent, for a
// host that holds only interfaces; each answers the dialog's result (1 OK,
// 2 cancel, -1 not opened). The containers and records are changed in place
// as the dialogs do.
struct IChatItemManager : public IUnknownEx {
    static constexpr GUID kId{0x583A1136, 0xFC41, 0x4BCE, {0xA3, 0x39, 0x6F, 0x92, 0x65, 0x7F, 0x0A, 0x29}};

    // `chosen` receives the chosen command's name, empty unless OK.
    virtual int ShowChatCommand(IChatElementContainer* commands, std::string& chosen) = 0;  // 3
    virtual int ShowChatPrefix(IChatElementContainer* prefixes) = 0;                       // 4
    virtual int ShowChatFont(CHARFORMAT2A* format) = 0;                                     // 5
    // Exactly the six category records in their order, and 6: fewer, or a
    // null record, open nothing and answer -1.
    virtual int ShowUserDisplay(tagListDisplay* const* records, int count) = 0;             // 6
};

// The emoticon picker: a popup over its owner from which one face is chosen.
struct IExpression : public IUnknownEx {
    static constexpr GUID kId{0xA2413F55, 0x09CF, 0x418F, {0xAE, 0xCB, 0x29, 0x22, 0x3E, 0x64, 0x65, 0x3F}};

    virtual bool CreateExpressionWnd(CWnd* owner) = 0;       // 3
    virtual void ShowExpressionWnd(int x, int y) = 0;        // 4, screen position
    virtual HWND GetExpressionHwnd() = 0;                    // 5
    virtual SIZE GetExpressionSize() = 0;                    // 6, the face sheet's size
    virtual const tagExpressionItem* GetExpressionItem(WORD index) = 0;  // 7, null from 60 on
};
#endif
