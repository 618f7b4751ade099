/*
 * Turns the server's mask into the four fields' states, finds the first empty text, and passes the
 * texts to BuildMatchProfile in name, identity, telephone, forum order.
 */
#include "PerfectFormFields.h"

std::array<tagPerfectFieldState, kPerfectFieldCount> PerfectFieldStates(BYTE mask)
{
    constexpr const char* verified = "已验证";
    // With mask 0x05, name and telephone are editable and identity shows the fixed text; each
    // row's top is 25 pixels below the last.
    return {{
        {1259, "选手名字:", 70, (mask & 0x01) != 0, verified},
        {1260, "身份证号:", 95, (mask & 0x02) != 0, verified},
        {1261, "联系电话:", 120, (mask & 0x04) != 0, verified},
        {1258, "论坛编号:", 145, false, "澄岚用户"},
    }};
}

int FirstEmptyPerfectField(const PerfectTexts& texts)
{
    for (int field = 0; field < kPerfectFieldCount; ++field) {
        if (texts[std::size_t(field)].empty()) return field;
    }
    return -1;
}

tagRoomRequest BuildPerfectProfile(const PerfectTexts& texts, DWORD userId)
{
    return BuildMatchProfile(texts[PERFECT_NAME], texts[PERFECT_IDENTITY], texts[PERFECT_TELEPHONE],
                             texts[PERFECT_FORUM], userId);
}
