#include "Extensions.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex g_extensionsLock;
std::vector<HINSTANCE> g_extensions;

}  // namespace

bool HubRegisterExtension(HINSTANCE module)
{
    if (module == nullptr) return false;
    std::lock_guard<std::mutex> hold(g_extensionsLock);
    if (std::find(g_extensions.begin(), g_extensions.end(), module) != g_extensions.end()) return false;
    g_extensions.push_back(module);
    return true;
}

void HubUnregisterExtension(HINSTANCE module)
{
    std::lock_guard<std::mutex> hold(g_extensionsLock);
    std::erase(g_extensions, module);
}

HINSTANCE HubFindResourceModule(const char* name, const char* type)
{
    std::vector<HINSTANCE> modules{::GetModuleHandleA(nullptr)};
    {
        // Searched outside the lock: finding a resource may wait for the
        // loader, whose lock a library's DllMain holds while it waits for ours.
        std::lock_guard<std::mutex> hold(g_extensionsLock);
        modules.insert(modules.end(), g_extensions.begin(), g_extensions.end());
    }
    for (HINSTANCE module : modules)
        if (::FindResourceA(module, name, type) != nullptr) return module;
    return nullptr;
}
