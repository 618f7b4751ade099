#include "LogonFiles.h"

#include "Huffman.h"
#include "MD5Checksum.h"
#include "SolarCalendar.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

bool IsFolder(const std::string& folder)
{
    std::error_code error;
    // An empty path is never a folder. Filesystem errors are kept in error and read as false.
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

// The decoded bytes of a coded file; false when it is missing or damaged.
std::string SkinFile(const std::string& folder, const char* format, int month, int day)
{
    // Formats the month and day into the name and returns the path only. Nothing is read or
    // decoded here.
    char name[64];
    std::snprintf(name, sizeof(name), format, month, day);
    return FolderFile(folder, name);
}

}  // namespace

std::string FolderFile(const std::string& folder, const char* relative)
{
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    std::string path = folder;
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += separator;
    for (const char* c = relative; *c != '\0'; ++c) path += *c == '\\' ? separator : *c;
    return path;
}

std::string MakePasswordDigest(const char* password)
{
    // 32 hex characters of the MD5 digest plus the terminator.
    char digest[33] = "";
    CMD5Encrypt::EncryptData(password, digest);
    return digest;
}

WORD LoadAccounts(const std::string& folder, CComboItems& accountBox)
{
    std::vector<BYTE> bytes;
    if (!DecodeHuffmanFile(FolderFile(folder, "config\\userEx.db").c_str(), bytes)) return 0;
    AccountFile file = ParseAccountFile(bytes);
    for (tagAccountRecord& record : file.records) {
        // An older file may hold a typed password: keep only what a save
        // would store, so that no plain password stays even in memory.
        bool remembered = (record.wFlags & ACCOUNT_FLAG_REMEMBER) != 0 && record.szPassword[0] != '\0';
        if (remembered && (record.wFlags & ACCOUNT_FLAG_DIGEST) == 0)
            CopyField(record.szPassword, sizeof(record.szPassword), MakePasswordDigest(record.szPassword).c_str());
        if (remembered) record.wFlags |= ACCOUNT_FLAG_DIGEST;
        else record.wFlags &= WORD(~ACCOUNT_FLAG_DIGEST), record.szPassword[0] = '\0';
        accountBox.AddItem(record.szAccount, record.szPassword, record.wFlags);
    }
    return file.lineIndex;
}

bool SaveAccounts(const std::string& folder, WORD lineIndex, const CComboItems& accountBox)
{
    std::string path = FolderFile(folder, "config\\userEx.db");
    // Nothing to save, so the file is removed. A file that is already missing gives no error and
    // counts as success.
    if (accountBox.GetCount() == 0) {
        std::error_code error;
        std::filesystem::remove(path, error);
        return !error;
    }
    std::vector<tagAccountRecord> records;
    for (int i = 0; i < accountBox.GetCount(); ++i) {
        const ListItem* item = accountBox.GetItem(i);
        tagAccountRecord record{};
        record.wFlags = item->wFlags;
        CopyField(record.szAccount, sizeof(record.szAccount), item->szText);
        CopyField(record.szPassword, sizeof(record.szPassword), item->szSecond);
        records.push_back(record);
    }
    std::vector<BYTE> bytes = BuildAccountFile(lineIndex, records, MakePasswordDigest);
    std::error_code ignored;
    std::filesystem::create_directories(FolderFile(folder, "config"), ignored);
    CHuffman coder;
    // The size check comes first because Deposit takes a WORD size. The steps stop at the first
    // one that fails.
    return bytes.size() <= CHuffman::kMaxDecoded && coder.Initial(path.c_str(), enHuffmanWrite) &&
           coder.Deposit(bytes.data(), WORD(bytes.size())) && coder.Encrypt();
}

int LoadLines(const std::string& folder, WORD lineIndex, IniValue serverIni, std::vector<LoginLine>& lines,
              CComboItems& lineBox)
{
    // A missing folder fills nothing and returns -1.
    if (!IsFolder(folder)) return -1;
    std::error_code error;
    std::string nexus = FolderFile(folder, "nexusEx.dat");
    if (std::filesystem::exists(nexus, error)) {
        std::vector<BYTE> bytes;
        // An existing nexus file that does not decode ends the load, so Server.ini is not read
        // either.
        if (!DecodeHuffmanFile(nexus.c_str(), bytes)) return -1;
        // A file that decodes but is short gives the lines it holds, none
        // without a whole head, and Server.ini still counts.
        for (const LoginLine& line : ParseLoginLines(bytes).value_or(std::vector<LoginLine>{})) {
            lines.push_back(line);
            // Nameless nexus lines and address-less Server.ini lines join m_Lines but not the box.
            // Box indices therefore need not match list indices, which is why the conversation
            // finds lines by name.
            if (!line.name.empty()) lineBox.AddItem(line.name.c_str(), "", 1);
        }
    }
    std::string ini = FolderFile(folder, "Server.ini");
    if (serverIni != nullptr && std::filesystem::exists(ini, error)) {
        for (const LoginLine& line : ReadServerIniLines(serverIni, &ini)) {
            lines.push_back(line);
            if (!line.address.empty()) lineBox.AddItem(line.name.c_str(), "", 1);
        }
    }
    if (lineBox.GetCount() == 0) return -1;
    return lineIndex < lineBox.GetCount() ? lineIndex : 0;
}

bool CSolarCalendar::GetTodayEntry(BYTE out[3], const char* path)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    if (localtime_s(&local, &now) != 0) return false;
#else
    if (localtime_r(&now, &local) == nullptr) return false;
#endif
    // tm_mon counts from 0, so 1 is added to get the calendar month.
    return GetEntry(MakeDate(local.tm_mon + 1, local.tm_mday), out, path);
}

bool CSolarCalendar::GetEntry(WORD today, BYTE out[3], const char* path)
{
    // The defaults are written before the file is read, so a failed read still leaves {default
    // flags, 0, 0}.
    out[0] = m_cbDefaultFlags;
    out[1] = out[2] = 0;
    std::vector<BYTE> bytes;
    if (path == nullptr || !DecodeHuffmanFile(path, bytes) || !Parse(bytes)) return false;
    FindEntry(today, out);
    return true;
}

tagSkinFiles ChooseSkinFiles(const std::string& skinFolder, const BYTE entry[3])
{
    tagSkinFiles files;
    files.flags = entry[0];
    int day = entry[1], month = entry[2];
    files.normalBackground = FolderFile(skinFolder, "ground.png");
    files.normalStrip = FolderFile(skinFolder, "BMblue.png");
    files.normalCloseButton = FolderFile(skinFolder, "finish.png");
    // A festival background wins over the event banner. Example: flags 0x05 on month 10, day 1
    // gives "solar\back~10-1.png" and "solar\blue~10-1.png", with the normal close button.
    if (files.flags & SKIN_FESTIVAL_BACKGROUND) files.background = SkinFile(skinFolder, "solar\\back~%d-%d.png", month, day);
    else if (files.flags & SKIN_EVENT_BANNER) files.background = FolderFile(skinFolder, "unique.png");
    else files.background = files.normalBackground;
    files.strip = files.flags & SKIN_FESTIVAL_STRIP ? SkinFile(skinFolder, "solar\\blue~%d-%d.png", month, day)
                                                    : files.normalStrip;
    files.closeButton = files.flags & SKIN_FESTIVAL_CLOSE ? SkinFile(skinFolder, "solar\\shut~%d-%d.png", month, day)
                                                          : files.normalCloseButton;
    return files;
}

#ifdef _WIN32
std::string ServerIniValue(void* context, const char* key)
{
    // An absent key reads as an empty string. Longer values are cut to 31 characters by the
    // profile reader.
    char value[32] = "";
    GetPrivateProfileStringA("Address", key, "", value, sizeof(value), static_cast<std::string*>(context)->c_str());
    return value;
}
#endif
