// The XML reader and writer: navigation, round trips through a file, GBK
// bytes kept as they are, and malformed documents refused with a reason.
#include "Markup.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Holds a declaration, a comment, a self-closed item and an open/close item with single quotes, a
// sibling of another name, known and unknown entities, numeric references, a bare '&' and CDATA
// beside an element.
const char* const kManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
    "<!-- version list -->\r\n"
    "<manifest>\r\n"
    "  <gameplaza>\r\n"
    "    <item key=\"0A1B\" name=\"gamehub.exe\" size=\"1024\"/>\r\n"
    "    <note>skip me</note>\r\n"
    "    <item key='ff00' name=\"res_3.zip\" size=\"77\"></item>\r\n"
    "  </gameplaza>\r\n"
    "  <other a=\"1 &lt; 2 &amp;&amp; 3 &gt; 2\">x &quot;y&quot; &#65;&#x42; &unknown; &#20013; &</other>\r\n"
    "  <![CDATA[ignored?]]>"
    "</manifest>\r\n";

// A named case run on its own freshly parsed document.
struct Step {
    const char* name;
    std::function<void(CMarkup&)> run;
};

// Each step parses kManifest anew, so positions left by one step never reach the next.
TEST(Markup, NavigationCases)
{
    const Step steps[] = {
        {"FindElemAtTheRootLevel", [](CMarkup& x) {
             EXPECT_FALSE(x.FindElem("gameplaza"));  // not at this level
             ASSERT_TRUE(x.FindElem("manifest"));
             EXPECT_EQ(x.GetTagName(), "manifest");
             EXPECT_FALSE(x.FindElem());  // one root only
         }},
        {"ChildrenInOrderSkippingOtherNames", [](CMarkup& x) {
             ASSERT_TRUE(x.FindElem("manifest"));
             ASSERT_TRUE(x.IntoElem());
             ASSERT_TRUE(x.FindElem("gameplaza"));
             std::string names;
             while (x.FindChildElem("item")) names += x.GetChildAttrib("name") + "|" + x.GetChildAttrib("size") + ";";
             EXPECT_EQ(names, "gamehub.exe|1024;res_3.zip|77;");
             EXPECT_EQ(x.GetChildAttrib("key"), "ff00");  // the child position stays on the last found
             EXPECT_EQ(x.GetChildAttrib("absent"), "");
         }},
        {"IntoAndOutOfElements", [](CMarkup& x) {
             ASSERT_TRUE(x.FindElem());
             ASSERT_TRUE(x.FindChildElem("gameplaza"));
             ASSERT_TRUE(x.IntoElem());  // gameplaza becomes the main position
             EXPECT_EQ(x.GetTagName(), "gameplaza");
             ASSERT_TRUE(x.FindChildElem("note"));
             EXPECT_EQ(x.GetChildData(), "skip me");
             ASSERT_TRUE(x.IntoElem());
             EXPECT_EQ(x.GetTagName(), "note");
             // IntoElem succeeds on the childless "note", and FindElem then finds nothing; so two
             // OutOfElem calls are needed to get back to "gameplaza".
             EXPECT_FALSE(x.IntoElem() && x.FindElem());  // no children
             ASSERT_TRUE(x.OutOfElem());
             ASSERT_TRUE(x.OutOfElem());
             EXPECT_EQ(x.GetTagName(), "gameplaza");
             ASSERT_TRUE(x.OutOfElem());
             EXPECT_EQ(x.GetTagName(), "manifest");
             EXPECT_EQ(x.GetChildTagName(), "gameplaza");
             // "manifest" is the outermost level, so there is nothing to leave.
             EXPECT_FALSE(x.OutOfElem());
         }},
        {"ResetMainPosStartsTheLevelAgain", [](CMarkup& x) {
             ASSERT_TRUE(x.FindElem());
             ASSERT_TRUE(x.IntoElem());
             ASSERT_TRUE(x.FindElem("other"));
             EXPECT_FALSE(x.FindElem("gameplaza"));  // behind the main position
             x.ResetMainPos();
             EXPECT_TRUE(x.FindElem("gameplaza"));
         }},
        {"EntitiesAndCData", [](CMarkup& x) {
             ASSERT_TRUE(x.FindElem());
             ASSERT_TRUE(x.FindChildElem("other"));
             EXPECT_EQ(x.GetChildAttrib("a"), "1 < 2 && 3 > 2");
             // &#65; and &#x42; become A and B, while an unknown entity, a reference above one
             // byte and a bare '&' stay as text.
             EXPECT_EQ(x.GetChildData(), "x \"y\" AB &unknown; &#20013; &");
             EXPECT_EQ(x.GetData(), "ignored?");  // text beside children is the element's data
         }},
        {"NothingWithoutAPosition", [](CMarkup& x) {
             // Before any FindElem there is no main position, so getters give empty strings and
             // setters fail.
             EXPECT_EQ(x.GetTagName(), "");
             EXPECT_EQ(x.GetAttrib("key"), "");
             EXPECT_EQ(x.GetData(), "");
             EXPECT_FALSE(x.IntoElem());
             EXPECT_FALSE(x.SetAttrib("a", "b"));
         }},
        {"FindChildWithoutAMainPositionTakesTheFirstElement", [](CMarkup& x) {
             // With no main position, FindChildElem first takes the root as the main position.
             ASSERT_TRUE(x.FindChildElem("gameplaza"));
             EXPECT_EQ(x.GetTagName(), "manifest");
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        CMarkup xml;
        // A good document parses with an empty error text.
        ASSERT_TRUE(xml.SetDoc(kManifest)) << xml.GetError();
        EXPECT_EQ(xml.GetError(), "");
        step.run(xml);
    }
}

// The chat settings file as the profile writes it: a declaration, a root,
// attributes, texts, GBK throughout.
CMarkup BuildChatFile()
{
    CMarkup xml;
    // A declaration alone has no root, so SetDoc fails; the text still stays as the prologue that
    // the saved file starts with.
    EXPECT_FALSE(xml.SetDoc("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"));
    EXPECT_TRUE(xml.AddElem("Taloria"));
    EXPECT_FALSE(xml.AddElem("Second"));  // one root
    EXPECT_TRUE(xml.IntoElem());
    EXPECT_TRUE(xml.AddElem("CommandHistory"));
    EXPECT_TRUE(xml.AddChildElem("Command", "你好\\世界"));
    EXPECT_TRUE(xml.AddElem("ChatCommandList"));
    EXPECT_TRUE(xml.AddChildElem("Command"));
    // SetChildAttrib also takes an integer, written back as "1".
    EXPECT_TRUE(xml.SetChildAttrib("Default", 1));
    // The quote, '<', '&', '>' and apostrophe must be escaped on writing and restored on reading.
    EXPECT_TRUE(xml.SetChildAttrib("Name", "表\"<&>'"));
    EXPECT_TRUE(xml.IntoElem());
    EXPECT_TRUE(xml.AddChildElem("toOther", "  spaced  "));
    EXPECT_TRUE(xml.AddChildElem("toSelf", "a<b>&c"));
    EXPECT_TRUE(xml.OutOfElem());
    EXPECT_TRUE(xml.AddElem("ChatPrefixList"));
    EXPECT_TRUE(xml.SetAttrib("Index", -1));
    // A name with a space, or one that starts with a digit, is refused.
    EXPECT_FALSE(xml.AddElem("bad name"));
    EXPECT_FALSE(xml.AddElem("1digit"));
    return xml;
}

TEST(Markup, SaveAndLoadRoundTrip)
{
    TempFolder folder;
    const std::string path = folder.File("chat.xml");
    CMarkup written = BuildChatFile();
    ASSERT_TRUE(written.Save(path.c_str()));
    const std::string doc = TempFolder::Read(path);
    // rfind(..., 0) == 0 is a starts-with test: the declaration, then the root on its own line.
    EXPECT_EQ(doc.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n<Taloria>\r\n", 0), 0u) << doc;

    CMarkup read;
    ASSERT_TRUE(read.Load(path.c_str())) << read.GetError();
    // The loaded document text equals the file's bytes exactly.
    EXPECT_EQ(read.GetDoc(), doc);
    ASSERT_TRUE(read.FindElem("Taloria"));
    ASSERT_TRUE(read.IntoElem());
    ASSERT_TRUE(read.FindElem("CommandHistory"));
    ASSERT_TRUE(read.FindChildElem("Command"));
    EXPECT_EQ(read.GetChildData(), "你好\\世界");
    ASSERT_TRUE(read.FindElem("ChatCommandList"));
    ASSERT_TRUE(read.FindChildElem("Command"));
    EXPECT_EQ(read.GetChildAttrib("Default"), "1");
    EXPECT_EQ(read.GetChildAttrib("Name"), "表\"<&>'");
    ASSERT_TRUE(read.IntoElem());
    ASSERT_TRUE(read.FindChildElem("toOther"));
    EXPECT_EQ(read.GetChildData(), "  spaced  ");
    ASSERT_TRUE(read.FindChildElem("toSelf"));
    EXPECT_EQ(read.GetChildData(), "a<b>&c");
    ASSERT_TRUE(read.OutOfElem());
    ASSERT_TRUE(read.FindElem("ChatPrefixList"));
    EXPECT_EQ(read.GetAttrib("Index"), "-1");

    // Data can be replaced, but not on an element that holds elements.
    EXPECT_TRUE(read.SetAttrib("Index", 2));
    EXPECT_EQ(read.GetAttrib("Index"), "2");
    read.ResetMainPos();
    ASSERT_TRUE(read.FindElem("ChatCommandList"));
    // "ChatCommandList" holds a "Command" element, so its data cannot be set.
    EXPECT_FALSE(read.SetData("text"));
}

TEST(Markup, GbkBytesComeBackAsStored)
{
    // Double-byte characters whose trail byte is '\' (95 5C), ']' (81 5D, then a
    // plain "]>") or a letter (C4 41); the declaration claims UTF-8, which changes nothing.
    const std::string text = "\xB1\xED\x95\x5C\x81\x5D\x5D\x3E\xC4\x41";
    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"" + text + "\">" + text +
                            "<c><![CDATA[" + text + "]]></c><\xB1\xED n=\"1\"/></r>";
    CMarkup xml;
    ASSERT_TRUE(xml.SetDoc(doc)) << xml.GetError();
    ASSERT_TRUE(xml.FindElem("r"));
    EXPECT_EQ(xml.GetAttrib("a"), text);
    EXPECT_EQ(xml.GetData(), text);
    ASSERT_TRUE(xml.FindChildElem("c"));
    EXPECT_EQ(xml.GetChildData(), text);  // the CDATA end is not taken from a trail byte
    ASSERT_TRUE(xml.FindChildElem("\xB1\xED"));
    EXPECT_EQ(xml.GetChildAttrib("n"), "1");

    CMarkup again;
    // Parsing GetDoc again shows that the stored bytes survive a second pass unchanged.
    ASSERT_TRUE(again.SetDoc(xml.GetDoc())) << again.GetError();
    ASSERT_TRUE(again.FindElem("r"));
    EXPECT_EQ(again.GetAttrib("a"), text);
    EXPECT_EQ(again.GetData(), text);
}

TEST(Markup, MalformedDocumentsAreRefused)
{
    // These cover documents with no root, bad nesting, two roots, text outside the root, broken
    // attributes (unclosed quote, unquoted, no value, a raw '<', no space between), a space after
    // '<', cut-off tags, unclosed comment, CDATA and processing instruction, a DOCTYPE, and a lone
    // lead byte at the end.
    const char* const malformed[] = {
        "",
        "   \r\n",
        "<?xml version=\"1.0\"?>",
        "<a>",
        "<a><b></a></b>",
        "<a></b>",
        "</a>",
        "<a/><b/>",
        "text<a/>",
        "<a/>text",
        "<a b=\"1></a>",
        "<a b=1></a>",
        "<a b></a>",
        "<a b=\"<\"></a>",
        "<a b=\"1\"c=\"2\"/>",
        "< a/>",
        "<a",
        "<a/",
        "<a><!-- open </a>",
        "<a><![CDATA[ open </a>",
        "<a><? open </a>",
        "<!DOCTYPE a [ <!ENTITY x \"y\"> ",
        "<a><!DOCTYPE a></a>",
        "<a></a ",
        "<a>\xB1",
    };
    for (const char* doc : malformed) {
        SCOPED_TRACE(doc);
        CMarkup xml;
        // An exact heap copy, so that a read past the end is caught.
        std::string exact(doc);
        EXPECT_FALSE(xml.SetDoc(exact));
        EXPECT_NE(xml.GetError(), "");
        // After a refusal there is no element to find.
        EXPECT_FALSE(xml.FindElem());
    }
    CMarkup deep;
    std::string nested;
    // kMaxDepth + 1 nested levels, one more than the limit allows.
    for (int i = 0; i <= CMarkup::kMaxDepth; ++i) nested += "<d>";
    for (int i = 0; i <= CMarkup::kMaxDepth; ++i) nested += "</d>";
    EXPECT_FALSE(deep.SetDoc(nested));
    EXPECT_NE(deep.GetError(), "");

    TempFolder folder;
    CMarkup missing;
    // A missing file fails to load and leaves a reason.
    EXPECT_FALSE(missing.Load(folder.File("absent.xml").c_str()));
    EXPECT_NE(missing.GetError(), "");
}

TEST(Markup, LastCaseOfMalformedIsOnlyAnUnclosedElement)
{
    // A lone lead byte at the very end is text, not a reason to read further.
    CMarkup xml;
    // The same byte followed by "</a>" parses, so the malformed case fails only for want of a
    // closing tag.
    ASSERT_TRUE(xml.SetDoc(std::string("<a>\xB1</a>")));
    ASSERT_TRUE(xml.FindElem("a"));
    EXPECT_EQ(xml.GetData(), "\xB1");
}

}  // namespace
