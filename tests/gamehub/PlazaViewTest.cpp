// The plaza view inside the real frame under Wine, fed the login server's
// packets as the login window hands them on: the game tree it fills, what
// its clicks and menus do, the mobile edition's events, the user picture's
// pages, its layout and its user panel.
#include "GameFrame.h"
#include "GamehubIds.h"
#include "ListKind.h"
#include "ListRecords.h"
#include "ListServer.h"
#include "ServerListManager.h"
#include "ShellObjects.h"
#include "SkinAttribute.h"
#include "SkinUi.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class CPlazaTestFrame : public CGameFrame {
public:
    std::vector<std::string> opened;

protected:
    void OpenPortalPage(const std::string& address) override { opened.push_back(address); }
};

class PlazaView : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(InitSkinUi(SKINUI_LEVEL));
        CSkinAttribute::SetResourceDirectory(GAMEHUB_TEST_DIST "\\res");
        CWnd::RegisterWndClass(kLobbyWndClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                               static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), LoadCursor(nullptr, IDC_ARROW),
                               nullptr, HUB_THIS_MODULE, DefWindowProcA);
    }

    void SetUp() override
    {
        std::memset(&User(), 0, sizeof(tagLogonUserData));
        frame = std::make_unique<CPlazaTestFrame>();
        ASSERT_TRUE(frame->CreateFrame());
    }
    void TearDown() override
    {
        // The list outlives the frame: it forgets the tree's nodes first.
        g_GlobalUnits.GetServerListManager().ClearAllItems(false);
        if (frame->IsWindow()) frame->DestroyWindow();
        frame.reset();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        std::memset(&User(), 0, sizeof(tagLogonUserData));
    }

    static tagLogonUserData& User() { return g_GlobalUnits.GetLogonUserData(); }
    CPlazaViewItem& Plaza() { return frame->GetPlazaView(); }
    CServerListView& Tree() { return Plaza().GetServerListView(); }
    CServerListManager& List() { return g_GlobalUnits.GetServerListManager(); }

    // The account data as the login server sends it: the fixed part with
    // the user id, then the account and the display name.
    bool SendAccountData(DWORD userId, const char* account, const char* name)
    {
        std::vector<BYTE> packet(kUserDataFixedSize, 0);
        std::memcpy(packet.data() + 6, &userId, sizeof(userId));
        auto item = [&](WORD type, const char* text) {
            WORD size = WORD(std::strlen(text) + 1), head[2] = {size, type};
            const BYTE* bytes = reinterpret_cast<const BYTE*>(head);
            packet.insert(packet.end(), bytes, bytes + sizeof(head));
            packet.insert(packet.end(), text, text + size);
        };
        item(PACK_ITEM_ACCOUNT, account);
        item(PACK_ITEM_DISPLAY_NAME, name);
        packet.insert(packet.end(), 4, 0);
        return Plaza().OnLogonPacket(1, SUB_LS_LOGON_USER_DATA, packet.data(), WORD(packet.size()));
    }
    template <class Record>
    bool SendList(WORD sub, std::vector<Record> records)
    {
        return Plaza().OnLogonPacket(2, sub, records.data(), WORD(records.size() * sizeof(Record)));
    }
    static tagGameKindItem Kind(WORD kindId, WORD sortId, DWORD online, WORD flags = 0)
    {
        tagGameKindItem kind = KindRecord(kindId, 1, online, flags);
        kind.wSortID = sortId;
        return kind;
    }
    static tagGameServerItem Room(WORD kindId, WORD serverId, DWORD online)
    {
        tagGameServerItem room = RoomRecord(kindId, serverId, kindId, 1, online);
        room.wSortID = serverId;
        return room;
    }
    // Logged on with one type, three kinds (the last one empty) and three rooms.
    void LogOnWithList()
    {
        ASSERT_TRUE(SendAccountData(4321, "player1", "小明"));
        ASSERT_TRUE(SendList(SUB_LS_LIST_TYPE, std::vector<tagGameTypeItem>{TypeRecord(1)}));
        ASSERT_TRUE(SendList(SUB_LS_LIST_KIND, std::vector<tagGameKindItem>{Kind(10, 1, 42), Kind(11, 2, 5),
                                                                            Kind(12, 3, 0, KIND_FLAG_SHOW_ONLINE)}));
        ASSERT_TRUE(SendList(SUB_LS_LIST_SERVER,
                             std::vector<tagGameServerItem>{Room(10, 1, 12), Room(10, 2, 30), Room(11, 1, 5)}));
        ASSERT_TRUE(Plaza().OnLogonPacket(2, SUB_LS_LIST_FINISH, nullptr, 0));
    }

    HTREEITEM Next(HTREEITEM node, UINT how)
    {
        return reinterpret_cast<HTREEITEM>(Tree().SendMessage(TVM_GETNEXTITEM, how, LPARAM(node)));
    }
    std::string Text(HTREEITEM node)
    {
        char text[260] = {};
        TVITEMA item{};
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.hItem = node;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        Tree().SendMessage(TVM_GETITEMA, 0, LPARAM(&item));
        return text;
    }
    // Every node's text, depth first, each child indented under its parent.
    void Walk(HTREEITEM parent, const std::string& indent, std::vector<std::string>& out)
    {
        for (HTREEITEM node = Next(parent, parent == nullptr ? TVGN_ROOT : TVGN_CHILD); node != nullptr;
             node = Next(node, TVGN_NEXT)) {
            out.push_back(indent + Text(node));
            Walk(node, indent + "  ", out);
        }
    }
    std::vector<std::string> TreeTexts()
    {
        std::vector<std::string> out;
        Walk(nullptr, "", out);
        return out;
    }

    std::unique_ptr<CPlazaTestFrame> frame;
};

TEST_F(PlazaView, TheLoginServersListFillsTheTreeWithOnlineCountsFromTheAccountDataOn)
{
    // Before the account data the list is not the tree's.
    EXPECT_EQ(Next(nullptr, TVGN_ROOT), nullptr);
    HWND tree = GetDlgItem(Plaza().m_hWnd, IDC_PLAZA_SERVER_TREE);
    ASSERT_EQ(tree, Tree().GetSafeHwnd());
    EXPECT_EQ(List().GetListSink(), nullptr);

    LogOnWithList();
    EXPECT_EQ(List().GetListSink(), static_cast<IServerListSink*>(&Tree()));
    EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"在线玩家：47", "  kind10", "    room10-1 (12)",
                                                      "    room10-2 (30)", "  kind11", "    room11-1 (5)", "  kind12"}));
}

}  // namespace
