#pragma once
// Binds a component that lives in another library: loads the library from the
// program folder, calls its factory export with an interface id and version,
// keeps the interface, and releases it and frees the library at the end.
// Owners embed a small named subclass that fixes the four binding values.
// The class name, misspelt as it is, is the one its callers know.

#include "IUnknownEx.h"
#include "ModuleFolders.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

using ModuleCreateProc = void* (*)(const IID& iid, DWORD version);

template <class I>
class CTempldateHelper {
public:
    CTempldateHelper(const IID& iid, DWORD version, const char* moduleName, const char* createProcName)
        : m_pszCreateProc(createProcName), m_pszModuleDll(moduleName), m_hDllInstance(nullptr),
          m_pIID(&iid), m_dwVersion(version), m_pIInterface(nullptr)
    {
        m_szDescribe[0] = '\0';
    }
    CTempldateHelper(const CTempldateHelper&) = delete;
    CTempldateHelper& operator=(const CTempldateHelper&) = delete;
    virtual ~CTempldateHelper() { CloseInstance(); }

    bool CreateInstance()
    {
        CloseInstance();
        if (m_pszModuleDll == nullptr || m_pszModuleDll[0] == '\0') return false;
        try {
            char path[MAX_PATH];
            if (!ProgramFolderPath(m_pszModuleDll, path, sizeof(path))) {
                Describe("%s 加载失败，错误代码：%ld ！", m_pszModuleDll, long(ERROR_FILENAME_EXCED_RANGE));
                return false;
            }
            m_hDllInstance = LoadLibraryA(path);
            if (m_hDllInstance == nullptr) {
                Describe("%s 加载失败，错误代码：%ld ！", m_pszModuleDll, long(GetLastError()));
                return false;
            }
            auto create = reinterpret_cast<ModuleCreateProc>(
                reinterpret_cast<void*>(GetProcAddress(m_hDllInstance, m_pszCreateProc)));
            if (create == nullptr) {
                Describe("%s 组件创建函数 %s 不存在，错误代码：%ld ！", m_pszModuleDll, m_pszCreateProc,
                         long(GetLastError()));
                return false;
            }
            m_pIInterface = static_cast<I*>(create(*m_pIID, m_dwVersion));
            if (m_pIInterface == nullptr) {
                Describe("%s 组件创建函数 %s 创建组件失败 ！", m_pszModuleDll, m_pszCreateProc);
                return false;
            }
        } catch (...) {
            Describe("%s 组件创建函数 %s 发生了异常错误 ！", m_pszModuleDll, m_pszCreateProc);
            return false;
        }
        return true;
    }

    bool CloseInstance()
    {
        if (m_pIInterface != nullptr) {
            m_pIInterface->Release();
            m_pIInterface = nullptr;
        }
        if (m_hDllInstance != nullptr) {
            FreeLibrary(m_hDllInstance);
            m_hDllInstance = nullptr;
        }
        return true;
    }

    I* GetInterface() const { return m_pIInterface; }
    I* operator->() const { return m_pIInterface; }
    const char* GetErrorDescribe() const { return m_szDescribe; }
    HINSTANCE GetModule() const { return m_hDllInstance; }

private:
    template <class... Args>
    void Describe(const char* format, Args... args)
    {
        std::snprintf(m_szDescribe, sizeof(m_szDescribe), format, args...);
    }

    const char* m_pszCreateProc;
    const char* m_pszModuleDll;
    HINSTANCE m_hDllInstance;
    const IID* m_pIID;
    DWORD m_dwVersion;
    I* m_pIInterface;
    char m_szDescribe[256];
};
