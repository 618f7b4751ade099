// The framework's HTML view under Wine: how long its window class lives, and
// the post data it hands the browser control, watched through the task
// allocator that the control's arrays come from.
#include "HtmlView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr const char* kViewClass = "HubHtmlView";
constexpr const char* kParentClass = "HtmlViewTestWnd";

bool ViewClassRegistered()
{
    WNDCLASSA info{};
    return GetClassInfoA(GetModuleHandleA("hubframe.dll"), kViewClass, &info) != FALSE;
}

class HtmlView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CWnd::RegisterWndClass(kParentClass));
        ASSERT_TRUE(m_parent.CreateEx(0, kParentClass, "", WS_POPUP, 0, 0, 300, 200, nullptr));
    }

    CWnd m_parent;
};

TEST_F(HtmlView, WindowClassLivesFromTheFirstCreateToTheLastViewsEnd)
{
    auto first = std::make_unique<CHtmlView>();
    auto second = std::make_unique<CHtmlView>();
    ASSERT_TRUE(first->Create(m_parent.m_hWnd, {0, 0, 100, 100}, 1));
    ASSERT_TRUE(second->Create(m_parent.m_hWnd, {100, 0, 200, 100}, 2));
    EXPECT_TRUE(ViewClassRegistered());

    first.reset();
    EXPECT_TRUE(ViewClassRegistered());  // the second view's window still needs it
    EXPECT_TRUE(second->DestroyWindow());
    EXPECT_TRUE(ViewClassRegistered());  // the object may still create again
    second.reset();
    EXPECT_FALSE(ViewClassRegistered());

    // A view whose window is still up when the object ends takes it along.
    auto again = std::make_unique<CHtmlView>();
    ASSERT_TRUE(again->Create(m_parent.m_hWnd, {0, 0, 100, 100}, 3));
    HWND window = again->m_hWnd;
    again.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(ViewClassRegistered());
}

// Watches the task allocator for blocks of at least `m_size` bytes (a byte
// array of that length and its descriptor); can refuse them.
class CLargeBlockSpy : public IMallocSpy {
public:
    explicit CLargeBlockSpy(SIZE_T size) : m_size(size) {}

    bool refuse = false;
    int made = 0, refused = 0, freed = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid != IID_IUnknown && iid != IID_IMallocSpy) return *out = nullptr, E_NOINTERFACE;
        *out = static_cast<IMallocSpy*>(this);
        return S_OK;
    }
    // Lives as long as the test: the allocator may keep it past revocation.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T request) override
    {
        m_watching = request >= m_size;
        if (m_watching && refuse) {
            ++refused;
            m_watching = false;
            return 0;  // the allocation fails
        }
        return request;
    }
    void* STDMETHODCALLTYPE PostAlloc(void* actual) override
    {
        if (m_watching && actual != nullptr) {
            ++made;
            m_blocks.push_back(actual);
        }
        m_watching = false;
        return actual;
    }
    void* STDMETHODCALLTYPE PreFree(void* request, BOOL) override
    {
        if (std::erase(m_blocks, request) != 0) ++freed;
        return request;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* request, SIZE_T size, void** out, BOOL) override
    {
        *out = request;
        return size;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* actual, BOOL) override { return actual; }
    void* STDMETHODCALLTYPE PreGetSize(void* request, BOOL) override { return request; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T actual, BOOL) override { return actual; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* request, BOOL) override { return request; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}

private:
    SIZE_T m_size;
    bool m_watching = false;
    std::vector<void*> m_blocks;
};

// OLE for the length of a test, however the test ends.
struct OleSession {
    OleSession() { initialised = SUCCEEDED(OleInitialize(nullptr)); }
    ~OleSession()
    {
        if (initialised) OleUninitialize();
    }
    bool initialised;
};

TEST_F(HtmlView, PostDataGoesWholeOrNotAtAllAndItsArrayIsAlwaysFreed)
{
    OleSession ole;
    ASSERT_TRUE(ole.initialised);
    CHtmlView view;
    ASSERT_TRUE(view.Create(m_parent.m_hWnd, {0, 0, 200, 100}, 1));
    // Without a control the call stops before the data is touched.
    if (!view.HasBrowser()) GTEST_SKIP() << "no browser control on this machine";

    constexpr DWORD kPostSize = 200000;  // larger than anything else the call allocates
    std::vector<char> form(kPostSize, 'x');
    static CLargeBlockSpy spy(kPostSize);
    ASSERT_EQ(CoRegisterMallocSpy(&spy), S_OK);

    // The array cannot be made: no navigation without the data.
    spy.refuse = true;
    EXPECT_FALSE(view.Navigate2("about:blank", 0, nullptr, nullptr, form.data(), kPostSize));
    EXPECT_EQ(spy.refused, 1);
    spy.refuse = false;

    // Whatever the control answers, the array is gone when the call returns.
    view.Navigate2("about:blank", 0, nullptr, nullptr, form.data(), kPostSize);
    view.Navigate2("http://127.0.0.1:9/form", 0, "_self", "Content-Type: text/plain\r\n", form.data(), kPostSize);
    EXPECT_GE(spy.made, 2);  // the control may copy the data on its way
    EXPECT_EQ(spy.freed, spy.made);
    view.Stop();
    CoRevokeMallocSpy();
}

}  // namespace
