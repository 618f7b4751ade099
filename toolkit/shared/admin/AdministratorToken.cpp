/*
 * Gathers the facts of the administrator decision from this process's tokens and hands them to
 * IsAdministratorByFacts. ReadAdministratorFacts checks the process token first, then reads the
 * own token through ReadOwnToken; both membership checks go through IdentificationMembership,
 * which duplicates a token before asking about it. A step that fails leaves its field at the
 * Failed or false default, so the decision counts that test as not passing.
 */
#include "AdministratorToken.h"

#include "WindowsVersion.h"

#include <windows.h>

namespace {

TokenMembership AdministratorsMembership(HANDLE token)
{
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof(sid);
    if (!CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &sidSize)) return TokenMembership::Failed;
    BOOL member = FALSE;
    if (!CheckTokenMembership(token, sid, &member)) return TokenMembership::Failed;
    return member ? TokenMembership::Member : TokenMembership::NotMember;
}

TokenMembership IdentificationMembership(HANDLE token)
{
    HANDLE duplicate = nullptr;
    // CheckTokenMembership needs an impersonation token, so the token is first duplicated at
    // identification level and the duplicate is what gets checked.
    if (!DuplicateToken(token, SecurityIdentification, &duplicate)) return TokenMembership::Failed;
    TokenMembership membership = AdministratorsMembership(duplicate);
    CloseHandle(duplicate);
    return membership;
}

// The own token's membership, elevation type and linked token, each as far
// as it can be read.
void ReadOwnToken(HANDLE token, tagAdministratorFacts& facts)
{
    facts.ownToken = IdentificationMembership(token);
    TOKEN_ELEVATION_TYPE type{};
    DWORD size = 0;
    facts.elevationTypeRead = GetTokenInformation(token, TokenElevationType, &type, sizeof(type), &size) != 0;
    if (facts.elevationTypeRead) facts.elevationType = int(type);
    TOKEN_LINKED_TOKEN linked{};
    if (GetTokenInformation(token, TokenLinkedToken, &linked, sizeof(linked), &size)) {
        // The linked token handle that GetTokenInformation hands back is checked as it is, without
        // a duplicate, and then closed here.
        facts.linkedToken = AdministratorsMembership(linked.LinkedToken);
        CloseHandle(linked.LinkedToken);
    }
}

}  // namespace

tagAdministratorFacts ReadAdministratorFacts()
{
    tagAdministratorFacts facts;
    const DWORD access = TOKEN_DUPLICATE | TOKEN_QUERY;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), access, &token)) {
        facts.processToken = IdentificationMembership(token);
        CloseHandle(token);
    }
    facts.windowsMajor = WindowsMajorVersion();
    token = nullptr;
    // When the thread is not impersonating, OpenThreadToken fails and the process token is read
    // instead; token was reset just before so no closed handle is reused.
    if (OpenThreadToken(GetCurrentThread(), access, TRUE, &token) ||
        OpenProcessToken(GetCurrentProcess(), access, &token)) {
        ReadOwnToken(token, facts);
        CloseHandle(token);
    }
    return facts;
}

bool IsAdministrator()
{
    return IsAdministratorByFacts(ReadAdministratorFacts());
}
