// The chat components as the lobby and framekit's dialogs bind them: by
// factory name through the component loader, from framekit.dll and from
// element.dll, which serve the same names.
#include "FramekitInterface.h"
#include "TempldateHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using LiveObjectsProc = int (*)();

// Parameterised by the library file name, so every test in the suite runs once against each
// library that serves the chat factories.
class ChatLibrary : public ::testing::TestWithParam<const char*> {
protected:
    template <class I>
    struct Helper : CTempldateHelper<I> {
        // Puts the library before the factory and defaults the version and interface id to the
        // interface's own, so a test names only what it varies.
        Helper(const char* library, const char* factory, DWORD version = INTERFACE_VERSION, const IID& iid = I::kId)
            : CTempldateHelper<I>(iid, version, library, factory)
        {
        }
    };

    // The library's count of live chat objects, read through its test probe.
    static int LiveObjects(HMODULE library)
    {
        // The cast through void* turns the FARPROC into the probe's signature. A library without
        // the export gives -1, which the ASSERT_GE(alive, 1) below rejects.
        auto probe = reinterpret_cast<LiveObjectsProc>(
            reinterpret_cast<void*>(GetProcAddress(library, "FramekitLiveObjects")));
        return probe != nullptr ? probe() : -1;
    }
};

// Each factory, its interface id and the count of its objects a call adds.
struct tagFactory {
    const char* name;
    const IID* iid;
};
constexpr tagFactory kFactories[] = {
    {"CreateChatElementContainer", &IChatElementContainer::kId},
    {"CreateMessageProxy", &IMessageProxy::kId},
    {"CreateExpression", &IExpression::kId},
};

TEST_P(ChatLibrary, ServesEachFactoryByName)
{
    for (const tagFactory& factory : kFactories) {
        SCOPED_TRACE(factory.name);
        // Goes through the generic IUnknownEx helper but asks for each factory's own id, so one
        // loop body checks every factory.
        Helper<IUnknownEx> object(GetParam(), factory.name, INTERFACE_VERSION, *factory.iid);
        ASSERT_TRUE(object.CreateInstance()) << object.GetErrorDescribe();
        EXPECT_TRUE(object->IsValid());
        // One object under both ids.
        EXPECT_EQ(object->QueryInterface(IUnknownEx::kId, INTERFACE_VERSION), object.GetInterface());
        EXPECT_EQ(object->QueryInterface(*factory.iid, INTERFACE_VERSION), object.GetInterface());
    }
    Helper<IChatElementContainer> container(GetParam(), "CreateChatElementContainer");
    ASSERT_TRUE(container.CreateInstance()) << container.GetErrorDescribe();
    // The element is looked up below as "HUG", so this also shows that the library's container
    // matches names without regard to case.
    tagChatElement hug{1, "hug", "%1抱了抱%2", "抱抱自己"};
    EXPECT_TRUE(container->AddElement(&hug));
    EXPECT_EQ(container->FindElement("HUG")->strToSelf, "抱抱自己");
}

TEST_P(ChatLibrary, RefusedIdsAndVersionsLeaveNoObject)
{
    Helper<IChatElementContainer> probe(GetParam(), "CreateChatElementContainer");
    ASSERT_TRUE(probe.CreateInstance());
    // The probe container stays alive for the whole test, so the baseline is at least one. Every
    // later count is compared with it.
    const int alive = LiveObjects(probe.GetModule());
    ASSERT_GE(alive, 1);
    // A version is served when its top two bytes are 0x0101 and its third byte is 0x01 or less,
    // whatever the low byte. A higher third byte, another second byte or another first byte is
    // refused.
    struct Case {
        DWORD version;
        bool served;
    } versions[] = {{0x01010000, true}, {0x01010109, true}, {0x01010200, false},
                    {0x01020100, false}, {0x01020000, false}, {0x02010100, false}};
    for (const tagFactory& factory : kFactories) {
        SCOPED_TRACE(factory.name);
        for (const Case& c : versions) {
            Helper<IUnknownEx> helper(GetParam(), factory.name, c.version, *factory.iid);
            EXPECT_EQ(helper.CreateInstance(), c.served) << std::hex << c.version;
            // While its helper is in scope, a served request must add exactly one live object and
            // a refused one must add none, so a refusal creates nothing.
            EXPECT_EQ(LiveObjects(probe.GetModule()), alive + (c.served ? 1 : 0)) << std::hex << c.version;
        }
        // Another component's id, and an id no component has.
        static const IID kNobody = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
        // The first wrong id belongs to a sibling component: IExpression's for the other factories
        // and IMessageProxy's for the expression factory. No factory is ever handed its own id
        // here.
        for (const IID* wrong : {factory.iid == &IExpression::kId ? &IMessageProxy::kId : &IExpression::kId, &kNobody}) {
            Helper<IUnknownEx> refused(GetParam(), factory.name, INTERFACE_VERSION, *wrong);
            EXPECT_FALSE(refused.CreateInstance());
            // The refusal text is built from the library name and the factory name, so the
            // expected string is assembled from the same parts.
            EXPECT_STREQ(refused.GetErrorDescribe(),
                         (std::string(GetParam()) + " 组件创建函数 " + factory.name + " 创建组件失败 ！").c_str());
            EXPECT_EQ(LiveObjects(probe.GetModule()), alive);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLibraries, ChatLibrary, ::testing::Values("framekit.dll", "element.dll"));

}  // namespace
