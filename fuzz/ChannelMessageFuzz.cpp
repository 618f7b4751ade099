// Arbitrary bytes as a WM_COPYDATA's data: a message is read only when its
// head matches its size exactly, and then its data lies inside the bytes.
#include "ChannelMessage.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tagChannelMessage message;
    if (!ReadChannelMessage(CHANNEL_COPYDATA_TAG, data, size, message)) {
        FUZZ_CHECK(message.pcbData == nullptr && message.wDataSize == 0);
        return 0;
    }
    FUZZ_CHECK(size == CHANNEL_HEAD_SIZE + message.wDataSize);
    FUZZ_CHECK(message.wDataSize == 0 || message.pcbData == data + CHANNEL_HEAD_SIZE);
    std::vector<BYTE> again = WriteChannelMessage(message.wMainCmdID, message.wSubCmdID, message.pcbData, message.wDataSize);
    FUZZ_CHECK(again.size() == size && std::equal(again.begin(), again.end(), data));
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto bytes = [](const std::vector<BYTE>& message) { return std::string(message.begin(), message.end()); };
    return {bytes(WriteChannelMessage(1, 2, "\x01\x00\x02\x00", 4)), bytes(WriteChannelMessage(0, 1, nullptr, 0)),
            bytes(WriteChannelMessage(2, 1, std::string(90, 'r').data(), 90)), "\x01\x00\x05\x00"};
}
