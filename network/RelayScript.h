#pragma once
// Asks the downloaded script socket.lua for the relay endpoint. The script
// runs in a restricted interpreter: the base library without any way to load
// files or precompiled chunks, string, table, math and of os only time, clock
// and date, a cap on instructions and on memory. Anything but a port and a
// host means no relay. Portable.

#include "PlatformTypes.h"

#include <cstddef>

struct lua_State;

class CRelayScript {
public:
    static constexpr unsigned long kInstructionLimit = 1000000;
    static constexpr size_t kMemoryLimit = 4u << 20;
    static constexpr size_t kScriptSizeMax = 64u << 10;
    static constexpr size_t kHostSizeMax = 256;

    CRelayScript();
    ~CRelayScript();
    CRelayScript(const CRelayScript&) = delete;
    CRelayScript& operator=(const CRelayScript&) = delete;

    // Loads and runs the script afresh and calls its enumAgent. True when it
    // returned a port (the low 16 bits of the first result converted as the
    // interpreter converts to an integer, not 0) and a host text.
    bool EnumAgent(const char* scriptPath, WORD& port, char (&host)[kHostSizeMax]);

    // The interpreter's stack height (0 before the first run).
    int GetStackHeight() const;

    struct tagBudget {
        size_t memoryUsed;
        unsigned long instructions;
    };

private:
    bool CreateState();

    lua_State* m_pLuaState;
    tagBudget m_Budget;
};
