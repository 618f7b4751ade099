#pragma once
// The texts with which a connect result reaches the socket's user.

inline const char* SocketErrorText(int error)
{
    switch (error) {
    case 0: return "操作执行成功";
    case 10049: return "目标服务器地址格式不正确，请检查后再次尝试！";
    case 10060: return "连接超时，可能是目标服务器不存在或者服务器地址格式不正确！";
    case 10061: return "目标服务器繁忙或者没有启动！";
    case 10065: return "网络连接失败，请检查是否已经成功拨号和连接 Internet ！";
    default: return "网络中断或者网络链接失败！";
    }
}
