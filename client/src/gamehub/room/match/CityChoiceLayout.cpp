/*
 * Places the fourteen city boxes on a four-column grid and keeps at most one tick among them,
 * which the city dialog reads back on OK.
 */
#include "CityChoiceLayout.h"

const char* const kCityNames[kCityCount] = {
    "南京", "无锡", "徐州", "连云港", "扬州", "镇江", "淮安",
    "宿迁", "常州", "盐城", "泰州",   "南通", "苏州", "其他省、自治区、直辖市(除江苏)",
};

tagCityBox CityBoxAt(int index)
{
    int width = 28;
    if (index == 3) width = 42;
    if (index == kCityCount - 1) width = 210;
    // Four boxes per row, 75 pixels apart, with rows 32 apart: index 5 lands at (135, 117).
    return {60 + 75 * (index % 4), 85 + 32 * (index / 4), width};
}

void TickCity(bool (&ticks)[kCityCount], int index, bool ticked)
{
    // An index outside 0 to 13 leaves every tick as it was.
    if (index < 0 || index >= kCityCount) return;
    for (bool& tick : ticks) tick = false;
    ticks[index] = ticked;
}

int ChosenCity(const bool (&ticks)[kCityCount])
{
    for (int index = 0; index < kCityCount; ++index) {
        if (ticks[index]) return index;
    }
    return -1;
}
