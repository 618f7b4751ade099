#pragma once
// What the user menu's panel takes from the room's data: the addresses of
// its two pages and the player's signs.

#include "FramekitInterface.h"

#include <map>
#include <string>
#include <vector>

// The room's template of the picture page with the two numbers filled in:
// the first two "%d" take `showId` and `size`, "%%" becomes "%", and every
// other '%' (a third "%d", "%s", one at the end) stays as it is.
std::string FormatShowUrl(const char* format, int showId, int size);

// LoadShow.htm of the skin's resource folder: the loading picture (type=0),
// or after a failed picture page (type=1) with its status in hexadecimal.
std::string LoadShowAddress(const std::string& resourceFolder, int gender, bool failed, DWORD status = 0);

struct tagShowSign {
    int nImage;           // sign number - 1
    tagSignInfo* pSign;
};

// The signs among the props of the record's data block (little-endian
// words up to the first 0, at most the block's 256): entries whose high word
// is 1, as found in the sign map; others and unknown keys are left out.
std::vector<tagShowSign> CollectShowSigns(const tagRoomUserRecord* record, const std::map<DWORD, tagSignInfo*>& signs);
