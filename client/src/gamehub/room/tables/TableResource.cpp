/*
 * Reads a game's table layout file and pictures through m_pFiles. ChooseLayoutFile picks the file
 * name. Load checks the root element and the size, reads Table, TableNumber and Chair in sequence,
 * then the per-chair lists under Player, HotRect, Name and Hand, and then the hand and lock
 * pictures. Every per-chair list is bounded by the chairs a table holds. Numbers are clamped to
 * plus or minus 1000000, and colours that do not parse become 0. A failed load leaves the resource
 * unloaded: its pictures are freed and every field is reset.
 */
#include "TableResource.h"

#include "Markup.h"
#include "PlainName.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Coordinates from a game file are kept where their sums cannot overflow.
constexpr long kCoordinateLimit = 1000000;

long ReadNumber(const std::string& text)
{
    errno = 0;
    // Text that is not a number, such as a missing attribute's empty string, reads as 0; "2500000"
    // is clamped to 1000000.
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > kCoordinateLimit) return kCoordinateLimit;
    if (value < -kCoordinateLimit) return -kCoordinateLimit;
    return value;
}

int Attrib(const CMarkup& document, const char* name) { return int(ReadNumber(document.GetAttrib(name))); }
int ChildAttrib(const CMarkup& document, const char* name) { return int(ReadNumber(document.GetChildAttrib(name))); }

// ASCII-only, case-insensitive comparison. The names match only if both end together, so "dezi"
// equals "Dezi" but "Dezi2" does not.
bool SameFolderName(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char x = *a >= 'A' && *a <= 'Z' ? char(*a - 'A' + 'a') : *a;
        char y = *b >= 'A' && *b <= 'Z' ? char(*b - 'A' + 'a') : *b;
        if (x != y) return false;
    }
    return *a == *b;
}

// With the child position on an element, reads up to `limit` children of
// that name through `read` (the child position on each), then comes back.
template <class Read>
void ReadChildren(CMarkup& document, const char* name, int limit, Read&& read)
{
    // If there is no element to enter, read is never called.
    if (!document.IntoElem()) return;
    // The loop stops at the limit or when no further child of that name exists; i is the slot the
    // callback fills.
    for (int i = 0; i < limit && document.FindChildElem(name); ++i) read(i);
    document.OutOfElem();
}

tagTableRect ChildRect(const CMarkup& document)
{
    return {ChildAttrib(document, "Left"), ChildAttrib(document, "Top"), ChildAttrib(document, "Right"),
            ChildAttrib(document, "Bottom")};
}

}  // namespace

bool CTableResource::ChooseLayoutFile(const char* gameFolder, WORD chairCount, std::string& fileName)
{
    if (gameFolder == nullptr) return false;
    // Every folder except Dezi, in any case, uses one file. Dezi has one file per chair count from
    // 2 to 4, so 3 chairs choose TableConfig3.xml.
    if (!SameFolderName(gameFolder, "Dezi")) {
        fileName = "TableConfig.xml";
        return true;
    }
    if (chairCount < 2 || chairCount > 4) return false;
    fileName = "TableConfig" + std::to_string(chairCount) + ".xml";
    return true;
}

DWORD CTableResource::ParseColour(const std::string& text)
{
    int r = 0, g = 0, b = 0, used = 0;
    // %n counts the characters consumed, so text after the closing parenthesis makes the colour 0.
    // "RGB(255,0,0)" gives 0x000000FF, with the red value in the low byte.
    if (std::sscanf(text.c_str(), "RGB(%d,%d,%d)%n", &r, &g, &b, &used) != 3 || used == 0 || size_t(used) != text.size())
        return 0;
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return 0;
    return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16);
}

bool CTableResource::LoadTableResource(const char* gameFolder, WORD chairCount, DWORD resourceFlags, WORD)
{
    // Unloading first frees the previous pictures on a reload; the second unload clears whatever a
    // partial load had set.
    UnloadTableResource();
    if (m_pFiles != nullptr && Load(gameFolder, chairCount, resourceFlags)) return true;
    UnloadTableResource();
    return false;
}

bool CTableResource::Load(const char* gameFolder, WORD chairCount, DWORD resourceFlags)
{
    std::string fileName;
    // The folder must pass IsPlainName before it becomes part of a path.
    if (!ChooseLayoutFile(gameFolder, chairCount, fileName) || !IsPlainName(gameFolder)) return false;
    const std::string folder = gameFolder;
    const std::string work = m_pFiles->GetWorkDirectory();

    CMarkup document;
    if (!m_pFiles->LoadDocument(work + "\\" + folder + "\\" + fileName, document)) return false;
    if (!document.FindElem("Taloria") || !document.IntoElem() || !document.FindElem("TableConfig")) return false;
    long width = ReadNumber(document.GetAttrib("Width")), height = ReadNumber(document.GetAttrib("Height"));
    // Width and height must be positive and fit a WORD, because they are stored as WORDs at the
    // end.
    if (width <= 0 || width > 0xFFFF || height <= 0 || height > 0xFFFF) return false;
    // The chairs a table holds bound every per-chair list, whatever the file says.
    int players = Attrib(document, "PlayerCount");
    // Clamped to 0..kTableChairs, so the indexes of every per-chair list stay within the arrays.
    players = players < 0 ? 0 : (players > kTableChairs ? kTableChairs : players);
    m_crBackColor = ParseColour(document.GetAttrib("BackColor"));

    // Table, TableNumber and Chair follow one another: each is looked for
    // after the one before it was found.
    document.ResetChildPos();
    // A missing Table element is not a failure; the table pictures then stay null.
    if (document.FindChildElem("Table")) {
        m_ptTable = {ChildAttrib(document, "X"), ChildAttrib(document, "Y")};
        m_nTableLayer = ChildAttrib(document, "Layer");
        std::string normal = document.GetChildAttrib("Normal"), playing = document.GetChildAttrib("Playing");
        if (!LoadGamePicture(folder, normal, m_ImageNormal) || !LoadGamePicture(folder, playing, m_ImagePlaying))
            return false;
    }
    if (document.FindChildElem("TableNumber")) {
        int x = ChildAttrib(document, "X"), y = ChildAttrib(document, "Y");
        // The table number gets a fixed 50 by 20 rectangle from its point.
        m_rcTableNumber = {x, y, x + 50, y + 20};
        m_crTableNumber = ParseColour(document.GetChildAttrib("Color"));
    }
    if (document.FindChildElem("Chair")) {
        // The chair flag replaces the file's picture with ChairEx.png. Chair pictures come from
        // the resource directory's Table folder, not from the game folder.
        std::string picture = (resourceFlags & kTableFlagChairEx) != 0 ? "ChairEx.png" : document.GetChildAttrib("Pic");
        int frames = ChildAttrib(document, "Count");
        m_nChairFrameCount = frames < 0 ? 0 : frames;
        if (!IsPlainName(picture) ||
            !m_pFiles->LoadPicture(m_pFiles->GetResourceDirectory() + "\\Table\\" + picture, m_ImageChair))
            return false;
        // The positions are read from inside the Chair element just found.
        ReadChairs(document, players);
    }

    // Each of these readers resets the child position first. A missing element leaves its list as
    // the unload zeroed it.
    ReadPlayers(document, players);
    ReadHotRects(document, players);
    ReadNames(document, players);
    ReadHands(document, players);

    // The hand and lock pictures are required; either failing fails the whole load.
    if (!LoadGamePicture(folder, "Hand.png", m_ImageHand) || !LoadGamePicture(folder, "Lock.png", m_ImageLock))
        return false;
    document.ResetChildPos();
    if (document.FindChildElem("Lock")) m_ptLock = {ChildAttrib(document, "X"), ChildAttrib(document, "Y")};
    // The size is set only after every step has succeeded.
    m_wWidth = WORD(width);
    m_wHeight = WORD(height);
    return true;
}

bool CTableResource::LoadGamePicture(const std::string& folder, const std::string& name, tagTablePicture& picture)
{
    if (!IsPlainName(name)) return false;
    return m_pFiles->LoadPicture(m_pFiles->GetWorkDirectory() + "\\" + folder + "\\" + name, picture);
}

void CTableResource::ReadChairs(CMarkup& document, int players)
{
    ReadChildren(document, "Pos", players, [&](int i) {
        m_ptChair[i] = {ChildAttrib(document, "X"), ChildAttrib(document, "Y")};
        m_nChairFrame[i] = ChildAttrib(document, "PlayIndex");
        m_nChairLayer[i] = ChildAttrib(document, "WaitLayer");
    });
}

void CTableResource::ReadPlayers(CMarkup& document, int players)
{
    document.ResetChildPos();
    if (!document.FindChildElem("Player")) return;
    // Count is kept as the file gives it, while the lists below are bounded by players.
    m_nPlayerCount = ChildAttrib(document, "Count");
    ReadChildren(document, "Pos", players, [&](int i) {
        m_ptPlayer[i] = {ChildAttrib(document, "X"), ChildAttrib(document, "Y")};
        m_nPlayerWaitLayer[i] = ChildAttrib(document, "WaitLayer");
        m_nPlayerWaitFrame[i] = ChildAttrib(document, "WaitIndex");
        m_nPlayerPlayFrame[i] = ChildAttrib(document, "PlayIndex");
    });
}

void CTableResource::ReadHotRects(CMarkup& document, int players)
{
    document.ResetChildPos();
    if (!document.FindChildElem("HotRect")) return;
    ReadChildren(document, "Rect", players, [&](int i) { m_rcHot[i] = ChildRect(document); });
}

void CTableResource::ReadNames(CMarkup& document, int players)
{
    document.ResetChildPos();
    if (!document.FindChildElem("Name")) return;
    m_crName = ParseColour(document.GetChildAttrib("Color"));
    ReadChildren(document, "Rect", players, [&](int i) {
        m_rcName[i] = ChildRect(document);
        // The style is read as a signed number and kept as a UINT.
        m_uNameStyle[i] = UINT(ChildAttrib(document, "Style"));
    });
}

void CTableResource::ReadHands(CMarkup& document, int players)
{
    document.ResetChildPos();
    if (!document.FindChildElem("Hand")) return;
    ReadChildren(document, "Pos", players, [&](int i) {
        m_ptHand[i] = {ChildAttrib(document, "X"), ChildAttrib(document, "Y")};
    });
}

void CTableResource::UnloadTableResource()
{
    // Only pictures that are loaded are freed, and only while there is a files source. Each
    // picture is then reset, so a second unload frees nothing.
    for (tagTablePicture* picture : {&m_ImageNormal, &m_ImagePlaying, &m_ImageChair, &m_ImageHand, &m_ImageLock}) {
        if (!picture->IsNull() && m_pFiles != nullptr) m_pFiles->FreePicture(*picture);
        *picture = tagTablePicture();
    }
    m_wWidth = m_wHeight = 0;
    m_crBackColor = 0;
    m_ptTable = {};
    m_nTableLayer = 0;
    m_rcTableNumber = {};
    m_crTableNumber = 0;
    m_nChairFrameCount = 0;
    // Every chair slot is cleared, not just the ones the last file filled.
    for (int i = 0; i < kTableChairs; ++i) {
        m_ptChair[i] = m_ptPlayer[i] = m_ptHand[i] = {};
        m_nChairFrame[i] = m_nChairLayer[i] = m_nPlayerWaitLayer[i] = m_nPlayerWaitFrame[i] = m_nPlayerPlayFrame[i] = 0;
        m_rcHot[i] = m_rcName[i] = {};
        m_uNameStyle[i] = 0;
    }
    m_nPlayerCount = 0;
    m_crName = 0;
    m_ptLock = {};
}
