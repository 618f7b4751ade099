/*
 * Caches a source's layout documents and pictures by path, along with the paths that failed, so
 * each path reaches the source at most once until the cache is cleared. SetSource and KeepFor
 * clear everything when the source or the game folder changes. A picture handed out is a handle
 * into this store, and only Clear returns it to the source.
 */
#include "KeptTableFiles.h"

#include "Markup.h"

void CKeptTableFiles::SetSource(ITableResourceFiles* source)
{
    // The same source keeps what was already read.
    if (source == m_pSource) return;
    Clear();
    m_pSource = source;
}

void CKeptTableFiles::KeepFor(const std::string& gameFolder)
{
    if (gameFolder == m_strFolder) return;
    Clear();
    m_strFolder = gameFolder;
}

void CKeptTableFiles::Clear()
{
    // Pictures go back to the source that loaded them, which is why SetSource clears before it
    // replaces m_pSource.
    for (auto& kept : m_Pictures)
        if (m_pSource != nullptr) m_pSource->FreePicture(kept.second);
    m_Pictures.clear();
    m_Documents.clear();
    m_Missing.clear();
    m_strFolder.clear();
}

std::string CKeptTableFiles::GetWorkDirectory()
{
    return m_pSource != nullptr ? m_pSource->GetWorkDirectory() : std::string();
}

std::string CKeptTableFiles::GetResourceDirectory()
{
    return m_pSource != nullptr ? m_pSource->GetResourceDirectory() : std::string();
}

bool CKeptTableFiles::LoadDocument(const std::string& path, CMarkup& document)
{
    auto kept = m_Documents.find(path);
    // A kept document is handed out as its text, parsed again into the caller's document.
    if (kept != m_Documents.end()) return document.SetDoc(kept->second);
    if (m_pSource == nullptr || m_Missing.count(path) != 0) return false;
    if (!m_pSource->LoadDocument(path, document)) {
        // A failed path is remembered, so later calls return false without asking the source
        // again.
        m_Missing.insert(path);
        return false;
    }
    m_Documents.emplace(path, document.GetDoc());
    return true;
}

bool CKeptTableFiles::LoadPicture(const std::string& path, tagTablePicture& picture)
{
    auto kept = m_Pictures.find(path);
    if (kept != m_Pictures.end()) {
        picture = kept->second;
        return true;
    }
    if (m_pSource == nullptr || m_Missing.count(path) != 0) return false;
    tagTablePicture loaded;
    // A load that reports success but gives a null handle counts as missing too.
    if (!m_pSource->LoadPicture(path, loaded) || loaded.IsNull()) {
        m_Missing.insert(path);
        return false;
    }
    picture = m_Pictures.emplace(path, loaded).first->second;
    return true;
}
