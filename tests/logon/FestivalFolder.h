#pragma once
// A folder dressed for a festival today: the calendar takes today's date, so
// the folder's calendar has one entry, today, with the flags that the shipped
// calendar gives New Year's Day, and its skin has that day's pictures under
// today's names. The folder holds a copy of the staged "res\logon".
#include "Huffman.h"
#include "SolarCalendar.h"

#include <windows.h>

#include <cstring>
#include <string>

inline bool DressForFestival(const std::string& dist, const std::string& folder)
{
    CSolarCalendar shipped;
    BYTE festival[3];
    if (!shipped.GetEntry(CSolarCalendar::MakeDate(1, 1), festival, (dist + "\\solarEx.dat").c_str()) ||
        festival[2] != 1 || festival[1] != 1)
        return false;
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::string solar = folder + "\\res\\logon\\solar\\", today = std::to_string(now.wMonth) + "-" + std::to_string(now.wDay);
    for (const char* picture : {"back~", "shut~", "blue~"}) {
        std::string from = solar + picture + "1-1.png", to = solar + picture + today + ".png";
        if (from != to && !CopyFileA(from.c_str(), to.c_str(), FALSE)) return false;
    }
    tagSolarEntry entry{festival[0], CSolarCalendar::MakeDate(now.wMonth, now.wDay)};
    BYTE bytes[3 + sizeof(entry)] = {1, 0, 0};
    std::memcpy(bytes + 3, &entry, sizeof(entry));
    CHuffman coder;
    return coder.Initial((folder + "\\solarEx.dat").c_str(), enHuffmanWrite) && coder.Deposit(bytes, sizeof(bytes)) &&
           coder.Encrypt();
}
