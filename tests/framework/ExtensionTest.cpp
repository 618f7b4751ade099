// Extension libraries under Wine: the registration rules, the lookup order
// over the program and two libraries holding the same template, a dialog
// constructed without a module finding its template through them, and the
// client's libraries registering themselves while they are loaded.
#include "Dialog.h"
#include "Extensions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

class Extensions : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        m_first = LoadLibraryA("frame_ext_first.dll");
        m_second = LoadLibraryA("frame_ext_second.dll");
    }
    void SetUp() override
    {
        ASSERT_NE(m_first, nullptr);
        ASSERT_NE(m_second, nullptr);
    }
    // A failed test leaves nothing registered for the next.
    void TearDown() override
    {
        HubUnregisterExtension(m_first);
        HubUnregisterExtension(m_second);
    }

    static HINSTANCE Holder(UINT id) { return HubFindResourceModule(MAKEINTRESOURCEA(id), RT_DIALOG); }

    static inline HINSTANCE m_first = nullptr;
    static inline HINSTANCE m_second = nullptr;
};

TEST_F(Extensions, NullAndRepeatedRegistrationsAreRefused)
{
    EXPECT_FALSE(HubRegisterExtension(nullptr));
    EXPECT_TRUE(HubRegisterExtension(m_first));
    EXPECT_FALSE(HubRegisterExtension(m_first));
    HubUnregisterExtension(m_first);
    HubUnregisterExtension(m_first);  // no longer known: nothing happens
    EXPECT_TRUE(HubRegisterExtension(m_first));
}

TEST_F(Extensions, LookupTakesTheProgramThenTheLibrariesInRegistrationOrder)
{
    EXPECT_EQ(Holder(300), nullptr);
    ASSERT_TRUE(HubRegisterExtension(m_second));
    ASSERT_TRUE(HubRegisterExtension(m_first));
    EXPECT_EQ(Holder(300), m_second);
    EXPECT_EQ(Holder(301), GetModuleHandleA(nullptr));
    EXPECT_EQ(HubFindResourceModule(MAKEINTRESOURCEA(300), RT_RCDATA), nullptr);  // the type counts too

    HubUnregisterExtension(m_second);
    EXPECT_EQ(Holder(300), m_first);
    ASSERT_TRUE(HubRegisterExtension(m_second));  // now after the first
    EXPECT_EQ(Holder(300), m_first);
    HubUnregisterExtension(m_first);
    HubUnregisterExtension(m_second);
    EXPECT_EQ(Holder(300), nullptr);
}

std::string Caption(HWND window)
{
    char text[32] = "";
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

TEST_F(Extensions, DialogWithoutAModuleTakesTheTemplateFromTheProgramOrALibrary)
{
    CDialog missing(300, nullptr, nullptr);
    EXPECT_EQ(missing.DoModal(), -1);

    ASSERT_TRUE(HubRegisterExtension(m_first));
    ASSERT_TRUE(HubRegisterExtension(m_second));
    for (auto [id, caption] : {std::pair{300u, "first"}, {301u, "program"}}) {
        CDialog dialog(id, nullptr, nullptr);
        ASSERT_TRUE(dialog.Create()) << id;
        EXPECT_EQ(Caption(dialog.m_hWnd), caption);
        dialog.DestroyWindow();
    }
    HubUnregisterExtension(m_first);
    CDialog dialog(300, nullptr, nullptr);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(Caption(dialog.m_hWnd), "second");
    dialog.DestroyWindow();
}

TEST_F(Extensions, TheClientsLibrariesRegisterWhileLoadedAndRefuseToLoadWhenTheyCannot)
{
    for (auto [name, templateId] : {std::pair{"logon.dll", 13002u}, {"network.dll", 0u}}) {
        SCOPED_TRACE(name);
        HMODULE module = LoadLibraryA(name);
        ASSERT_NE(module, nullptr);
        EXPECT_FALSE(HubRegisterExtension(module));  // the library did already
        if (templateId != 0) {
            EXPECT_EQ(Holder(templateId), module);
        }
        FreeLibrary(module);
        ASSERT_EQ(GetModuleHandleA(name), nullptr);
        if (templateId != 0) {
            EXPECT_EQ(Holder(templateId), nullptr);
        }

        // Loaded again, the library lands at the same address, where a
        // registration left in its way refuses it.
        ASSERT_TRUE(HubRegisterExtension(module));
        HMODULE refused = LoadLibraryA(name);
        EXPECT_EQ(refused, nullptr);
        if (refused != nullptr) FreeLibrary(refused);
        HubUnregisterExtension(module);
        HMODULE again = LoadLibraryA(name);
        EXPECT_EQ(again, module);
        if (again != nullptr) FreeLibrary(again);
    }
}

TEST_F(Extensions, ThreadsRegisterAndLeaveTogether)
{
    // Handles that are only compared, never searched.
    constexpr int kThreads = 4, kRounds = 500;
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &refused] {
            for (int round = 0; round < kRounds; ++round) {
                auto module = reinterpret_cast<HINSTANCE>(UINT_PTR(0x10000 * (t * kRounds + round + 1)));
                if (!HubRegisterExtension(module)) ++refused;
                if (round % 2 == 0) HubUnregisterExtension(module);
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(refused, 0);
    // The odd rounds stayed registered, the even ones left.
    for (int t = 0; t < kThreads; ++t)
        for (int round = 0; round < kRounds; ++round) {
            auto module = reinterpret_cast<HINSTANCE>(UINT_PTR(0x10000 * (t * kRounds + round + 1)));
            EXPECT_EQ(HubRegisterExtension(module), round % 2 == 0) << t << "/" << round;
            HubUnregisterExtension(module);
        }
}

}  // namespace
