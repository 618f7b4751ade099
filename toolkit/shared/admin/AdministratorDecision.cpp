#include "AdministratorDecision.h"

namespace {

bool OwnTokenPasses(const tagAdministratorFacts& facts)
{
    if (facts.windowsMajor < 6) return facts.ownToken == TokenMembership::Member;
    // Without its elevation type the token cannot be judged on these systems.
    if (!facts.elevationTypeRead) return false;
    if (facts.elevationType == kElevationTypeLimited) return facts.linkedToken == TokenMembership::Member;
    return facts.ownToken == TokenMembership::Member;
}

}  // namespace

bool IsAdministratorByFacts(const tagAdministratorFacts& facts)
{
    return facts.processToken == TokenMembership::Member || OwnTokenPasses(facts);
}
