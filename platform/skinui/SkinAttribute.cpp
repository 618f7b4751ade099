#include "SkinAttribute.h"

namespace {

std::string g_resourceDirectory;

}  // namespace

CFont CSkinAttribute::m_DefaultFont;

void CSkinAttribute::SetResourceDirectory(const char* folder)
{
    g_resourceDirectory = folder != nullptr ? folder : "";
    while (!g_resourceDirectory.empty() && (g_resourceDirectory.back() == '\\' || g_resourceDirectory.back() == '/'))
        g_resourceDirectory.pop_back();
}

const char* CSkinAttribute::GetResourceDirectory()
{
    return g_resourceDirectory.c_str();
}

std::string CSkinAttribute::ResourcePath(const char* relative)
{
    std::string path = g_resourceDirectory;
    if (relative == nullptr || *relative == '\0') return path;
    if (*relative != '\\' && *relative != '/') path += '\\';
    return path + relative;
}
