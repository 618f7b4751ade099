// Arbitrary bytes as an XML document. A refused document has a reason; an
// accepted one can be walked whole, and what the writer makes of it reads
// back to the same text.
#include "FuzzTarget.h"
#include "Markup.h"

namespace {

// Visits each element at the current level, reading its name, data and one attribute, and one
// attribute of each of its children. It then descends into the element and comes back out. The
// depth check runs on every call, so any document the parser accepted must not nest deeper than
// kMaxDepth.
void Walk(CMarkup& xml, int depth)
{
    FUZZ_CHECK(depth <= CMarkup::kMaxDepth);
    while (xml.FindElem()) {
        (void)xml.GetTagName();
        (void)xml.GetData();
        (void)xml.GetAttrib("Name");
        while (xml.FindChildElem()) (void)xml.GetChildAttrib("X");
        // Both steps must succeed on a found element, so the walk returns to the same level and
        // FindElem can go on to the next sibling.
        FUZZ_CHECK(xml.IntoElem());
        Walk(xml, depth + 1);
        FUZZ_CHECK(xml.OutOfElem());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMarkup xml;
    // A refused document must carry a non-empty reason. An accepted one goes on to the walk and
    // the round trip.
    if (!xml.SetDoc(std::string(reinterpret_cast<const char*>(data), size))) {
        FUZZ_CHECK(!xml.GetError().empty());
        return 0;
    }
    Walk(xml, 0);
    // The text produced after the walk must be accepted again and come back byte for byte the
    // same.
    const std::string doc = xml.GetDoc();
    CMarkup again;
    FUZZ_CHECK(again.SetDoc(doc));
    FUZZ_CHECK(again.GetDoc() == doc);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    std::vector<std::string> seeds;

    CMarkup manifest;
    manifest.SetDoc("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n");
    manifest.AddElem("manifest");
    manifest.AddChildElem("gameplaza");
    manifest.IntoElem();
    for (const char* name : {"gamehub.exe", "res_3.zip", "socket.lua"}) {
        manifest.AddChildElem("item");
        manifest.SetChildAttrib("key", "0123456789abcdef0123456789ABCDEF");
        manifest.SetChildAttrib("name", name);
        manifest.SetChildAttrib("size", 4096);
    }
    seeds.push_back(manifest.GetDoc());

    CMarkup chat;
    chat.SetDoc("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n");
    chat.AddElem("Taloria");
    chat.IntoElem();
    chat.AddElem("CommandHistory");
    // High bytes, markup characters and quotes in element data and attribute values test the
    // writer's escaping through the round trip.
    chat.AddChildElem("Command", "\xC4\xE3\xBA\xC3\x95\x5C <&> \"q\"");
    chat.AddElem("ChatCommandList");
    chat.AddChildElem("Command");
    chat.SetChildAttrib("Default", 1);
    chat.SetChildAttrib("Name", "\xB1\xED'\"");
    chat.IntoElem();
    chat.AddChildElem("toOther", "  a  ");
    chat.AddChildElem("toSelf", "");
    // Steps back out of ChatCommandList, so the next AddElem makes a sibling of it inside Taloria.
    chat.OutOfElem();
    chat.AddElem("ChatPrefixList");
    chat.SetAttrib("Index", -1);
    chat.AddChildElem("Prefix", "5L2g5aW9");
    seeds.push_back(chat.GetDoc());

    CMarkup table;
    table.AddElem("Taloria");
    table.AddChildElem("TableConfig");
    table.IntoElem();
    table.SetAttrib("PlayerCount", 4);
    table.SetAttrib("BackColor", "RGB(1,2,3)");
    for (const char* part : {"Table", "TableNumber", "Chair", "Player", "HotRect", "Name", "Hand", "Lock"}) {
        table.AddChildElem(part);
        table.SetChildAttrib("X", 10);
        table.SetChildAttrib("Y", 20);
    }
    seeds.push_back(table.GetDoc());

    // A hand-written document with the kinds of nodes the writer does not produce: a DOCTYPE, a
    // comment, a CDATA section, a processing instruction and mixed text.
    seeds.push_back("<!DOCTYPE r [<!ELEMENT r ANY>]><!-- c --><r a='1'>t<![CDATA[\x81]]]>]]><?pi x?><e/>u</r>");
    return seeds;
}
