#include "RelayScript.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace {

constexpr int kHookEvery = 1000;

void* BudgetAlloc(void* ud, void* block, size_t oldSize, size_t newSize)
{
    auto* budget = static_cast<CRelayScript::tagBudget*>(ud);
    if (newSize == 0) {
        std::free(block);
        budget->memoryUsed -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && budget->memoryUsed + (newSize - oldSize) > CRelayScript::kMemoryLimit) return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown != nullptr) budget->memoryUsed = budget->memoryUsed - oldSize + newSize;
    return grown;
}

void CountHook(lua_State* state, lua_Debug*)
{
    void* ud = nullptr;
    lua_getallocf(state, &ud);
    auto* budget = static_cast<CRelayScript::tagBudget*>(ud);
    budget->instructions += kHookEvery;
    if (budget->instructions > CRelayScript::kInstructionLimit) luaL_error(state, "instruction limit");
}

void OpenLibrary(lua_State* state, lua_CFunction open, const char* name)
{
    lua_pushcfunction(state, open);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

// Everything that reaches the file system or loads a chunk that could be
// precompiled (which Lua 5.1 does not verify).
constexpr const char* kRemovedGlobals[] = {"dofile", "loadfile", "load", "loadstring", "require", "module"};

// The conversions of the C standard: a C runtime may end the process on any
// other one instead of failing the call.
constexpr const char* kDateConversions = "aAbBcdHIjmMpSUwWxXyYzZ%";

// os.date behind a check of its format; the original is the upvalue.
int CheckedDate(lua_State* state)
{
    const char* format = luaL_optstring(state, 1, "%c");
    for (const char* at = format; *at != '\0'; ++at) {
        // A lone "%" at the end is copied as it stands.
        if (*at != '%' || at[1] == '\0') continue;
        ++at;
        if (std::strchr(kDateConversions, *at) == nullptr) return luaL_error(state, "invalid conversion '%%%c'", *at);
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

// Of the os library only the clock: the other functions run commands, touch
// files, read the environment or end the process.
void OpenClock(lua_State* state)
{
    OpenLibrary(state, luaopen_os, LUA_OSLIBNAME);
    lua_getfield(state, LUA_GLOBALSINDEX, LUA_OSLIBNAME);
    const int full = lua_gettop(state);
    lua_createtable(state, 0, 3);
    for (const char* name : {"time", "clock"}) {
        lua_getfield(state, full, name);
        lua_setfield(state, -2, name);
    }
    lua_getfield(state, full, "date");
    lua_pushcclosure(state, CheckedDate, 1);
    lua_setfield(state, -2, "date");
    lua_setfield(state, LUA_GLOBALSINDEX, LUA_OSLIBNAME);
    lua_settop(state, full - 1);
}

int OpenRestricted(lua_State* state)
{
    OpenLibrary(state, luaopen_base, "");
    OpenLibrary(state, luaopen_string, LUA_STRLIBNAME);
    OpenLibrary(state, luaopen_table, LUA_TABLIBNAME);
    OpenLibrary(state, luaopen_math, LUA_MATHLIBNAME);
    OpenClock(state);
    for (const char* name : kRemovedGlobals) {
        lua_pushnil(state);
        lua_setfield(state, LUA_GLOBALSINDEX, name);
    }
    return 0;
}

struct tagAgent {
    WORD port;
    char* host;
    bool named;
};

// Runs unprotected code (a global lookup may run the script's metamethods)
// under lua_cpcall.
int CallEnumAgent(lua_State* state)
{
    auto* agent = static_cast<tagAgent*>(lua_touserdata(state, 1));
    lua_getfield(state, LUA_GLOBALSINDEX, "enumAgent");
    lua_call(state, 0, 2);
    // The interpreter's own conversion: a numeric text counts, a fraction is
    // cut as the interpreter cuts it, anything else is 0.
    const WORD port = WORD(static_cast<unsigned long>(lua_tointeger(state, -2)) & 0xFFFFu);
    if (port == 0 || lua_type(state, -1) != LUA_TSTRING) return 0;
    size_t length = 0;
    const char* host = lua_tolstring(state, -1, &length);
    if (length == 0 || length >= CRelayScript::kHostSizeMax || std::strlen(host) != length) return 0;
    std::memcpy(agent->host, host, length + 1);
    agent->port = port;
    agent->named = true;
    return 0;
}

// The script's text as the interpreter should see it: a first line starting
// with "#" is left out as a script file's would be (its line break stays, so
// that line numbers hold). Fails for a file too long or a precompiled chunk.
bool ReadScript(const char* path, std::vector<char>& text, size_t& start)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    text.resize(CRelayScript::kScriptSizeMax + 1);
    size_t count = std::fread(text.data(), 1, text.size(), file);
    std::fclose(file);
    text.resize(count);
    if (count > CRelayScript::kScriptSizeMax) return false;
    start = 0;
    if (count != 0 && text[0] == '#') {
        while (start < count && text[start] != '\n') ++start;
    }
    return start == count || text[start] != LUA_SIGNATURE[0];
}

}  // namespace

CRelayScript::CRelayScript() : m_pLuaState(nullptr), m_Budget{0, 0} {}

CRelayScript::~CRelayScript()
{
    if (m_pLuaState != nullptr) lua_close(m_pLuaState);
}

bool CRelayScript::CreateState()
{
    m_pLuaState = lua_newstate(BudgetAlloc, &m_Budget);
    if (m_pLuaState == nullptr) return false;
    if (lua_cpcall(m_pLuaState, OpenRestricted, nullptr) != 0) {
        lua_close(m_pLuaState);
        m_pLuaState = nullptr;
        m_Budget = tagBudget{0, 0};
        return false;
    }
    lua_sethook(m_pLuaState, CountHook, LUA_MASKCOUNT, kHookEvery);
    return true;
}

int CRelayScript::GetStackHeight() const
{
    return m_pLuaState == nullptr ? 0 : lua_gettop(m_pLuaState);
}

bool CRelayScript::EnumAgent(const char* scriptPath, WORD& port, char (&host)[kHostSizeMax])
{
    if (scriptPath == nullptr) return false;
    std::vector<char> text;
    size_t start = 0;
    if (!ReadScript(scriptPath, text, start)) return false;
    if (m_pLuaState == nullptr && !CreateState()) return false;

    lua_State* state = m_pLuaState;
    const int top = lua_gettop(state);
    m_Budget.instructions = 0;
    bool named = false;
    if (luaL_loadbuffer(state, text.data() + start, text.size() - start, "=socket.lua") == 0
        && lua_pcall(state, 0, LUA_MULTRET, 0) == 0) {
        char found[kHostSizeMax];
        tagAgent agent{0, found, false};
        if (lua_cpcall(state, CallEnumAgent, &agent) == 0 && agent.named) {
            port = agent.port;
            std::memcpy(host, found, sizeof(found));
            named = true;
        }
    }
    lua_settop(state, top);
    return named;
}
