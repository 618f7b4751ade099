#pragma once
// The room host of a Windows test: the skin library started with the
// staged skin, the host window made (hidden unless asked), the demo room
// opened; messages pumped on request.

#include "RoomHost.h"
#include "SkinAttribute.h"
#include "SkinRecordFile.h"
#include "SkinUi.h"

#include <gtest/gtest.h>

#include <memory>

// The skin library with the staged skin (its scroll picture among others).
inline void StartStagedSkin()
{
    ASSERT_TRUE(InitSkinUi(SKINUI_LEVEL));
    CSkinAttribute::SetResourceDirectory(ROOM_TEST_RES);
    CSkinRecordFile record;
    ASSERT_TRUE(CSkinAttribute::LoadSkinAttribute(&record, false));
}

class RoomWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartStagedSkin(); }
    static void TearDownTestSuite() { UninitSkinUi(); }

    void SetUp() override
    {
        m_Host = std::make_unique<CRoomHost>();
        ASSERT_TRUE(m_Host->Create(1000, 700, true));
    }
    void TearDown() override
    {
        m_Host->DestroyWindow();
        m_Host.reset();
    }
    bool Open(const tagDemoRoom& room, bool hide = false)
    {
        bool opened = m_Host->OpenRoom(room, hide);
        Pump();
        return opened;
    }
    static void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    std::unique_ptr<CRoomHost> m_Host;
};
