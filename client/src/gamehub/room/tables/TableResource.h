#pragma once
// How one table of a game looks, read from the layout file of the game's
// folder (TableConfig.xml; for the folder "Dezi" TableConfig2.xml to
// TableConfig4.xml by the chairs per table) and the pictures it names: the
// table while idle and playing, the chair frames, the hand and the lock;
// where each chair, player, name and hand goes, which part of each chair
// answers the mouse, and in which drawing pass each part is drawn.
//
// The files come through ITableResourceFiles, so the reading is tested and
// fuzzed without a window. A game file may be wrong: at most eight chairs
// are read whatever its player count, a cell of zero width or height cannot
// be laid out and fails the load, picture names must be plain file names.
// Colours are "RGB(r,g,b)" with three decimal values from 0 to 255; any other
// text, or none, is black.

#include "ITableCanvas.h"
#include "LobbyShell.h"

#include <string>

class CMarkup;

struct ITableResourceFiles {
    // The program folder and the skin's resource folder, without a trailing
    // backslash.
    virtual std::string GetWorkDirectory() = 0;
    virtual std::string GetResourceDirectory() = 0;
    virtual bool LoadDocument(const std::string& path, CMarkup& document) = 0;
    virtual bool LoadPicture(const std::string& path, tagTablePicture& picture) = 0;
    virtual void FreePicture(tagTablePicture& picture) = 0;

protected:
    ~ITableResourceFiles() = default;
};

constexpr DWORD kTableFlagChairEx = 0x8000;
constexpr int kTableChairs = 8;

struct tagTablePoint {
    int x, y;
};

class CTableResource {
public:
    explicit CTableResource(ITableResourceFiles* files = nullptr) : m_pFiles(files) {}
    ~CTableResource() { UnloadTableResource(); }
    CTableResource(const CTableResource&) = delete;
    CTableResource& operator=(const CTableResource&) = delete;

    void SetResourceFiles(ITableResourceFiles* files) { m_pFiles = files; }

    // Any failure unloads everything and answers false. The kind id is not used.
    bool LoadTableResource(const char* gameFolder, WORD chairCount, DWORD resourceFlags, WORD kindId);
    // Frees every picture and zeroes every value.
    void UnloadTableResource();

    // The layout file of a game folder for a number of chairs per table;
    // false for "Dezi" with other than 2, 3 or 4 chairs.
    static bool ChooseLayoutFile(const char* gameFolder, WORD chairCount, std::string& fileName);
    // "RGB(r,g,b)" as a colour value, black for anything else.
    static DWORD ParseColour(const std::string& text);

    bool IsLoaded() const { return m_wWidth != 0 && m_wHeight != 0; }

    WORD m_wWidth = 0, m_wHeight = 0;
    DWORD m_crBackColor = 0;
    tagTablePoint m_ptTable{};
    int m_nTableLayer = 0;
    tagTablePicture m_ImageNormal, m_ImagePlaying;
    tagTableRect m_rcTableNumber{};
    DWORD m_crTableNumber = 0;
    tagTablePicture m_ImageChair;
    int m_nChairFrameCount = 0;
    tagTablePoint m_ptChair[kTableChairs]{};
    int m_nChairFrame[kTableChairs]{};
    int m_nChairLayer[kTableChairs]{};
    tagTablePoint m_ptPlayer[kTableChairs]{};
    int m_nPlayerWaitLayer[kTableChairs]{};
    int m_nPlayerWaitFrame[kTableChairs]{};
    int m_nPlayerPlayFrame[kTableChairs]{};
    int m_nPlayerCount = 0;
    tagTableRect m_rcHot[kTableChairs]{};
    tagTableRect m_rcName[kTableChairs]{};
    UINT m_uNameStyle[kTableChairs]{};
    DWORD m_crName = 0;
    tagTablePoint m_ptHand[kTableChairs]{};
    tagTablePicture m_ImageHand, m_ImageLock;
    tagTablePoint m_ptLock{};

private:
    bool Load(const char* gameFolder, WORD chairCount, DWORD resourceFlags);
    bool LoadGamePicture(const std::string& folder, const std::string& name, tagTablePicture& picture);
    void ReadChairs(CMarkup& document, int players);
    void ReadPlayers(CMarkup& document, int players);
    void ReadHotRects(CMarkup& document, int players);
    void ReadNames(CMarkup& document, int players);
    void ReadHands(CMarkup& document, int players);

    ITableResourceFiles* m_pFiles;
};
