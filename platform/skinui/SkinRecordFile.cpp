/*
 * Keeps the record's path, where empty means kDefaultPlace below the resource folder, and loads a
 * CSkinRecord from it.
 */
#include "SkinRecordFile.h"
#include "SkinAttribute.h"

void CSkinRecordFile::SetRecordPath(const char* path)
{
    m_path = path != nullptr ? path : "";
}

std::string CSkinRecordFile::GetRecordPath() const
{
    return m_path.empty() ? CSkinAttribute::ResourcePath(CSkinRecord::kDefaultPlace) : m_path;
}

bool CSkinRecordFile::ReadRecord(CSkinRecord* record)
{
    // A null record fails without touching the file.
    return record != nullptr && record->Load(GetRecordPath().c_str());
}
