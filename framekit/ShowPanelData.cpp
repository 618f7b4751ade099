/*
 * Builds the panel's page addresses as strings and picks the signs out of a user record's props.
 */
#include "ShowPanelData.h"

#include "ByteReader.h"
#include "RoomUserRecord.h"

#include <cstdio>

std::string FormatShowUrl(const char* format, int showId, int size)
{
    std::string url;
    if (format == nullptr) return url;
    const int numbers[] = {showId, size};
    int used = 0;
    for (const char* at = format; *at != '\0'; ++at) {
        // Each match consumes two bytes; a lone '%' before the terminator falls to the copy
        // branch, so the loop never reads past the terminator.
        if (at[0] == '%' && at[1] == '%') {
            url += '%';
            ++at;
        } else if (at[0] == '%' && at[1] == 'd' && used < 2) {
            url += std::to_string(numbers[used++]);
            ++at;
        } else {
            url += *at;
        }
    }
    return url;
}

std::string LoadShowAddress(const std::string& resourceFolder, int gender, bool failed, DWORD status)
{
    std::string address = "file:///" + resourceFolder + "\\show\\LoadShow.htm?size=4&gender=" + std::to_string(gender);
    if (!failed) return address + "&type=0&error=";
    char code[16];
    std::snprintf(code, sizeof(code), "%x", unsigned(status));
    return address + "&type=1&error=" + code;
}

std::vector<tagShowSign> CollectShowSigns(const tagRoomUserRecord* record, const std::map<DWORD, tagSignInfo*>& signs)
{
    std::vector<tagShowSign> found;
    if (record == nullptr) return found;
    CByteReader props(record->cbDataBlock, sizeof(record->cbDataBlock));
    for (DWORD prop = 0; props.ReadU32(prop);) {
        if (prop == 0) break;
        // A prop such as 0x00010005 is looked up and 0x00020005 is skipped; a zero word or a
        // failed read stops the scan.
        if ((prop >> 16) != 1) continue;
        auto sign = signs.find(prop);
        if (sign != signs.end()) found.push_back({int(sign->second->wSignID) - 1, sign->second});
    }
    return found;
}
