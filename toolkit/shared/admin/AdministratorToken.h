#pragma once
// Reads the facts of the administrator decision (AdministratorDecision.h)
// from the running process's tokens. Every handle it opens is closed before
// it returns; it keeps no state.

#include "AdministratorDecision.h"

tagAdministratorFacts ReadAdministratorFacts();

// The decision over this process's facts.
bool IsAdministrator();
