// The chat components as the lobby and framekit's dialogs bind them: by
// factory name through the component loader, from framekit.dll and from
// element.dll, which serve the same names.
#include "FramekitInterface.h"
#include "TempldateHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using LiveObjectsProc = int (*)();

class ChatLibrary : public ::testing::TestWithParam<const char*> {
protected:
    template <class I>
    struct Helper : CTempldateHelper<I> {
        Helper(const char* library, const char* factory, DWORD version = INTERFACE_VERSION, const IID& iid = I::kId)
            : CTempldateHelper<I>(iid, version, library, factory)
        {
        }
    };

    // The library's count of live chat objects, read through its test probe.
    static int LiveObjects(HMODULE library)
    {
        auto probe = reinterpret_cast<LiveObjectsProc>(
            reinterpret_cast<void*>(GetProcAddress(library, "FramekitLiveObjects")));
        return probe != nullptr ? probe() : -1;
    }
};

TEST_P(ChatLibrary, ServesEachFactoryByName)
{
    Helper<IChatElementContainer> container(GetParam(), "CreateChatElementContainer");
    ASSERT_TRUE(container.CreateInstance()) << container.GetErrorDescribe();
    tagChatElement hug{1, "hug", "%1抱了抱%2", "抱抱自己"};
    EXPECT_TRUE(container->AddElement(&hug));
    EXPECT_EQ(container->FindElement("HUG")->strToSelf, "抱抱自己");
    EXPECT_EQ(container->QueryInterface(IUnknownEx::kId, INTERFACE_VERSION), container.GetInterface());
}

TEST_P(ChatLibrary, RefusedIdsAndVersionsLeaveNoObject)
{
    Helper<IChatElementContainer> probe(GetParam(), "CreateChatElementContainer");
    ASSERT_TRUE(probe.CreateInstance());
    const int alive = LiveObjects(probe.GetModule());
    ASSERT_GE(alive, 1);
    struct Case {
        DWORD version;
        bool served;
    } versions[] = {{0x01010000, true}, {0x01010109, true}, {0x01010200, false},
                    {0x01020100, false}, {0x01020000, false}, {0x02010100, false}};
    for (const Case& c : versions) {
        Helper<IChatElementContainer> helper(GetParam(), "CreateChatElementContainer", c.version);
        EXPECT_EQ(helper.CreateInstance(), c.served) << std::hex << c.version;
        EXPECT_EQ(LiveObjects(probe.GetModule()), alive + (c.served ? 1 : 0)) << std::hex << c.version;
    }
    Helper<IChatElementContainer> wrongId(GetParam(), "CreateChatElementContainer", INTERFACE_VERSION,
                                          IExpression::kId);
    EXPECT_FALSE(wrongId.CreateInstance());
    EXPECT_STREQ(wrongId.GetErrorDescribe(),
                 (std::string(GetParam()) + " 组件创建函数 CreateChatElementContainer 创建组件失败 ！").c_str());
    EXPECT_EQ(LiveObjects(probe.GetModule()), alive);
}

INSTANTIATE_TEST_SUITE_P(BothLibraries, ChatLibrary, ::testing::Values("framekit.dll", "element.dll"));

}  // namespace
