#pragma once
// The match profile form's fields without its window: which of them the
// user fills in (by the server's mask), what the others show, the first
// field still empty when OK is pressed, and the request the form sends.
// Name, identity number and telephone travel only in that request: never
// logged.

#include "RoomCommandRequests.h"

#include <array>
#include <string>

enum enPerfectField { PERFECT_NAME = 0, PERFECT_IDENTITY = 1, PERFECT_TELEPHONE = 2, PERFECT_FORUM = 3 };
constexpr int kPerfectFieldCount = 4;

struct tagPerfectFieldState {
    UINT uControlID;
    const char* pszLabel;
    int nTop;                  // the edit's top; its label 2 pixels lower
    bool bEditable;
    const char* pszFixedText;  // the text of a field that is not editable
};
// Mask bits 0, 1 and 2 leave name, identity number and telephone editable;
// a verified field shows "已验证"; the forum number is never editable.
std::array<tagPerfectFieldState, kPerfectFieldCount> PerfectFieldStates(BYTE mask);

using PerfectTexts = std::array<std::string, kPerfectFieldCount>;
// OK: the first empty field (in the form's order), or -1 when all are
// filled. The texts are the edits' own, fixed texts included.
int FirstEmptyPerfectField(const PerfectTexts& texts);
tagRoomRequest BuildPerfectProfile(const PerfectTexts& texts, DWORD userId);
