#pragma once
// The seated players' pictures, res\Table\Player\<face>.png (32 frames side
// by side), kept for the whole process by the file they come from: the face
// number alone (a user's face variant names no other file). At most
// kMaxPictures decoded pictures are kept, the least recently drawn let go
// first; a file that cannot be loaded draws nothing and is not tried again,
// so a room of missing pictures opens no file as it redraws, and what is
// remembered of misses is one bit a face.

#include "ITableCanvas.h"

#include <bitset>
#include <map>

struct ITableResourceFiles;

class CPlayerPictureCache {
public:
    static constexpr int kFrames = 32;
    // A picture is a few hundred kilobytes; a room's faces are far fewer.
    static constexpr int kMaxPictures = 128;

    CPlayerPictureCache() = default;
    ~CPlayerPictureCache() { Clear(); }
    CPlayerPictureCache(const CPlayerPictureCache&) = delete;
    CPlayerPictureCache& operator=(const CPlayerPictureCache&) = delete;

    // The process's cache, which every table view draws from.
    static CPlayerPictureCache& Shared();

    // Where pictures come from; the cache keeps what it loaded before.
    void SetResourceFiles(ITableResourceFiles* files) { m_pFiles = files; }
    // Null when the picture cannot be had. The picture stays until the next
    // call that may load another.
    const tagTablePicture* GetPicture(WORD face);
    // Frame `frame` of the face's picture at (x, y); nothing for a frame
    // past the 32nd or a missing picture.
    void DrawFrame(ITableCanvas& canvas, int x, int y, WORD frame, WORD face);
    // Frees every picture and forgets the missing ones.
    void Clear();
    int GetPictureCount() const { return int(m_Pictures.size()); }

private:
    struct tagKeptPicture {
        tagTablePicture picture;
        unsigned long long lastUse = 0;
    };
    // Lets the least recently drawn picture go.
    void DropOldest();

    ITableResourceFiles* m_pFiles = nullptr;
    std::map<WORD, tagKeptPicture> m_Pictures;
    std::bitset<0x10000> m_Missing;
    unsigned long long m_Uses = 0;
};
