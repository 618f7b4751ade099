// The slot order of the two login-window interfaces: the lobby and logon.dll
// are built apart and call each other by slot.
#include "LogonInterface.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

// The vtable slot of a virtual member function, read from the member pointer
// as GCC lays it out on x86 (the address field holds 1 + the slot's byte offset).
template <class F>
std::ptrdiff_t SlotOf(F member)
{
    static_assert(sizeof(member) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &member, sizeof(raw));
    EXPECT_EQ(raw[0] % std::ptrdiff_t(sizeof(void*)), 1) << "not a virtual function";
    return (raw[0] - 1) / std::ptrdiff_t(sizeof(void*));
}

TEST(LogonInterfaces, SlotOrderAndTheSharedId)
{
    using SendWithData = bool (ILoginWndSink::*)(WORD, WORD, const void*, WORD);
    using SendHeader = bool (ILoginWndSink::*)(WORD, WORD);
    EXPECT_EQ(SlotOf(&ILoginWndSink::IsValid), 0);
    EXPECT_EQ(SlotOf(&ILoginWndSink::QueryInterface), 2);
    EXPECT_EQ(SlotOf(static_cast<SendWithData>(&ILoginWndSink::SendData)), 3);
    EXPECT_EQ(SlotOf(static_cast<SendHeader>(&ILoginWndSink::SendData)), 4);
    EXPECT_EQ(SlotOf(&ILoginWndSink::CloseSocket), 5);
    EXPECT_EQ(SlotOf(&ILoginWndSink::OnLogonFinish), 6);
    EXPECT_EQ(SlotOf(&ILobbyWndSink::OnLoginWndEvent), 3);
    EXPECT_EQ(SlotOf(&ILobbyWndSink::OnLogonPacket), 4);

    const GUID expected{0x77740B0B, 0xF455, 0x4B24, {0x85, 0xF0, 0x06, 0xA0, 0x42, 0xDF, 0xC5, 0xD5}};
    EXPECT_TRUE(SameInterfaceId(ILoginWndSink::kId, expected));
    EXPECT_TRUE(SameInterfaceId(ILobbyWndSink::kId, expected));
}

}  // namespace
