/*
 * Keeps decoded player face pictures by face number in one process-wide cache and loads each one
 * from the work directory on first use. Every access stamps a rising use counter, and at 128
 * pictures the one with the lowest stamp is freed to make room. A face that fails to load is
 * marked in a bitset and is not tried again until Clear.
 */
#include "PlayerPictureCache.h"

#include "TableResource.h"

CPlayerPictureCache& CPlayerPictureCache::Shared()
{
    // Never destroyed: its pictures live as long as the process.
    static CPlayerPictureCache* cache = new CPlayerPictureCache;
    return *cache;
}

const tagTablePicture* CPlayerPictureCache::GetPicture(WORD face)
{
    auto found = m_Pictures.find(face);
    if (found != m_Pictures.end()) {
        found->second.lastUse = ++m_Uses;
        return &found->second.picture;
    }
    if (m_pFiles == nullptr || m_Missing.test(face)) return nullptr;
    tagTablePicture picture;
    std::string path = m_pFiles->GetWorkDirectory() + "\\res\\Table\\Player\\" + std::to_string(face) + ".png";
    if (!m_pFiles->LoadPicture(path, picture) || picture.IsNull()) {
        m_Missing.set(face);
        return nullptr;
    }
    // When the cache is full, one picture is dropped first, so the count never goes past
    // kMaxPictures.
    if (m_Pictures.size() >= std::size_t(kMaxPictures)) DropOldest();
    return &m_Pictures.emplace(face, tagKeptPicture{picture, ++m_Uses}).first->second.picture;
}

void CPlayerPictureCache::DropOldest()
{
    auto oldest = m_Pictures.begin();
    for (auto it = m_Pictures.begin(); it != m_Pictures.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    // Reached only for an empty map; GetPicture calls this only when the cache is full.
    if (oldest == m_Pictures.end()) return;
    if (m_pFiles != nullptr) m_pFiles->FreePicture(oldest->second.picture);
    m_Pictures.erase(oldest);
}

void CPlayerPictureCache::DrawFrame(ITableCanvas& canvas, int x, int y, WORD frame, WORD face)
{
    if (frame >= kFrames) return;
    const tagTablePicture* picture = GetPicture(face);
    if (picture == nullptr) return;
    // The strip holds 32 frames side by side. A 1024-pixel-wide picture gives 32-pixel frames,
    // with frame 3 starting at x 96. A strip narrower than 32 pixels gives width 0 and draws
    // nothing.
    int width = picture->nWidth / kFrames;
    if (width <= 0) return;
    canvas.DrawPicture(*picture, x, y, width, picture->nHeight, frame * width, 0);
}

void CPlayerPictureCache::Clear()
{
    for (auto& entry : m_Pictures)
        if (m_pFiles != nullptr) m_pFiles->FreePicture(entry.second.picture);
    m_Pictures.clear();
    m_Missing.reset();
}
