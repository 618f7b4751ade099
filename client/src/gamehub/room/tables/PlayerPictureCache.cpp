#include "PlayerPictureCache.h"

#include "TableResource.h"

CPlayerPictureCache& CPlayerPictureCache::Shared()
{
    // Never destroyed: its pictures live as long as the process.
    static CPlayerPictureCache* cache = new CPlayerPictureCache;
    return *cache;
}

const tagTablePicture* CPlayerPictureCache::GetPicture(WORD face, BYTE variant)
{
    DWORD key = Key(face, variant);
    auto found = m_Pictures.find(key);
    if (found != m_Pictures.end()) return &found->second;
    if (m_pFiles == nullptr || m_Missing.count(key) != 0) return nullptr;
    tagTablePicture picture;
    std::string path = m_pFiles->GetWorkDirectory() + "\\res\\Table\\Player\\" + std::to_string(face) + ".png";
    if (!m_pFiles->LoadPicture(path, picture) || picture.IsNull()) {
        m_Missing.insert(key);
        return nullptr;
    }
    return &m_Pictures.emplace(key, picture).first->second;
}

void CPlayerPictureCache::DrawFrame(ITableCanvas& canvas, int x, int y, WORD frame, WORD face, BYTE variant)
{
    if (frame >= kFrames) return;
    const tagTablePicture* picture = GetPicture(face, variant);
    if (picture == nullptr) return;
    int width = picture->nWidth / kFrames;
    if (width <= 0) return;
    canvas.DrawPicture(*picture, x, y, width, picture->nHeight, frame * width, 0);
}

void CPlayerPictureCache::Clear()
{
    for (auto& entry : m_Pictures)
        if (m_pFiles != nullptr) m_pFiles->FreePicture(entry.second);
    m_Pictures.clear();
    m_Missing.clear();
}
