// The chat view's scenes for screenshots: a room's conversation written
// through a message proxy from framekit.dll into a skinned chat view, and the
// emoticon picker open over it with a face framed. Announces that it is drawn
// by creating the "ready" file and ends when the "done" file appears.
//   chat_scenes <chat|picker> <ready file> <done file>
#include "FramekitInterface.h"
#include "SceneWatch.h"
#include "SkinAttribute.h"
#include "SkinRichEdit.h"
#include "SkinUi.h"
#include "TempldateHelper.h"
#include "Wnd.h"

#include <windows.h>

#include <string>

namespace {

struct Proxy : CTempldateHelper<IMessageProxy> {
    Proxy() : CTempldateHelper<IMessageProxy>(IMessageProxy::kId, INTERFACE_VERSION, "framekit.dll", "CreateMessageProxy") {}
};

struct Picker : CTempldateHelper<IExpression> {
    Picker() : CTempldateHelper<IExpression>(IExpression::kId, INTERFACE_VERSION, "framekit.dll", "CreateExpression") {}
};

// The heads the room writes (member, others, whisper) and a profile's font
// heads; a line the local user sends shows his name without a link.
constexpr const char* kMemberHead = "<s=9,c=#414991,f=宋体>";
constexpr const char* kOtherHead = "<s=9,c=#969696,f=宋体>";

void WriteConversation(IMessageProxy* proxy)
{
    const COLORREF grey = RGB(128, 128, 128);
    // Earlier chat, enough to fill the view: the newest line must still show.
    for (int i = 1; i <= 16; ++i)
        proxy->InsertMarkup((std::string(kOtherHead) + "路人" + std::to_string(i) + "[<a>guest" + std::to_string(i) +
                             "</a>]说道：" + kOtherHead + "早上好/:0" + std::to_string(i % 9 + 1) + "\n").c_str(), nullptr);
    proxy->InsertSystemString("欢迎进入【斗地主·新手一区】，请文明聊天，祝您游戏愉快！", 0);
    proxy->InsertMarkup((std::string(kMemberHead) + "张三[<a>zhangsan</a>]说道：<f=宋体,s=9,c=#000000>大家好，今天谁来一局？/:05\n").c_str(), nullptr);
    proxy->InsertMarkup((std::string(kOtherHead) + "路人甲[<a>passer01</a>]说道：" + kOtherHead + "有人教我怎么叫地主吗/:20/:21\n").c_str(), nullptr);
    proxy->InsertMarkup((std::string(kMemberHead) + "小明[xiaoming]说道：<f=宋体,s=12,c=#ff0000,u,b>三号桌缺一个，快来！/:12/:12\n").c_str(), nullptr);
    proxy->InsertMarkup("<c=#008000>李四[<a>lisi</a>]悄悄对你说道：<f=宋体,s=9,c=#008000,i>等会儿一起打比赛吧/:03\n", nullptr);
    proxy->InsertMarkup("<c=#008000>你悄悄对李四[<a>lisi</a>]说道：<f=宋体,s=9,c=#000000>好的，八点见/:14\n", nullptr);
    // A prefix stands where the font head would.
    proxy->InsertMarkup((std::string(kMemberHead) + "王五[<a>wangwu</a>]说道：<f=宋体,s=9,c=#ff6600,b>【求组队】<f=宋体,s=9,c=#000000>高手带带我/:08/:30/:60\n").c_str(), nullptr);
    proxy->InsertMarkup((std::string(kMemberHead) + "王五[<a>wangwu</a>]:<f=宋体,s=9,c=#000000>王五[wangwu]拍了拍张三[zhangsan]的肩膀\n").c_str(), nullptr);
    // No item ends a back colour, so it comes last; on a line without faces,
    // whose height the back colour fills.
    proxy->InsertMarkup((std::string(kMemberHead) +
                         "赵六[<a>zhaoliu</a>]说道：<f=宋体,s=10,c=#0000ff>蓝色<c=#000000,i>斜体</i><u>下划线</u><g=#ffff00>黄底高亮\n")
                            .c_str(),
                        nullptr);
    proxy->InsertBracketText("系统公告");
    proxy->InsertString("［", grey, 0, false);
    proxy->InsertTime(grey);
    proxy->InsertFaceText(" 今晚八点有比赛，报名从速/:13", RGB(200, 0, 0), 0, true);
    proxy->InsertSystemString("您必须游戏盘数超过 100 盘(局)才能使用前缀，即刻成为会员 http://127.0.0.1/shop/vip 立即解除聊天限制，大厅随意发言！", 0);
    proxy->InsertMarkup((std::string(kOtherHead) + "路人甲[<a>passer01</a>]说道：" + kOtherHead + "好的谢谢 http://127.0.0.1/x\n").c_str(), nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (int end = CheckSceneCall(argc, argv, {"chat", "picker"}); end >= 0) return end;
    const std::string scene = argv[1];
    // The proxy finds the faces under the working folder, the system line's
    // picture under the skin's resource folder.
    const std::string dist = SceneProgramFolder() + "\\..\\dist";
    SetCurrentDirectoryA(dist.c_str());
    if (!InitSkinUi(SKINUI_LEVEL)) return 1;
    CSkinAttribute::SetResourceDirectory((dist + "\\res").c_str());
    WatchSceneFiles(argv[2], argv[3]);

    if (!CWnd::RegisterWndClass("ChatSceneHost", 0, GetSysColorBrush(COLOR_BTNFACE))) return 1;
    CWnd host;
    if (!host.CreateEx(0, "ChatSceneHost", "房间聊天", WS_POPUP | WS_BORDER, 20, 20, 600, 480, nullptr))
        return 1;
    RECT client = host.GetClientRect();
    CSkinRichEdit view;
    if (!view.Create(ES_READONLY | WS_VISIBLE | WS_VSCROLL | ES_AUTOVSCROLL, {6, 6, client.right - 6, client.bottom - 6},
                     host.m_hWnd, 100))
        return 1;
    Proxy proxy;
    if (!proxy.CreateInstance()) return 1;
    proxy->SetRichEditHwnd(&view);
    WriteConversation(proxy.GetInterface());
    host.ShowWindow(SW_SHOW);
    UpdateWindow(host.m_hWnd);

    Picker picker;
    if (scene == "picker") {
        // The picker reads its sheet beside the program, where the build puts it.
        if (!picker.CreateInstance() || !picker->CreateExpressionWnd(&host)) return 1;
        // Over the view's lower left, as above a chat bar's emoticon button.
        SIZE size = picker->GetExpressionSize();
        POINT at{10, client.bottom - 10 - size.cy};
        ClientToScreen(host.m_hWnd, &at);
        picker->ShowExpressionWnd(at.x, at.y);
        // The pointer over face 13 (row 1, column 2).
        SendMessageA(picker->GetExpressionHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(7 + 27 * 2 + 12, 7 + 27 + 12));
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
