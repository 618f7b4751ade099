/*
 * Encodes and decodes the login window's file records and formats its small text pieces. Every
 * parser reads field by field through CByteReader rather than casting packed structs, and every
 * fixed-width text passes through CopyField, which cuts at a byte limit without splitting a GBK
 * double-byte pair. ParseAccountFile and BuildAccountFile are the two sides of one layout, and
 * BuildAccountFile also turns a remembered plain password into its digest.
 */
#include "LogonRecords.h"

#include "ByteReader.h"
#include "ByteWriter.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Terminates a field read from a file at its last byte, whatever the file held.
template <size_t N>
std::string FieldText(const char (&field)[N])
{
    // For the 33-byte password field at most 32 bytes come back.
    return std::string(field, strnlen(field, N - 1));
}

}  // namespace

void CopyField(char* field, size_t size, const char* text)
{
    if (size == 0) return;
    // A null text leaves an empty, terminated field.
    size_t n = 0;
    while (text != nullptr && text[n] != '\0' && n < size - 1) {
        bool lead = static_cast<unsigned char>(text[n]) >= 0x81 && text[n + 1] != '\0';
        // With size 4 and text "ab" followed by a pair, n reaches 2, then 2 + 2 > 3 stops it, so
        // the field holds "ab". A lead byte followed by NUL counts as one byte.
        if (lead && n + 2 > size - 1) break;  // the pair does not fit
        n += lead ? 2 : 1;
    }
    if (n != 0) std::memcpy(field, text, n);
    field[n] = '\0';
}

AccountFile ParseAccountFile(const std::vector<BYTE>& bytes)
{
    AccountFile file;
    CByteReader reader(bytes.data(), bytes.size());
    // The records are packed: numbers are read into locals, never bound to
    // their fields.
    WORD lineIndex = 0, count = 0, headSize = 0;
    // A head cut short yields no records and line index 0.
    if (!reader.ReadU16(lineIndex) || !reader.ReadU16(count) || !reader.ReadU16(headSize)) return file;
    file.lineIndex = lineIndex;
    // A longer head is skipped past; count 0 or a head under 6 bytes keeps the line index but
    // loads no records.
    if (count == 0 || headSize < sizeof(tagAccountFileHead) || !reader.Skip(headSize - sizeof(tagAccountFileHead)))
        return file;
    std::vector<tagAccountRecord> records(count);
    for (tagAccountRecord& record : records) {
        WORD flags = 0;
        // A record cut short drops every record read so far.
        if (!reader.ReadU16(flags) || !reader.ReadText(record.szAccount) || !reader.ReadText(record.szPassword))
            return file;
        record.wFlags = flags;
    }
    // Records only when the file is exactly its head and records.
    if (reader.IsComplete()) file.records = std::move(records);
    return file;
}

std::vector<BYTE> BuildAccountFile(WORD lineIndex, const std::vector<tagAccountRecord>& records,
                                   PasswordDigest digest)
{
    // 6 head bytes plus 67 per record: two records make 140 bytes.
    std::vector<BYTE> bytes(sizeof(tagAccountFileHead) + records.size() * sizeof(tagAccountRecord));
    CByteWriter writer(bytes.data(), bytes.size());
    writer.WriteU16(lineIndex);
    writer.WriteU16(WORD(records.size()));
    // The head size written is always 6, so ParseAccountFile skips nothing extra when it reads the
    // file back.
    writer.WriteU16(WORD(sizeof(tagAccountFileHead)));
    for (const tagAccountRecord& item : records) {
        tagAccountRecord stored{};
        // The digest flag is cleared and set again only when a password is stored, so a record not
        // remembered goes out with an empty password and no flag.
        stored.wFlags = WORD(item.wFlags & ~ACCOUNT_FLAG_DIGEST);
        CopyField(stored.szAccount, sizeof(stored.szAccount), FieldText(item.szAccount).c_str());
        std::string password = FieldText(item.szPassword);
        if ((item.wFlags & ACCOUNT_FLAG_REMEMBER) != 0 && !password.empty()) {
            // A field already holding a digest is copied unchanged rather than hashed twice.
            if ((item.wFlags & ACCOUNT_FLAG_DIGEST) == 0) password = digest(password.c_str());
            CopyField(stored.szPassword, sizeof(stored.szPassword), password.c_str());
            stored.wFlags |= ACCOUNT_FLAG_DIGEST;
        }
        writer.WriteU16(stored.wFlags);
        writer.Write(stored.szAccount, sizeof(stored.szAccount));
        writer.Write(stored.szPassword, sizeof(stored.szPassword));
    }
    return bytes;
}

std::optional<std::vector<LoginLine>> ParseLoginLines(const std::vector<BYTE>& bytes)
{
    CByteReader reader(bytes.data(), bytes.size());
    WORD count = 0;
    // Bytes under 144 give nullopt: 2 for the count, then 142 skipped to reach the records.
    if (!reader.ReadU16(count) || !reader.Skip(kNexusLinesOffset - sizeof(count))) return std::nullopt;
    std::vector<LoginLine> lines;
    for (size_t i = 0; i < count; ++i) {
        tagLoginLineRecord record{};
        // A count larger than the bytes hold just stops the loop, keeping the lines read so far.
        if (!reader.Copy(sizeof(record.cbAddress), record.cbAddress) || !reader.ReadText(record.szName)) break;
        char name[32], address[32];
        // The 64-byte name is cut to 31 bytes.
        CopyField(name, sizeof(name), record.szName);
        std::snprintf(address, sizeof(address), "%d.%d.%d.%d", record.cbAddress[0], record.cbAddress[1],
                      record.cbAddress[2], record.cbAddress[3]);
        lines.push_back({name, address});
    }
    return lines;
}

std::vector<LoginLine> ReadServerIniLines(IniValue value, void* context)
{
    std::vector<LoginLine> lines;
    for (int i = 1; i <= 9; ++i) {
        char key[16], name[32], address[32];
        std::snprintf(key, sizeof(key), "Addr%d", i);
        CopyField(address, sizeof(address), value(context, key).c_str());
        std::snprintf(key, sizeof(key), "Name%d", i);
        // A 31-byte buffer keeps the name to 30 bytes, so with the "_" mark it still fits the
        // 31-byte limit of a line name.
        CopyField(name, sizeof(name) - 1, value(context, key).c_str());
        lines.push_back({std::string(name) + "_", address});
        if (address[0] == '\0') break;
    }
    return lines;
}

std::vector<std::string> SplitAlertText(const char* text)
{
    std::string used(text != nullptr ? text : "");
    if (used.size() > 512) used.resize(512);
    std::vector<std::string> lines;
    size_t start = 0;
    while (lines.size() < 6) {
        // The search is for the two characters backslash and n, not for a newline.
        size_t mark = used.find("\\n", start);
        char line[128];
        // Each piece is cut to 127 bytes; once 6 lines are taken, anything after the sixth marker
        // is dropped.
        CopyField(line, sizeof(line), used.substr(start, mark == std::string::npos ? std::string::npos : mark - start).c_str());
        lines.push_back(line);
        if (mark == std::string::npos) break;
        // Skips both marker characters, so text ending in a marker leaves a final empty line.
        start = mark + 2;
    }
    return lines;
}

std::string FormatLogonLogLine(const struct tm* localTime, const char* subject, const char* detail, int code)
{
    char stamp[64] = "";
    // strftime returns 0 when the text does not fit, and the stamp is then emptied.
    if (localTime == nullptr || std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S [LGN] ", localTime) == 0)
        stamp[0] = '\0';
    char tail[300];
    if (code != 0) std::snprintf(tail, sizeof(tail), "@error@%s@%d\r\n", detail, code);
    else std::snprintf(tail, sizeof(tail), "@error@%s\r\n", detail);
    return std::string(stamp) + (subject != nullptr ? subject : "") + tail;
}
