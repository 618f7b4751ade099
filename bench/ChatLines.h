#pragma once
// A mix of chat lines as rooms write them: member, grey and whisper heads,
// a profile's font head with effects, a chat action, plain text, tags with
// colours and a "<" that starts no tag; half of them carry faces. Shared by
// the mark-up benchmark and the chat view's benchmark.

#include <iterator>
#include <string>
#include <vector>

inline std::vector<std::string> ChatLines()
{
    const char* lines[] = {
        "<s=9,c=#414991,f=宋体>张三[<a>zhangsan</a>]说道：<f=宋体,s=9,c=#000000>大家好，今天谁来一局？/:05\n",
        "<s=9,c=#969696,f=宋体>路人甲[<a>passer</a>]说道：<s=9,c=#969696,f=宋体>有人吗\n",
        "<c=#008000>李四[<a>lisi</a>]悄悄对你说道：<f=宋体,s=12,c=#ff0000,u,b>快来三号桌！/:12/:12\n",
        "<s=9,c=#414991,f=宋体>王五[<a>wangwu</a>]:<f=宋体,s=9,c=#000000>王五拍了拍张三的肩膀\n",
        "纯文本一行，没有任何标记，只是很长的一句话用来看看扫描的速度到底如何。\n",
        "<b>粗体<i>斜体</i></b><u>下划线</u><g=#ffff00>背景<c=#0000ff>蓝色 x<y 与 a<b\n",
    };
    return {std::begin(lines), std::end(lines)};
}
