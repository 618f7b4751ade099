// The room's chat lines: composed, sent, read back and routed.
#include "ChatLines.h"
#include "RoomTestUsers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kFont = "<f=黑体,s=12,c=#FF0000>";

tagRoomUserRecord Player(DWORD id, const char* name, BYTE member, std::int32_t games)
{
    tagRoomUserRecord user = TestUser(id, name);
    std::snprintf(user.szNickname, sizeof(user.szNickname), "%s的昵称", name);
    user.cbMemberFlag = member;
    user.lWinCount = games;
    return user;
}

// Every case speaks "hi" with the prefix and kFont. A member's line keeps his font. A non-member
// with 100 games keeps the prefix but drops the font. One with 99 games loses the prefix too, and
// his text takes the grey speaker style instead of the font.
TEST(ChatLines, TheLinesSentAndShown)
{
    // All four local records share id 1 and the name "me", so any difference between their lines
    // comes from the member flag and the games count alone.
    const tagRoomUserRecord member = Player(1, "me", 1, 0), regular = Player(1, "me", 0, 100),
                            newcomer = Player(1, "me", 0, 99), target = Player(2, "you", 0, 0);
    struct {
        const char* name;
        // local is a reference to the records above, so the cases array must not outlive them.
        const tagRoomUserRecord& local;
        const tagRoomUserRecord* whisper;
        const char* prefix;
        const char* send;
        const char* show;
    } cases[] = {
        {"a member with the font", member, nullptr, "",
         "<s=9,c=#414991,f=宋体>me的昵称[<a>me</a>]说道：<f=黑体,s=12,c=#FF0000>hi\n",
         "<s=9,c=#414991,f=宋体>me的昵称[me]说道：<f=黑体,s=12,c=#FF0000>hi\n"},
        {"100 games with a prefix", regular, nullptr, "【喊】",
         "<s=9,c=#969696,f=宋体>me的昵称[<a>me</a>]说道：【喊】hi\n", "<s=9,c=#969696,f=宋体>me的昵称[me]说道：【喊】hi\n"},
        {"99 games: grey, no prefix", newcomer, nullptr, "【喊】",
         "<s=9,c=#969696,f=宋体>me的昵称[<a>me</a>]说道：<s=9,c=#969696,f=宋体>hi\n",
         "<s=9,c=#969696,f=宋体>me的昵称[me]说道：<s=9,c=#969696,f=宋体>hi\n"},
        {"a whisper", member, &target, "",
         "<c=#008000>me的昵称[<a>me</a>]悄悄对你说道：<f=黑体,s=12,c=#FF0000>hi\n",
         "<c=#008000>你悄悄对you的昵称[<a>you</a>]说道：<f=黑体,s=12,c=#FF0000>hi\n"},
    };
    // In each case strSend wraps the speaker's name in <a> tags and strShow prints it plain. For a
    // whisper, the shown line is instead written from the sender's side, names the target with his
    // name still wrapped, and both lines use the whisper colour in place of the speaker style.
    for (auto& c : cases) {
        tagChatLines lines = ComposeUserChat(c.local, c.whisper, c.prefix, kFont, "hi");
        EXPECT_EQ(lines.strSend, c.send) << c.name;
        EXPECT_EQ(lines.strShow, c.show) << c.name;
    }
}

// Per the cases, a line is an action only when two backticks are followed by at least one
// character. The name runs from there to the first space after its first character, so "`` hug"
// keeps its leading space. Text without the backticks still yields a name but is no action.
TEST(ChatLines, ActionsByName)
{
    struct {
        const char* text;
        bool action;
        const char* name;
    } cases[] = {
        {"``hug you", true, "hug"}, {"``hug", true, "hug"}, {"`` hug", true, " hug"}, {"``", false, ""},
        {"``x", true, "x"},         {"wave all", false, "wave"}, {" wave", false, " wave"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(IsChatActionLine(c.text), c.action) << c.text;
        EXPECT_EQ(ChatActionName(c.text), c.name) << c.text;
    }

    const tagRoomUserRecord me = Player(1, "me", 1, 0), you = Player(2, "you", 0, 0);
    // The element holds the pattern for acting on someone else and the pattern for acting on
    // oneself.
    const tagChatElement hug{0, "hug", "%1 hugs %2", "%1 hugs himself"};
    // Acting on another user takes the first pattern and fills both names in the plain
    // "nickname[name]" form. Acting on oneself or on nobody takes the second pattern and leaves
    // the second name empty.
    tagChatActionParts toOther = ChatActionParts(hug, me, &you);
    EXPECT_EQ(toOther.strPattern, "%1 hugs %2");
    EXPECT_EQ(toOther.strFirst, "me的昵称[me]");
    EXPECT_EQ(toOther.strSecond, "you的昵称[you]");
    tagChatActionParts toSelf = ChatActionParts(hug, me, &me);
    EXPECT_EQ(toSelf.strPattern, "%1 hugs himself");
    EXPECT_EQ(toSelf.strSecond, "");
    EXPECT_EQ(ChatActionParts(hug, me, nullptr).strPattern, "%1 hugs himself");

    // An action line puts a colon after the speaker instead of the say marker, and the member's
    // font still precedes the text.
    tagChatLines lines = ComposeChatAction(me, kFont, "me hugs you");
    EXPECT_EQ(lines.strSend, "<s=9,c=#414991,f=宋体>me的昵称[<a>me</a>]:<f=黑体,s=12,c=#FF0000>me hugs you\n");
    EXPECT_EQ(lines.strShow, "<s=9,c=#414991,f=宋体>me的昵称[me]:<f=黑体,s=12,c=#FF0000>me hugs you\n");
}

// BuildUserChat cuts the text to at most 511 bytes without splitting a two-byte character. With
// 510 'a' and a two-byte character, that character would cover bytes 511 and 512, so only 510
// bytes go. With 300 two-byte characters (600 bytes), 255 whole ones fit, which is 510 bytes.
TEST(ChatLines, TheChatMessageIsCutOnACharacterBoundary)
{
    struct {
        const char* name;
        std::string line;
        std::size_t sent;
    } cases[] = {
        {"short", "hello", 5},
        {"511 bytes", std::string(511, 'a'), 511},
        {"a character across byte 511", std::string(510, 'a') + "\xC4\xE3" + "b", 510},
        {"double-byte to the end", [] {
             std::string text;
             for (int i = 0; i < 300; ++i) text += "\xC4\xE3";
             return text;
         }(),
         510},
    };
    for (auto& c : cases) {
        RoomBytes bytes = BuildUserChat(7, 9, true, c.line);
        // The message is the 14-byte head, the kept text and one NUL; "hello" gives 14 + 5 + 1 =
        // 20 bytes.
        ASSERT_EQ(bytes.size(), 14 + c.sent + 1) << c.name;
        tagReceivedChat chat;
        ASSERT_TRUE(ReadUserChat(bytes.data(), bytes.size(), chat)) << c.name;
        EXPECT_EQ(chat.strText, c.line.substr(0, c.sent)) << c.name;
        EXPECT_EQ(chat.dwSendUserID, 7u);
        EXPECT_EQ(chat.dwTargetUserID, 9u);
        EXPECT_TRUE(chat.bWhisper);
        EXPECT_EQ(bytes.back(), 0) << c.name;
    }
}

// ReadUserChat wants the size to equal 14 plus the length field exactly, and 13 bytes cannot even
// hold the head.
TEST(ChatLines, AReceivedMessageIsReadWithinItsLength)
{
    RoomBytes bytes = BuildUserChat(7, 0, false, "abc");
    tagReceivedChat chat;
    RoomBytes longer = bytes;
    longer.push_back('x');
    EXPECT_FALSE(ReadUserChat(longer.data(), longer.size(), chat)) << "a size other than 14 + length";
    EXPECT_FALSE(ReadUserChat(bytes.data(), 13, chat));
    RoomBytes unterminated = bytes;
    // With the closing NUL overwritten, the read still succeeds and takes the text from the length
    // field alone.
    unterminated.back() = 'd';
    ASSERT_TRUE(ReadUserChat(unterminated.data(), unterminated.size(), chat));
    EXPECT_EQ(chat.strText, "abcd") << "no NUL: the text ends with its length";
    RoomBytes early = bytes;
    // The text starts at byte 14, so byte 15 is its second character. A NUL there ends the text
    // after "a".
    early[15] = 0;
    ASSERT_TRUE(ReadUserChat(early.data(), early.size(), chat));
    EXPECT_EQ(chat.strText, "a");
}

// From the lambda's parameter names, the routing holds the sender, the local user, the target id,
// whether the target is in the room, the friends-only filter and the hide-chat filter.
TEST(ChatLines, WhereReceivedLinesGo)
{
    tagRoomUserRecord me = Player(1, "me", 0, 0), stranger = Player(2, "s", 0, 0), friendly = Player(3, "f", 0, 0),
                      disliked = Player(4, "d", 0, 0), clubmate = Player(5, "c", 0, 0);
    me.dwClubID = 77;
    friendly.cbRelation = 1;
    disliked.cbRelation = 2;
    clubmate.dwClubID = 77;
    const BYTE both = kChatViewFirst | kChatViewSecond;
    // Per the cases, a whisper to the local user, a friend or a club mate reaches both views.
    // Other strangers reach only the first view. A disliked sender, the local user himself, a
    // missing sender, a target who left, either filter against a stranger, or hidden chat gives no
    // view.
    auto route = [&](const tagRoomUserRecord* sender, DWORD target, bool targetIn, bool strangers, bool chat) {
        return ReceivedChatViews(tagChatRouting{sender, &me, target, targetIn, strangers, chat});
    };
    struct {
        const char* name;
        BYTE views;
        BYTE expected;
    } cases[] = {
        {"to the room", route(&stranger, 0, false, false, false), kChatViewFirst},
        {"a whisper to the local user", route(&stranger, 1, true, false, false), both},
        {"to another user", route(&stranger, 5, true, false, false), kChatViewFirst},
        {"to a user who left", route(&stranger, 6, false, false, false), kChatViewNone},
        {"from a friend", route(&friendly, 0, false, false, false), both},
        {"from the local user's club", route(&clubmate, 0, false, false, false), both},
        {"from a disliked player", route(&disliked, 1, true, false, false), kChatViewNone},
        {"from the local user himself", route(&me, 0, false, false, false), kChatViewNone},
        {"from nobody in the room", route(nullptr, 0, false, false, false), kChatViewNone},
        {"friends only: a stranger", route(&stranger, 1, true, true, false), kChatViewNone},
        {"friends only: a friend", route(&friendly, 0, false, true, false), both},
        {"chat hidden", route(&friendly, 0, false, false, true), kChatViewNone},
    };
    for (auto& c : cases) EXPECT_EQ(c.views, c.expected) << c.name;
    // With both club ids set to 0, equal ids no longer make the two users club mates.
    me.dwClubID = 0;
    clubmate.dwClubID = 0;
    EXPECT_EQ(route(&clubmate, 0, false, false, false), kChatViewFirst) << "club 0 is no club";
}

// The enter notice links the name and the leave notice does not. Per the cases, NoticeViews sends
// a friend's notice to both views and anyone else's to the first. A match room, hidden identities,
// a status value of 4 instead of 5, or the filter flag each suppresses the notice.
TEST(ChatLines, EnterAndLeaveNotices)
{
    tagRoomUserRecord me = Player(1, "me", 0, 0), friendly = Player(3, "f", 0, 0), other = Player(4, "o", 0, 0);
    friendly.cbRelation = 1;
    EXPECT_EQ(EnterNotice(other), "o的昵称[<a>o</a>]进来了\n");
    EXPECT_EQ(LeaveNotice(other), "o的昵称[o]离开了\n");
    EXPECT_EQ(NoticeViews(other, &me, false, false, 5, false), kChatViewFirst);
    EXPECT_EQ(NoticeViews(friendly, &me, false, false, 5, false), kChatViewFirst | kChatViewSecond);
    EXPECT_EQ(NoticeViews(friendly, &me, true, false, 5, false), kChatViewNone) << "match room";
    EXPECT_EQ(NoticeViews(friendly, &me, false, true, 5, false), kChatViewNone) << "identities hidden";
    EXPECT_EQ(NoticeViews(friendly, &me, false, false, 4, false), kChatViewNone) << "still logging on";
    EXPECT_EQ(NoticeViews(friendly, &me, false, false, 5, true), kChatViewNone) << "filtered";
}

// The target text is "nickname[name]," for the chat input. Both refusal texts embed the address
// given, followed by a fixed path.
TEST(ChatLines, TheTargetAndTheRefusals)
{
    EXPECT_EQ(ChatTargetInput(Player(2, "you", 0, 0)), "you的昵称[you],");
    EXPECT_EQ(ChatActionRefusedText("http://127.0.0.1"),
              "您必须游戏盘数超过 100 盘(局)才能在此聊天室聊天，即刻成为会员 http://127.0.0.1/shop/vip 立即解除聊天限制，"
              "大厅随意发言！");
    EXPECT_EQ(ChatPrefixRefusedText("http://127.0.0.1"),
              "您必须游戏盘数超过 100 盘(局)才能使用前缀，即刻成为会员 http://127.0.0.1/shop/vip 立即解除聊天限制，"
              "大厅随意发言！");
}

}  // namespace
