/*
 * Checks the packed interface-version rule, and the component base's interface lookup, factory and
 * release, using two small test interfaces. A version packs four bytes with the major version
 * highest. InterfaceVersionCheck decides whether a requested version can be served. QueryInterface
 * and CreateComponentObject both apply that check together with a comparison of the interface id.
 * CTwoFaced serves both interfaces from one object and counts live instances in g_alive, which the
 * factory and release tests reset first so they can see when an object is destroyed.
 */
#include "IUnknownEx.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionRule, PackedVersionBytes)
{
    // 0x01010100 reads as major 1, minor 1, revision 1 and a low byte of 0, and it is the served
    // version in most rows of the table below.
    EXPECT_EQ(INTERFACE_VERSION, 0x01010100u);
    // The bytes are read from the top down: in 0x04030201 the top byte 4 is the major, 3 the minor
    // and 2 the revision, and the low byte 1 has no getter here.
    EXPECT_EQ(GetVersionMajor(0x04030201), 4);
    EXPECT_EQ(GetVersionMinor(0x04030201), 3);
    EXPECT_EQ(GetVersionRevision(0x04030201), 2);
}

TEST(VersionRule, RequestAgainstServed)
{
    struct Case { DWORD requested; DWORD served; bool accepted; };
    // As tested: a minor that differs in either direction fails, as does a higher major. A
    // requested revision up to the served one passes (0 and 1 against 1) and a higher one fails
    // (2). The low byte is ignored, so 255 still passes.
    const Case cases[] = {
        {PackVersion(1, 1, 1, 0), INTERFACE_VERSION, true},
        {PackVersion(1, 1, 0, 0), INTERFACE_VERSION, true},
        {PackVersion(1, 1, 0, 255), INTERFACE_VERSION, true},
        {PackVersion(1, 1, 1, 255), INTERFACE_VERSION, true},
        {PackVersion(1, 1, 2, 0), INTERFACE_VERSION, false},
        {PackVersion(1, 2, 1, 0), INTERFACE_VERSION, false},
        {PackVersion(2, 1, 1, 0), INTERFACE_VERSION, false},
        {PackVersion(1, 0, 1, 0), INTERFACE_VERSION, false},
        {PackVersion(1, 2, 1, 0), PackVersion(1, 2, 1, 0), true},
    };
    // Streaming the requested value in hex names the failing row by its packed bytes.
    for (const Case& c : cases)
        EXPECT_EQ(InterfaceVersionCheck(c.requested, c.served), c.accepted) << std::hex << c.requested;
}

struct IFirst : IUnknownEx {
    // The two ids differ only in their last byte, so the lookup has to tell them apart by that
    // byte alone.
    static constexpr GUID kId{0x11111111, 0x1111, 0x1111, {1, 1, 1, 1, 1, 1, 1, 1}};
    virtual int First() = 0;
};

struct ISecond : IUnknownEx {
    static constexpr GUID kId{0x11111111, 0x1111, 0x1111, {1, 1, 1, 1, 1, 1, 1, 2}};
    virtual int Second() = 0;
};

// Live-object count: CTwoFaced's constructor raises it and its destructor lowers it, so a test can
// see a destruction happen.
int g_alive = 0;

class CTwoFaced : public CComponentObject<IFirst, ISecond> {
public:
    CTwoFaced() { ++g_alive; }
    ~CTwoFaced() override { --g_alive; }
    int First() override { return 1; }
    int Second() override { return 2; }
};

// Reports itself invalid, so the release test can show that Release returns true yet leaves such
// an object alive.
class CInvalid : public CTwoFaced {
public:
    bool IsValid() override { return false; }
};

TEST(QueryRule, ServesEachInterfaceOfTheSameObject)
{
    CTwoFaced object;
    auto* first = static_cast<IFirst*>(object.QueryInterface(IFirst::kId, INTERFACE_VERSION));
    auto* second = static_cast<ISecond*>(object.QueryInterface(ISecond::kId, INTERFACE_VERSION));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->First(), 1);
    EXPECT_EQ(second->Second(), 2);
    // Any sub-object answers for the whole object.
    EXPECT_EQ(second->QueryInterface(IFirst::kId, INTERFACE_VERSION), first);
    // IUnknownEx answers with the primary interface.
    EXPECT_EQ(second->QueryInterface(IUnknownEx::kId, INTERFACE_VERSION), static_cast<void*>(first));
}

TEST(QueryRule, RefusedVersionAndUnknownIdGiveNull)
{
    CTwoFaced object;
    const GUID unknown{0x22222222, 0x2222, 0x2222, {2, 2, 2, 2, 2, 2, 2, 2}};
    GUID nearly = IFirst::kId;
    nearly.Data4[7] ^= 0x80;  // ids are compared over all 16 bytes
    EXPECT_EQ(object.QueryInterface(unknown, INTERFACE_VERSION), nullptr);
    EXPECT_EQ(object.QueryInterface(nearly, INTERFACE_VERSION), nullptr);
    // Revision 2 is above the served revision 1, so even a known id gives null. Major 2 refuses
    // even the base IUnknownEx id.
    EXPECT_EQ(object.QueryInterface(IFirst::kId, PackVersion(1, 1, 2, 0)), nullptr);
    EXPECT_EQ(object.QueryInterface(IUnknownEx::kId, PackVersion(2, 1, 1, 0)), nullptr);
}

TEST(Factory, HandsOutTheRequestedInterfaceOrLeavesNoObject)
{
    g_alive = 0;
    // The factory hands back the ISecond pointer of a fresh object. Releasing that one reference
    // destroys it, which brings g_alive back to 0.
    void* made = CreateComponentObject<CTwoFaced>(ISecond::kId, INTERFACE_VERSION);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(g_alive, 1);
    EXPECT_TRUE(static_cast<ISecond*>(made)->Release());  // release through a secondary interface
    EXPECT_EQ(g_alive, 0);

    const GUID unknown{0x33333333, 0x3333, 0x3333, {3, 3, 3, 3, 3, 3, 3, 3}};
    // Neither an unknown id nor a refused minor version leaves an object alive, as g_alive staying
    // 0 shows.
    EXPECT_EQ(CreateComponentObject<CTwoFaced>(unknown, INTERFACE_VERSION), nullptr);
    EXPECT_EQ(CreateComponentObject<CTwoFaced>(IFirst::kId, PackVersion(1, 2, 1, 0)), nullptr);
    EXPECT_EQ(g_alive, 0);
}

// The constructor throws. The test expects the factory to absorb the exception and return null.
struct CThrowsWhileMade : CComponentObject<IFirst> {
    CThrowsWhileMade() { throw "构造失败"; }
    int First() override { return 0; }
};

TEST(Factory, FailureWhileMakingGivesNull)
{
    EXPECT_EQ(CreateComponentObject<CThrowsWhileMade>(IFirst::kId, INTERFACE_VERSION), nullptr);
}

TEST(Release, InvalidObjectIsNotDestroyedButReleaseSucceeds)
{
    g_alive = 0;
    // Made with new because Release leaves an invalid object alive, so the test must delete it
    // itself.
    auto* object = new CInvalid;
    EXPECT_TRUE(object->Release());
    EXPECT_EQ(g_alive, 1);
    delete object;
    EXPECT_EQ(g_alive, 0);
}

}  // namespace
