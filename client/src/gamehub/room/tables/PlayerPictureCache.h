#pragma once
// The seated players' pictures, res\Table\Player\<face>.png (32 frames side
// by side), each loaded once for the whole process and kept by face number
// and face variant (the variant does not change the file). A picture that
// cannot be loaded draws nothing and is not tried again, so a room of
// missing pictures opens no file as it redraws.

#include "ITableCanvas.h"

#include <map>
#include <set>

struct ITableResourceFiles;

class CPlayerPictureCache {
public:
    static constexpr int kFrames = 32;

    // The process's cache, which every table view draws from.
    static CPlayerPictureCache& Shared();

    // Where pictures come from; the cache keeps what it loaded before.
    void SetResourceFiles(ITableResourceFiles* files) { m_pFiles = files; }
    // Null when the picture cannot be had.
    const tagTablePicture* GetPicture(WORD face, BYTE variant);
    // Frame `frame` of the face's picture at (x, y); nothing for a frame
    // past the 32nd or a missing picture.
    void DrawFrame(ITableCanvas& canvas, int x, int y, WORD frame, WORD face, BYTE variant);
    // Frees every picture and forgets the missing ones.
    void Clear();
    int GetPictureCount() const { return int(m_Pictures.size()); }

private:
    static DWORD Key(WORD face, BYTE variant) { return (DWORD(face) << 8) | variant; }

    ITableResourceFiles* m_pFiles = nullptr;
    std::map<DWORD, tagTablePicture> m_Pictures;
    std::set<DWORD> m_Missing;
};
