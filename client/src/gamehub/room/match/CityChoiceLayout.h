#pragma once
// The city choice without its window: the fourteen cities, where each check
// box goes, and the one tick that the dialog keeps.

#include "PlatformTypes.h"

constexpr int kCityCount = 14;
constexpr UINT kFirstCityControl = 1024;
extern const char* const kCityNames[kCityCount];

struct tagCityBox {
    int x, y;
    int nLabelWidth;
};
tagCityBox CityBoxAt(int index);

// Ticking one box unticks every other; unticking leaves none.
void TickCity(bool (&ticks)[kCityCount], int index, bool ticked);
// The index OK sends: the first ticked box, -1 for none.
int ChosenCity(const bool (&ticks)[kCityCount]);
