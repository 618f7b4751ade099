// The connect-result texts, compared as the GBK bytes the user sees.
#include "SocketErrorText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SocketErrorText, EveryEntryAndTheFallback)
{
    struct Case {
        int error;
        const char* text;
    } cases[] = {
        {0, "操作执行成功"},
        {10049, "目标服务器地址格式不正确，请检查后再次尝试！"},
        {10060, "连接超时，可能是目标服务器不存在或者服务器地址格式不正确！"},
        {10061, "目标服务器繁忙或者没有启动！"},
        {10065, "网络连接失败，请检查是否已经成功拨号和连接 Internet ！"},
        {10050, "网络中断或者网络链接失败！"},
        {-1, "网络中断或者网络链接失败！"},
    };
    for (const Case& c : cases) EXPECT_STREQ(SocketErrorText(c.error), c.text) << c.error;
    // GBK, two bytes a character: the first text's first character.
    EXPECT_EQ(std::string(SocketErrorText(0)).substr(0, 2), "\xB2\xD9");
}

}  // namespace
