// Arbitrary bytes as a game's TableConfig.xml, loaded through the table
// resource with pictures that always load, then a full table drawn from it.
// A load that succeeds has a cell to lay out, reads at most eight chairs
// and holds at most its five pictures; an unload frees them all.
#include "FuzzTarget.h"
#include "Markup.h"
#include "TableResource.h"
#include "TableView.h"
#include "UserItem.h"

namespace {

// Serves the fuzz bytes as every document the resource asks for. m_nHeld counts pictures loaded
// minus pictures freed, so a leak or a double free shows up as a nonzero count.
class CMemoryFiles : public ITableResourceFiles {
public:
    explicit CMemoryFiles(std::string document) : m_Document(std::move(document)) {}
    std::string GetWorkDirectory() override { return "W:"; }
    std::string GetResourceDirectory() override { return "W:\\res"; }
    // The file name is ignored, so any document name gets the same bytes; the load succeeds only
    // if SetDoc accepts them.
    bool LoadDocument(const std::string&, CMarkup& document) override { return document.SetDoc(m_Document); }
    bool LoadPicture(const std::string&, tagTablePicture& picture) override
    {
        // The handle points at the counter so it is never null; every picture is 160 by 40.
        picture.pHandle = &m_nHeld;
        picture.nWidth = 160;
        picture.nHeight = 40;
        ++m_nHeld;
        return true;
    }
    void FreePicture(tagTablePicture& picture) override
    {
        picture = tagTablePicture();
        // A free of a picture that was never loaded would push the count below zero and fail the
        // final check.
        --m_nHeld;
    }
    int m_nHeld = 0;

private:
    std::string m_Document;
};

// Draws nothing, but checks that each picture draw has a positive size and a source strip that
// lies within the 160-pixel width.
class CNullCanvas : public ITableCanvas {
public:
    void FillRect(const tagTableRect&, DWORD) override {}
    void DrawPicture(const tagTablePicture& picture, int, int, int cx, int cy, int sx, int sy) override
    {
        FUZZ_CHECK(!picture.IsNull() && cx > 0 && cy > 0 && sx >= 0 && sy >= 0 && sx + cx <= picture.nWidth);
    }
    void DrawText(const char* text, const tagTableRect&, DWORD, UINT) override { FUZZ_CHECK(text != nullptr); }
    void FrameRect(const tagTableRect&, DWORD) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemoryFiles files(std::string(reinterpret_cast<const char*>(data), size));
    {
        CTableResource resource(&files);
        const WORD chairs = 4;
        // Odd input lengths pass 0x8000 and even ones pass 0, so both values get document shapes
        // of every kind.
        if (resource.LoadTableResource("Fuzz", chairs, size % 2 != 0 ? 0x8000 : 0, 0)) {
            FUZZ_CHECK(resource.m_wWidth > 0 && resource.m_wHeight > 0);
            FUZZ_CHECK(files.m_nHeld >= 2 && files.m_nHeld <= 5);
            // Eight users are seated although the table is set up for 4 chairs, so SetChairUser
            // also gets chairs 4 to 7.
            CUserItem users[8];
            CTableView view;
            view.SetupTable(0, chairs, nullptr);
            for (WORD chair = 0; chair < 8; ++chair) {
                tagRoomUserRecord record{};
                record.dwUserID = chair + 1u;
                record.cbUserStatus = BYTE(chair % 2 == 0 ? 3 : 5);
                users[chair].SetUserRecord(&record);
                view.SetChairUser(chair, &users[chair], false);
            }
            CNullCanvas canvas;
            // The table is drawn a second time while playing and locked, so those drawing paths
            // also run.
            view.DrawTableView(&canvas, &resource, true);
            view.SetTablePlaying(true);
            view.SetTableLocked(true);
            view.DrawTableView(&canvas, &resource, true);
        } else {
            FUZZ_CHECK(files.m_nHeld == 0 && !resource.IsLoaded());
        }
        // Unload runs on both paths; the resource lives in an inner scope so that its destructor
        // also runs before `files` goes.
        resource.UnloadTableResource();
        FUZZ_CHECK(files.m_nHeld == 0);
    }
    return 0;
}

// The seed layouts have 4, 9, 2 and 0 players, giving more positions than chairs and none at all.
// chairFirst moves Chair ahead of TableNumber.
std::vector<std::string> FuzzSeeds()
{
    auto layout = [](int players, bool chairFirst) {
        CMarkup doc;
        doc.SetDoc("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n");
        doc.AddElem("Taloria");
        doc.IntoElem();
        doc.AddElem("TableConfig");
        doc.SetAttrib("PlayerCount", players);
        doc.SetAttrib("Width", 180);
        doc.SetAttrib("Height", 150);
        doc.SetAttrib("BackColor", "RGB(34,102,68)");
        doc.IntoElem();
        auto element = [&](const char* name, std::initializer_list<std::pair<const char*, const char*>> attribs) {
            doc.AddElem(name);
            for (const auto& attrib : attribs) doc.SetAttrib(attrib.first, attrib.second);
        };
        auto positions = [&](const char* name, const char* child, std::initializer_list<const char*> keys) {
            doc.AddElem(name);
            doc.IntoElem();
            for (int i = 0; i < players; ++i) {
                doc.AddElem(child);
                // Every key of a child gets 10 * i + 1, so the second Pos has X = Y = ... = 11.
                for (const char* key : keys) doc.SetAttrib(key, 10 * i + 1);
            }
            doc.OutOfElem();
        };
        element("Table", {{"X", "40"}, {"Y", "35"}, {"Layer", "1"}, {"Normal", "TableNormal.png"}, {"Playing", "TablePlaying.png"}});
        if (chairFirst) positions("Chair", "Pos", {"X", "Y", "PlayIndex", "WaitLayer"});
        element("TableNumber", {{"X", "65"}, {"Y", "128"}, {"Color", "RGB(255,255,255)"}});
        if (!chairFirst) positions("Chair", "Pos", {"X", "Y", "PlayIndex", "WaitLayer"});
        // These attach to the element current at this point: Chair in the default order,
        // TableNumber when chairFirst puts Chair earlier.
        doc.SetAttrib("Pic", "Chair.png");
        doc.SetAttrib("Count", 4);
        positions("Player", "Pos", {"X", "Y", "WaitLayer", "WaitIndex", "PlayIndex"});
        positions("HotRect", "Rect", {"Left", "Top", "Right", "Bottom"});
        positions("Name", "Rect", {"Left", "Top", "Right", "Bottom", "Style"});
        doc.SetAttrib("Color", "RGB(255,255,0)");
        positions("Hand", "Pos", {"X", "Y"});
        element("Lock", {{"X", "82"}, {"Y", "65"}});
        return doc.GetDoc();
    };
    return {layout(4, false), layout(9, false), layout(2, true), layout(0, false)};
}
