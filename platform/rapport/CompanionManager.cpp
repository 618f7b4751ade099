#include "CompanionManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kFileName = "relations.txt";

// One line of the file: false when it does not read as a mark.
bool ParseLine(const std::string& line, std::string& logon, tagRelationRecord& record)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    if (fields.size() != 5 || fields[0].empty()) return false;
    auto number = [](const std::string& text, unsigned long limit, unsigned long& value) {
        if (text.empty() || text.size() > 10) return false;
        char* end = nullptr;
        value = std::strtoul(text.c_str(), &end, 10);
        return *end == '\0' && text[0] != '-' && value <= limit;
    };
    unsigned long userId = 0, relation = 0, face = 0;
    if (!number(fields[1], 0xFFFFFFFFul, userId) || userId == 0) return false;
    if (!number(fields[2], 2, relation) || relation == 0) return false;
    if (!number(fields[3], 0xFFFF, face)) return false;
    record = {};
    record.dwUserID = static_cast<DWORD>(userId);
    record.dwRelation = static_cast<DWORD>(relation);
    record.wFaceID = static_cast<WORD>(face);
    std::snprintf(record.szName, sizeof(record.szName), "%s", fields[4].c_str());
    logon = fields[0];
    return true;
}

std::string FormatLine(const std::string& logon, const tagRelationRecord& record)
{
    char name[sizeof(record.szName) + 1] = {};
    std::memcpy(name, record.szName, sizeof(record.szName));
    for (char* c = name; *c; ++c)
        if (*c == '\t' || *c == '\r' || *c == '\n') *c = ' ';
    std::ostringstream line;
    line << logon << '\t' << record.dwUserID << '\t' << record.dwRelation << '\t' << record.wFaceID << '\t' << name;
    return line.str();
}

}  // namespace

void* CCompanionManager::QueryInterface(const IID& iid, DWORD version)
{
    return QueryServedInterface<ICompanionManager>(this, iid, version, g_dwServedVersion);
}

bool CCompanionManager::StartService()
{
    if (m_bStarted) return false;
    m_bStarted = true;
    LoadRelations();
    return true;
}

bool CCompanionManager::StopService()
{
    bool wasStarted = m_bStarted;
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
    if (index >= m_Relations.size()) return false;
    auto it = m_Relations.begin();
    std::advance(it, index);
    record = it->second;
    return true;
}

bool CCompanionManager::SetUserRelation(const tagRelationRecord& record)
{
    if (!m_bStarted || record.dwUserID == 0 || record.dwRelation > 2) return false;
    if (record.dwRelation == 0) {
        m_Relations.erase(record.dwUserID);
        return true;
    }
    tagRelationRecord& kept = m_Relations[record.dwUserID];
    kept = record;
    kept.szName[sizeof(kept.szName) - 1] = '\0';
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
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(&kFileName), &module);
        DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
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
    if (m_strLogonName.empty()) return false;
    std::ifstream file(GetFilePath(), std::ios::binary);
    if (!file) return false;
    std::string line, logon;
    tagRelationRecord record;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (ParseLine(line, logon, record) && logon == m_strLogonName) m_Relations[record.dwUserID] = record;
    }
    return true;
}

bool CCompanionManager::SaveRelations()
{
    if (m_strLogonName.empty()) return false;
    // Every other logon's lines stay as they were, unreadable ones included.
    std::vector<std::string> lines;
    {
        std::ifstream file(GetFilePath(), std::ios::binary);
        std::string line, logon;
        tagRelationRecord record;
        while (std::getline(file, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (ParseLine(line, logon, record) && logon == m_strLogonName) continue;
            if (!line.empty()) lines.push_back(line);
        }
    }
    for (const auto& kept : m_Relations) lines.push_back(FormatLine(m_strLogonName, kept.second));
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
    if (!name || !*name || std::strpbrk(name, "\t\r\n")) return false;
    m_strLogonName = name;
    if (m_bStarted) LoadRelations();
    return true;
}

const tagRelationRecord* CCompanionManager::GetUserRelation(DWORD userId)
{
    auto found = m_Relations.find(userId);
    return found == m_Relations.end() ? nullptr : &found->second;
}

extern "C" __declspec(dllexport) void* CreateCompanionManager(const IID& iid, DWORD version)
{
    return CreateComponentObject<CCompanionManager>(iid, version);
}
