/*
 * Holds one logon's relation marks in a map keyed by user id, and keeps them in a text file that
 * every logon shares. StartService reads the named logon's lines and StopService writes them back;
 * changing the logon during a session saves the old marks before the new ones are loaded. Saving
 * rewrites the whole file through a temporary copy and leaves other logons' lines as they were.
 * Unless set, the file path is relations.txt beside the module holding this code.
 */
#include "CompanionManager.h"

#include "GbkChar.h"
#include "RelationLine.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr const char* kFileName = "relations.txt";

}  // namespace

void* CCompanionManager::QueryInterface(const IID& iid, DWORD version)
{
    return QueryServedInterface<ICompanionManager>(this, iid, version, g_dwServedVersion);
}

bool CCompanionManager::StartService()
{
    if (m_bStarted) return false;
    m_bStarted = true;
    // A missing file or an unset logon still starts the session, just with no marks.
    LoadRelations();
    return true;
}

bool CCompanionManager::StopService()
{
    bool wasStarted = m_bStarted;
    // The result is whether a session was running, whatever the save returns.
    if (wasStarted) SaveRelations();
    m_bStarted = false;
    m_Relations.clear();
    return wasStarted;
}

DWORD CCompanionManager::GetRelationCount()
{
    return static_cast<DWORD>(m_Relations.size());
}

bool CCompanionManager::GetRelationAt(DWORD index, tagRelationRecord& record)
{
    // The map is ordered by ascending user id, so an index walks the ids in that order; each call
    // steps from the start.
    if (index >= m_Relations.size()) return false;
    auto it = m_Relations.begin();
    std::advance(it, index);
    record = it->second;
    return true;
}

bool CCompanionManager::SetUserRelation(const tagRelationRecord& record)
{
    // Marks are refused before StartService, for user id 0 and for relations above 2; relation 0
    // removes the mark.
    if (!m_bStarted || record.dwUserID == 0 || record.dwRelation > 2) return false;
    if (record.dwRelation == 0) {
        m_Relations.erase(record.dwUserID);
        return true;
    }
    // operator[] adds an entry for a new id and reuses it for a known one, so a second mark
    // replaces the first.
    tagRelationRecord& kept = m_Relations[record.dwUserID];
    kept = record;
    // A name that fills its field loses its last whole character, never
    // half of one.
    const std::string_view name(record.szName, strnlen(record.szName, sizeof(record.szName)));
    const std::size_t length = GbkCutLength(name, sizeof(kept.szName) - 1);
    // The name is read up to its field size even without a terminator and cut one byte short of
    // the field; the rest is zeroed, so kept.szName always ends in a zero.
    std::memset(kept.szName + length, 0, sizeof(kept.szName) - length);
    return true;
}

bool CCompanionManager::DeleteUserRelation(DWORD userId)
{
    return m_Relations.erase(userId) != 0;
}

void CCompanionManager::ClearRelations()
{
    m_Relations.clear();
}

const std::string& CCompanionManager::GetFilePath()
{
    if (m_strFilePath.empty()) {
        char path[MAX_PATH] = {};
        HMODULE module = nullptr;
        // The address of kFileName finds the module that holds this code rather than the host
        // program; the module's reference count is left unchanged.
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(&kFileName), &module);
        DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
        // A result that fills the buffer may be truncated, so it is dropped along with a failed
        // call; the path then becomes the bare file name in the current folder.
        std::string folder(path, length < MAX_PATH ? length : 0);
        std::size_t slash = folder.find_last_of("\\/");
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
        m_strFilePath = folder + kFileName;
    }
    return m_strFilePath;
}

bool CCompanionManager::LoadRelations()
{
    m_Relations.clear();
    // Without a logon nothing is read and the map stays empty.
    if (m_strLogonName.empty()) return false;
    std::ifstream file(GetFilePath(), std::ios::binary);
    if (!file) return false;
    std::string line, logon;
    tagRelationRecord record;
    while (std::getline(file, line)) {
        // Lines ending in CR LF keep the CR after getline, so it is removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A later line for the same user id replaces an earlier one.
        if (CRelationLine::Read(line, logon, record) && logon == m_strLogonName) m_Relations[record.dwUserID] = record;
    }
    return true;
}

bool CCompanionManager::SaveRelations()
{
    if (m_strLogonName.empty()) return false;
    // Every other logon's lines stay as they were, unreadable ones included.
    std::vector<std::string> lines;
    {
        // A missing file reads as no lines, so the first save creates it.
        std::ifstream file(GetFilePath(), std::ios::binary);
        std::string line, logon;
        tagRelationRecord record;
        while (std::getline(file, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (CRelationLine::Read(line, logon, record) && logon == m_strLogonName) continue;
            // Blank lines are not carried over.
            if (!line.empty()) lines.push_back(line);
        }
    }
    for (const auto& kept : m_Relations) lines.push_back(CRelationLine::Write(m_strLogonName, kept.second));
    // The lines are written to a side file first and then moved over the old one, so a failed
    // write leaves the old file in place.
    std::string temporary = GetFilePath() + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        for (const std::string& line : lines) file << line << "\r\n";
        if (!file.flush()) return false;
    }
    return MoveFileExA(temporary.c_str(), GetFilePath().c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

bool CCompanionManager::SetLogonName(const char* name)
{
    // A tab or line break would split the file's fields or lines, so such names are refused.
    if (!name || !*name || std::strpbrk(name, "\t\r\n")) return false;
    // The same logon again keeps what it holds: reading the file would drop
    // the marks set since the last save.
    if (m_strLogonName == name) return true;
    // Another logon in a running session: the marks held so far are the
    // previous logon's and go to its lines before the new ones are read.
    if (m_bStarted) SaveRelations();
    m_strLogonName = name;
    if (m_bStarted) LoadRelations();
    return true;
}

const tagRelationRecord* CCompanionManager::GetUserRelation(DWORD userId)
{
    auto found = m_Relations.find(userId);
    // The pointer stays valid until that id is erased or the map is cleared.
    return found == m_Relations.end() ? nullptr : &found->second;
}

extern "C" __declspec(dllexport) void* CreateCompanionManager(const IID& iid, DWORD version)
{
    return CreateComponentObject<CCompanionManager>(iid, version);
}
