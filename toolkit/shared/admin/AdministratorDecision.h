#pragma once
// Whether the user counts as an administrator, decided over what the token
// reader (AdministratorToken.h) found, so that the decision is tested on any
// machine. The lobby, the installer and the uninstaller share it.
//
// Two tests, and either one passing is enough:
// - the process token, duplicated as an identification token, is a member
//   of the built-in Administrators group;
// - the own token (the thread's, else the process's): from Windows major
//   version 6 on, a limited token is judged by its linked token; otherwise
//   its identification duplicate is judged.
// A step that failed makes its test fail. Elevation itself is not required.

#include <cstdint>

enum class TokenMembership : std::uint8_t {
    Failed,     // a step of reading the token failed
    Member,     // the token is a member of the Administrators group
    NotMember,
};

// TOKEN_ELEVATION_TYPE's "limited" value.
constexpr int kElevationTypeLimited = 3;

struct tagAdministratorFacts {
    TokenMembership processToken = TokenMembership::Failed;
    unsigned windowsMajor = 0;  // 0 when the version could not be read
    bool elevationTypeRead = false;
    int elevationType = 0;  // of the own token, when read
    TokenMembership ownToken = TokenMembership::Failed;
    TokenMembership linkedToken = TokenMembership::Failed;  // the own token's linked token
};

bool IsAdministratorByFacts(const tagAdministratorFacts& facts);
