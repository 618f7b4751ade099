// The COM reference holder against an object that counts its references and
// records when it ends.
#include "ComRef.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// A second interface of the counted object, for queries.
const IID kOtherId{0x5D1F3C10, 0x7E2B, 0x4C8A, {0x9B, 0x01, 0x6A, 0x33, 0x2E, 0x55, 0x10, 0xC7}};

// What the test reads, kept outside the object so that it can be read after
// the object is gone.
struct Counts {
    ULONG references = 1;
    bool ended = false;
};

class CCountedObject : public IUnknown {
public:
    explicit CCountedObject(Counts* counts) : m_counts(counts) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid != IID_IUnknown && iid != kOtherId) return *out = nullptr, E_NOINTERFACE;
        *out = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_counts->references; }
    // Not inlined: inside the holders' destructors GCC cannot see that the
    // count stays above zero and warns of a use after free.
    [[gnu::noinline]] ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --m_counts->references;
        if (left == 0) {
            m_counts->ended = true;
            delete this;
        }
        return left;
    }

private:
    virtual ~CCountedObject() = default;
    Counts* m_counts;
};

TEST(ComRef, AdoptShareCopyAndMoveKeepTheCountExact)
{
    Counts counts;
    auto* object = new CCountedObject(&counts);
    {
        auto adopted = CComRef<CCountedObject>::Adopt(object);  // the creation's reference
        EXPECT_EQ(counts.references, 1u);
        {
            auto shared = CComRef<CCountedObject>::Share(object);
            EXPECT_EQ(counts.references, 2u);
            CComRef<CCountedObject> copy = shared;
            EXPECT_EQ(counts.references, 3u);
            CComRef<CCountedObject> moved = std::move(copy);
            EXPECT_EQ(counts.references, 3u);
            EXPECT_FALSE(copy);
            EXPECT_EQ(moved.Get(), object);

            CComRef<CCountedObject> assigned;
            assigned = moved;  // copy assignment
            EXPECT_EQ(counts.references, 4u);
            assigned = std::move(moved);  // onto the same object: one reference goes
            EXPECT_EQ(counts.references, 3u);
            EXPECT_FALSE(moved);
            auto& self = assigned;
            assigned = self;
            EXPECT_EQ(counts.references, 3u);
            EXPECT_EQ(assigned.Get(), object);
        }
        EXPECT_EQ(counts.references, 1u);
        EXPECT_FALSE(counts.ended);
    }
    EXPECT_TRUE(counts.ended);
    EXPECT_EQ(counts.references, 0u);
}

TEST(ComRef, ResetReceiveHandOverAndQuery)
{
    Counts first, second;
    auto held = CComRef<CCountedObject>::Adopt(new CCountedObject(&first));

    // An out parameter: whatever was held is released before it is written.
    *held.Receive() = new CCountedObject(&second);
    EXPECT_TRUE(first.ended);

    CComRef<IUnknown> other = held.Query<IUnknown>(kOtherId);
    EXPECT_EQ(second.references, 2u);
    EXPECT_FALSE(held.Query<IUnknown>(IID_IDispatch));
    EXPECT_EQ(second.references, 2u);

    // Handing over leaves the holder empty and the count to the receiver.
    IUnknown* handed = other.HandOver();
    EXPECT_FALSE(other);
    EXPECT_EQ(second.references, 2u);
    handed->Release();

    held.Reset();
    EXPECT_TRUE(second.ended);
    EXPECT_FALSE(held);
    held.Reset();  // empty: nothing to release
    EXPECT_FALSE(CComRef<CCountedObject>().Query<IUnknown>(kOtherId));
}

}  // namespace
