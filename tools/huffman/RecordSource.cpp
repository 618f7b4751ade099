/*
 * Translates between readable text sources and the byte layouts of three record files.
 * CompileRecords splits each line with SplitFields and checks its fields with ParseNumber,
 * ParseIpv4 and PutText. It writes little-endian fields at fixed offsets into a zero-filled head
 * and appends records after it. DescribeRecords walks the same layouts with CByteReader and prints
 * lines that CompileRecords accepts again, with flags in 0x hex and every text field quoted. Text
 * passes through iconv, UTF-8 in the sources and GBK in the files.
 */
#include "RecordSource.h"

#include "ByteReader.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>

const char* const kRecordSourceHelp = R"(Readable sources (UTF-8 text; names and passwords are stored as GBK):
  One record per line: a keyword and its fields, separated by blanks. A field
  holding blanks or '#' is written in double quotes (\" and \\ inside them);
  "" is an empty field. '#' outside quotes starts a comment.

  nexus     the server address file nexusEx.dat
    udp  PORT IPV4                   UDP endpoint of the start-up check
    http IPV4 IPV4 HOST HOST         the version servers: two addresses and two
                                     host names (at most 63 bytes each)
    line IPV4 NAME                   a login line (NAME at most 63 bytes; the
                                     login window shows 31), one per line, in order
  accounts  the remembered accounts file userEx.db
    selected INDEX|none              the selected login line
    account FLAGS NAME PASSWORD      FLAGS: 1 terms accepted, 0x100 remember the
                                     password; NAME at most 31 bytes, PASSWORD 32
  calendar  the login window's calendar solarEx.dat
    default FLAGS                    skin flags of days without an entry
    entry MM-DD FLAGS                a day's skin flags; ascending dates, at most 32

  Numbers are decimal or 0x hexadecimal; IPV4 is dotted (a.b.c.d).
)";

namespace {

// Converts the whole input in one iconv call into a buffer of four bytes per input byte plus four,
// then trims it. Any failure, such as an invalid sequence or an unknown encoding, returns false.
bool Convert(const char* from, const char* to, const std::string& in, std::string& out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.assign(in.size() * 4 + 4, '\0');
    // iconv takes char**, hence the cast; the input is only read.
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    std::size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (result == std::size_t(-1)) return false;
    out.resize(out.size() - dstLeft);
    return true;
}

std::vector<std::string> SplitFields(const std::string& line, bool& ok)
{
    std::vector<std::string> fields;
    ok = true;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') { ++i; continue; }
        if (line[i] == '#') break;
        std::string field;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') { closed = true; break; }
                if (c == '\\' && i < line.size()) c = line[i++];
                field += c;
            }
            // An unclosed quote keeps the text read so far as a field but marks the line failed.
            if (!closed) ok = false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                field += line[i++];
        }
        fields.push_back(field);
    }
    return fields;
}

bool ParseNumber(const std::string& text, unsigned long max, unsigned long& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 accepts decimal, 0x hexadecimal and, by strtoul's rule, octal for a leading 0.
    value = std::strtoul(text.c_str(), &end, 0);
    // Rejects trailing text, overflow, a leading '-' (which strtoul would negate and wrap) and any
    // value above max.
    return errno == 0 && *end == '\0' && text[0] != '-' && value <= max;
}

bool ParseIpv4(const std::string& text, unsigned char octets[4])
{
    unsigned a, b, c, d;
    char tail;
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) != 4) return false;
    if (a > 255 || b > 255 || c > 255 || d > 255) return false;
    // The octets are written only once all four are in range.
    octets[0] = (unsigned char)a; octets[1] = (unsigned char)b; octets[2] = (unsigned char)c; octets[3] = (unsigned char)d;
    return true;
}

void Put16(std::vector<unsigned char>& bytes, std::size_t at, unsigned v)
{
    // Little-endian: the low byte goes to at and the high byte to at + 1, and both must already
    // exist.
    bytes[at] = (unsigned char)v;
    bytes[at + 1] = (unsigned char)(v >> 8);
}

// A text field of a record: GBK bytes, NUL-terminated within width bytes.
bool PutText(std::vector<unsigned char>& bytes, std::size_t at, std::size_t width, const std::string& utf8)
{
    std::string gbk;
    // The text must be shorter than width, so the zero-filled field keeps at least one NUL: width
    // 64 allows 63 GBK bytes.
    if (!Convert("UTF-8", "GBK", utf8, gbk) || gbk.size() >= width) return false;
    std::memcpy(&bytes[at], gbk.data(), gbk.size());
    return true;
}

// A text field's GBK text as UTF-8 (as it stands when it does not convert).
std::string Utf8(std::string_view field)
{
    std::string gbk(field), utf8;
    // Text that is not valid GBK is shown as its raw bytes.
    if (!Convert("GBK", "UTF-8", gbk, utf8)) utf8 = gbk;
    return utf8;
}

std::string Quote(const std::string& text)
{
    // Every text field is quoted, with '"' and '\' escaped the way SplitFields reads them back.
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Four address bytes, first octet first, as dotted text.
bool ReadIpv4Text(CByteReader& reader, std::string& text)
{
    BYTE octets[4];
    if (!reader.Copy(sizeof(octets), octets)) return false;
    text = std::to_string(octets[0]) + "." + std::to_string(octets[1]) + "." + std::to_string(octets[2]) + "." +
           std::to_string(octets[3]);
    return true;
}

// Flags are printed in hex, which ParseNumber reads back through base 0.
std::string Hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%x", value);
    return text;
}

// The nexus head is line count, UDP port, UDP address and two HTTP addresses (2+2+4+4+4), then two
// 64-byte host names, 144 bytes in all; a line is a 4-byte address and a 64-byte name. An account
// record is 2 flag bytes, a 32-byte name and a 33-byte password, 67 in all. A calendar head is a
// 2-byte count and the default flags; an entry is flags, day, month.
constexpr std::size_t kNexusHead = 144, kNexusLine = 68;
constexpr std::size_t kAccountHead = 6, kAccountRecord = 67;
constexpr std::size_t kCalendarHead = 3, kCalendarEntry = 3, kCalendarMax = 32;

}  // namespace

// kind is left unchanged for an unknown name.
bool ParseRecordKind(const std::string& name, RecordKind& kind)
{
    if (name == "nexus") kind = RecordKind::Nexus;
    else if (name == "accounts") kind = RecordKind::Accounts;
    else if (name == "calendar") kind = RecordKind::Calendar;
    else return false;
    return true;
}

bool CompileRecords(RecordKind kind, const std::string& source, std::vector<unsigned char>& bytes, std::string& error)
{
    bytes.clear();
    if (kind == RecordKind::Nexus) bytes.assign(kNexusHead, 0);
    // A new accounts file selects no line (0xFFFF) and stores its own head size, 6, at offset 4.
    if (kind == RecordKind::Accounts) { bytes.assign(kAccountHead, 0); Put16(bytes, 0, 0xFFFF); Put16(bytes, 4, kAccountHead); }
    if (kind == RecordKind::Calendar) bytes.assign(kCalendarHead, 0);
    // count numbers the nexus lines or the calendar entries; lastDate keeps calendar dates
    // ascending.
    unsigned count = 0, lastDate = 0;

    std::istringstream lines(source);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        bool ok = true;
        std::vector<std::string> f = SplitFields(line, ok);
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        // Any error ends the whole compile, with the line number in error, and bytes then holds a
        // partial file.
        if (!ok) return fail("unclosed quote");
        if (f.empty()) continue;
        const std::string& key = f[0];
        unsigned long n = 0, m = 0;
        if (kind == RecordKind::Nexus && key == "udp" && f.size() == 3) {
            // The address is parsed straight into offset 4, and the port goes to offset 2.
            if (!ParseNumber(f[1], 0xFFFF, n) || !ParseIpv4(f[2], &bytes[4])) return fail("udp PORT IPV4");
            Put16(bytes, 2, unsigned(n));
        } else if (kind == RecordKind::Nexus && key == "http" && f.size() == 5) {
            if (!ParseIpv4(f[1], &bytes[8]) || !ParseIpv4(f[2], &bytes[12])) return fail("http IPV4 IPV4 HOST HOST");
            if (!PutText(bytes, 16, 64, f[3]) || !PutText(bytes, 80, 64, f[4])) return fail("host name too long or not GBK");
        } else if (kind == RecordKind::Nexus && key == "line" && f.size() == 3) {
            std::size_t at = bytes.size();
            // Each line record is appended zero-filled and then filled in; the count at offset 0
            // is rewritten after each one.
            bytes.resize(at + kNexusLine, 0);
            if (!ParseIpv4(f[1], &bytes[at])) return fail("line IPV4 NAME");
            if (!PutText(bytes, at + 4, 64, f[2])) return fail("line name too long or not GBK");
            if (++count > 0xFFFF) return fail("too many lines");
            Put16(bytes, 0, count);
        } else if (kind == RecordKind::Accounts && key == "selected" && f.size() == 2) {
            // none is stored as 0xFFFF, so an index can go up to 0xFFFE only.
            if (f[1] == "none") n = 0xFFFF;
            else if (!ParseNumber(f[1], 0xFFFE, n)) return fail("selected INDEX|none");
            Put16(bytes, 0, unsigned(n));
        } else if (kind == RecordKind::Accounts && key == "account" && f.size() == 4) {
            std::size_t at = bytes.size();
            bytes.resize(at + kAccountRecord, 0);
            if (!ParseNumber(f[1], 0xFFFF, n)) return fail("account FLAGS NAME PASSWORD");
            Put16(bytes, at, unsigned(n));
            if (!PutText(bytes, at + 2, 32, f[2])) return fail("account name longer than 31 bytes or not GBK");
            if (!PutText(bytes, at + 34, 33, f[3])) return fail("password longer than 32 bytes or not GBK");
            // This is the record count after appending: for the first account at is 6, so (6 + 67
            // - 6) / 67 = 1.
            if ((at + kAccountRecord - kAccountHead) / kAccountRecord > 0xFFFF) return fail("too many accounts");
            Put16(bytes, 2, unsigned((bytes.size() - kAccountHead) / kAccountRecord));
        } else if (kind == RecordKind::Calendar && key == "default" && f.size() == 2) {
            if (!ParseNumber(f[1], 0xFF, n)) return fail("default FLAGS");
            bytes[2] = (unsigned char)n;
        } else if (kind == RecordKind::Calendar && key == "entry" && f.size() == 3) {
            unsigned month = 0, day = 0;
            char tail;
            if (std::sscanf(f[1].c_str(), "%u-%u%c", &month, &day, &tail) != 2 || month < 1 || month > 12 || day < 1 ||
                day > 31 || !ParseNumber(f[2], 0xFF, m))
                return fail("entry MM-DD FLAGS");
            // Month goes in the high byte and day in the low one, so dates compare in calendar
            // order: 03-15 is 3*256+15 = 783. A repeated date fails as not ascending.
            unsigned date = month * 256 + day;
            if (date <= lastDate) return fail("entries must be in ascending date order");
            if (++count > kCalendarMax) return fail("more than 32 entries");
            lastDate = date;
            bytes.push_back((unsigned char)m);
            // The date is stored low byte first, so an entry reads flags, day, month, as
            // DescribeRecords expects.
            bytes.push_back((unsigned char)date);
            bytes.push_back((unsigned char)(date >> 8));
            Put16(bytes, 0, count);
        } else {
            // A keyword of another kind, or a known one with the wrong field count, also ends up
            // here.
            return fail("unknown record or wrong number of fields: " + key);
        }
    }
    // The whole file, head included, must fit in 65535 bytes.
    if (bytes.size() > 65535) {
        error = "more than 65535 bytes";
        return false;
    }
    return true;
}

bool DescribeRecords(RecordKind kind, const std::vector<unsigned char>& bytes, std::string& source, std::string& error)
{
    std::ostringstream out;
    CByteReader file(bytes.data(), bytes.size());
    if (kind == RecordKind::Nexus) {
        WORD lines = 0, port = 0;
        std::string udp, first, second;
        std::string_view firstHost, secondHost;
        // The head fields are read in file order, and the chain stops at the first short read.
        bool read = file.ReadU16(lines) && file.ReadU16(port) && ReadIpv4Text(file, udp) && ReadIpv4Text(file, first) &&
                    ReadIpv4Text(file, second) && file.ReadText(64, firstHost) && file.ReadText(64, secondHost);
        // Lines go to out even after a failed read, but on failure source is not assigned.
        out << "udp " << port << ' ' << udp << '\n';
        out << "http " << first << ' ' << second << ' ' << Quote(Utf8(firstHost)) << ' ' << Quote(Utf8(secondHost)) << '\n';
        // Stops at the first line record that cannot be read in full.
        for (unsigned i = 0; read && i < lines; ++i) {
            std::string address;
            std::string_view name;
            read = ReadIpv4Text(file, address) && file.ReadText(64, name);
            out << "line " << address << ' ' << Quote(Utf8(name)) << '\n';
        }
        if (!read) {
            error = "shorter than its head and line records";
            return false;
        }
    } else if (kind == RecordKind::Accounts) {
        WORD selected = 0, count = 0, headSize = 0;
        // A head size other than 6 counts as a failed read.
        bool read = file.ReadU16(selected) && file.ReadU16(count) && file.ReadU16(headSize) && headSize == kAccountHead;
        out << "selected " << (selected == 0xFFFF ? std::string("none") : std::to_string(selected)) << '\n';
        for (unsigned i = 0; read && i < count; ++i) {
            WORD flags = 0;
            std::string_view name, password;
            read = file.ReadU16(flags) && file.ReadText(32, name) && file.ReadText(33, password);
            out << "account " << Hex(flags) << ' ' << Quote(Utf8(name)) << ' ' << Quote(Utf8(password)) << '\n';
        }
        // Only this branch also requires IsComplete after the records.
        if (!read || !file.IsComplete()) {
            error = "length does not match the head";
            return false;
        }
    } else {
        WORD count = 0;
        BYTE defaultFlags = 0;
        // A count above 32 fails before any entry is read.
        bool read = file.ReadU16(count) && count <= kCalendarMax && file.ReadU8(defaultFlags);
        out << "default " << Hex(defaultFlags) << '\n';
        for (unsigned i = 0; read && i < count; ++i) {
            BYTE flags = 0, day = 0, month = 0;
            read = file.ReadU8(flags) && file.ReadU8(day) && file.ReadU8(month);
            char date[16];
            // Month and day print as two digits each, such as 03-05, which the MM-DD parse in
            // CompileRecords reads back.
            std::snprintf(date, sizeof(date), "%02u-%02u", month, day);
            out << "entry " << date << ' ' << Hex(flags) << '\n';
        }
        if (!read) {
            error = "shorter than its entries, or more than 32 entries";
            return false;
        }
    }
    source = out.str();
    return true;
}
