#pragma once
// The loader of one chat element container: element.dll's factory in the
// lobby (CChatElementContainerHelper), a test double elsewhere.

#include "FramekitInterface.h"

struct IChatContainerLoader {
    virtual ~IChatContainerLoader() = default;
    // Creates the container (again, replacing the first); false on failure.
    virtual bool CreateInstance() = 0;
    virtual IChatElementContainer* GetInterface() = 0;
};
