#include "SampleComponent.h"

namespace {

LONG g_objects = 0;

class CSampleComponent : public CComponentObject<ISampleComponent, ISampleCounter> {
public:
    CSampleComponent() { InterlockedIncrement(&g_objects); }
    ~CSampleComponent() override { InterlockedDecrement(&g_objects); }
    int Answer() override { return 42; }
    int Count() override { return int(g_objects); }
};

}  // namespace

extern "C" __declspec(dllexport) void* CreateSampleComponent(const IID& iid, DWORD version)
{
    return CreateComponentObject<CSampleComponent>(iid, version);
}

// A foreign factory that breaks the rule and lets its failure out.
extern "C" __declspec(dllexport) void* CreateUnruly(const IID&, DWORD)
{
    throw "组件内部错误";
}

extern "C" __declspec(dllexport) LONG GetSampleObjectCount()
{
    return g_objects;
}

// Failures travel between modules as C-strings.
extern "C" __declspec(dllexport) void ThrowFromModule()
{
    throw "数据包效验码错误";
}
