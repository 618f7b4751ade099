// framekit's portable chat core: the element container and its factory rule.
#include "ChatElementContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a record in field order: default flag, name, text to others, and an empty text to self.
tagChatElement Element(const char* name, const char* toOther = "", DWORD isDefault = 0)
{
    return tagChatElement{isDefault, name, toOther, ""};
}

// Reads the names back by index, so comparing the result with an expected vector checks both
// membership and insertion order.
std::vector<std::string> Names(IChatElementContainer& container)
{
    std::vector<std::string> names;
    for (int i = 0; i < container.GetElementCount(); ++i) names.push_back(container.GetElementAt(i)->strName);
    return names;
}

TEST(ChatElementContainer, NamesAreUniqueWithoutRegardToCaseAndOrderIsKept)
{
    CChatElementContainer container;
    tagChatElement hug = Element("Hug", "%1抱了抱%2", 1);
    EXPECT_TRUE(container.AddElement(&hug));
    hug.strName = "wave";  // the container copied the record
    // This second add succeeds only because the stored entry still reads "Hug" after the local
    // record was renamed.
    EXPECT_TRUE(container.AddElement(&hug));
    tagChatElement clash = Element("HUG");
    // Differs from "Hug" only in case, so it counts as a duplicate and is refused. A null record
    // below is refused too.
    EXPECT_FALSE(container.AddElement(&clash));
    EXPECT_FALSE(container.AddElement(nullptr));
    tagChatElement chinese = Element("拥抱");
    EXPECT_TRUE(container.AddElement(&chinese));
    EXPECT_EQ(Names(container), (std::vector<std::string>{"Hug", "wave", "拥抱"}));

    // A mixed-case lookup returns a pointer into the container itself, the same one that
    // GetElementAt gives for that index.
    tagChatElement* found = container.FindElement("hUg");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->strToOther, "%1抱了抱%2");
    EXPECT_EQ(found->dwDefault, 1u);
    EXPECT_EQ(container.FindElement("WAVE"), container.GetElementAt(1));
    EXPECT_EQ(container.FindElement(nullptr), nullptr);
    // A prefix of a stored name does not match, because lookup compares whole names.
    EXPECT_EQ(container.FindElement("hu"), nullptr);

    // A trail byte is not a letter: "拥" and a name differing in its trail
    // byte's "case" are different names.
    std::string trail = "\x93\x41";
    std::string otherTrail = "\x93\x61";
    tagChatElement first = Element(trail.c_str()), second = Element(otherTrail.c_str());
    EXPECT_TRUE(container.AddElement(&first));
    EXPECT_TRUE(container.AddElement(&second));

    // Indexes below zero, or equal to the count, give null rather than reading outside the list.
    EXPECT_EQ(container.GetElementAt(-1), nullptr);
    EXPECT_EQ(container.GetElementAt(container.GetElementCount()), nullptr);

    // Changed in place through the returned pointer, as the command dialog does.
    container.GetElementAt(0)->strToSelf = "自己抱抱";
    EXPECT_EQ(container.FindElement("hug")->strToSelf, "自己抱抱");

    // Removal also ignores case. The second call fails because the entry is already gone, and the
    // later entries close up in their original order.
    EXPECT_TRUE(container.RemoveElement("WAVE"));
    EXPECT_FALSE(container.RemoveElement("wave"));
    EXPECT_FALSE(container.RemoveElement(nullptr));
    EXPECT_EQ(Names(container), (std::vector<std::string>{"Hug", "拥抱", trail, otherTrail}));
    container.RemoveAllElements();
    EXPECT_EQ(container.GetElementCount(), 0);
}

TEST(ChatElementContainer, LongTextsKeepEveryByte)
{
    CChatElementContainer container;
    std::string text(5000, 'x');
    text[10] = '\0';  // bytes past a zero are kept too
    // The self text is one byte longer than the other text, so its size of 5001 shows that each
    // field is stored at its own full length.
    tagChatElement element{0, "long", text, text + "!"};
    ASSERT_TRUE(container.AddElement(&element));
    EXPECT_EQ(container.FindElement("long")->strToOther, text);
    EXPECT_EQ(container.FindElement("long")->strToSelf.size(), 5001u);
}

TEST(ChatElementContainer, FactoryServesTheVersionRuleAndLeavesNoRefusedObject)
{
    // Each served object is released at once, so after every case, served or refused, the live
    // count must be back at this starting value.
    const int before = CChatElementContainer::LiveCount();
    struct Case {
        const GUID* id;
        DWORD version;
        bool served;
    } cases[] = {
        {&IChatElementContainer::kId, 0x01010100, true}, {&IChatElementContainer::kId, 0x01010000, true},
        {&IChatElementContainer::kId, 0x01010109, true}, {&IUnknownEx::kId, 0x01010100, true},
        {&IChatElementContainer::kId, 0x01010200, false}, {&IChatElementContainer::kId, 0x01020100, false},
        {&IChatElementContainer::kId, 0x01020000, false}, {&IChatElementContainer::kId, 0x02010100, false},
        {&IUnknownEx::kId, 0x01010200, false},
    };
    // An id that matches neither the container's id nor IUnknownEx's, refused even at the current
    // version.
    static constexpr GUID kOther{0x583A1136, 0xFC41, 0x4BCE, {0xA3, 0x39, 0x6F, 0x92, 0x65, 0x7F, 0x0A, 0x29}};
    for (const Case& c : cases) {
        // The factory returns an untyped pointer, or null when the id or the version is refused.
        void* object = CreateComponentObject<CChatElementContainer>(*c.id, c.version);
        EXPECT_EQ(object != nullptr, c.served) << std::hex << c.version;
        if (object != nullptr) static_cast<IUnknownEx*>(object)->Release();
        EXPECT_EQ(CChatElementContainer::LiveCount(), before) << std::hex << c.version;
    }
    EXPECT_EQ(CreateComponentObject<CChatElementContainer>(kOther, INTERFACE_VERSION), nullptr);
    EXPECT_EQ(CChatElementContainer::LiveCount(), before);

    // IUnknownEx's id answers the same object as the container's own id.
    auto* container = static_cast<IChatElementContainer*>(
        CreateComponentObject<CChatElementContainer>(IChatElementContainer::kId, INTERFACE_VERSION));
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->QueryInterface(IUnknownEx::kId, INTERFACE_VERSION), container);
    // This last Release destroys the object, so the live count falls back to its starting value.
    EXPECT_TRUE(container->Release());
    EXPECT_EQ(CChatElementContainer::LiveCount(), before);
}

}  // namespace
