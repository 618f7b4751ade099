#include "SkinAttribute.h"

CFont CSkinAttribute::m_DefaultFont;
std::string CSkinAttribute::s_resourceDirectory;

void CSkinAttribute::SetResourceDirectory(const char* folder)
{
    s_resourceDirectory = folder != nullptr ? folder : "";
    while (!s_resourceDirectory.empty() && (s_resourceDirectory.back() == '\\' || s_resourceDirectory.back() == '/'))
        s_resourceDirectory.pop_back();
}

const char* CSkinAttribute::GetResourceDirectory()
{
    return s_resourceDirectory.c_str();
}

std::string CSkinAttribute::ResourcePath(const char* relative)
{
    std::string path = s_resourceDirectory;
    if (relative == nullptr || *relative == '\0') return path;
    if (*relative != '\\' && *relative != '/') path += '\\';
    return path + relative;
}
