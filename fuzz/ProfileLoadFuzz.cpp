// Arbitrary bytes as an account's user.ini and chat.xml (a 16-bit length of
// the first, then both): the history keeps at most 10 entries, the
// containers unique names, and after one save and load the settings reach a
// state that every further save and load keeps.
#include "ChatContainerDouble.h"
#include "FuzzTarget.h"
#include "IniFile.h"
#include "Markup.h"
#include "UserProfile.h"

#include <cstring>

namespace {

// What one save produces: the ini text, the xml document and the city display byte; the defaulted
// == compares all three.
struct tagProfileState {
    std::string ini;
    std::string xml;
    BYTE city;
    bool operator==(const tagProfileState&) const = default;
};

// The city byte is read from the user data rather than the profile's own texts, so the comparison
// covers it as well.
tagProfileState Saved(const CUserProfile& profile, const tagLogonUserData& user)
{
    CIniFile ini;
    profile.WriteUserIni(ini);
    CMarkup xml;
    profile.WriteChatXml(xml);
    return {ini.GetText(), xml.GetDoc(), user.cbCityDisplay};
}

// A fresh profile that loads the state.
tagProfileState Reloaded(const tagProfileState& state)
{
    tagLogonUserData user{};
    CUserProfile profile(ChatLoaderDoubles());
    profile.Bind("", &user);
    profile.CreateChatComponents();
    CIniFile ini;
    ini.SetText(state.ini);
    profile.ReadUserIni(ini);
    CMarkup xml;
    // Unlike the raw input, text that the profile wrote itself must parse and be accepted.
    FUZZ_CHECK(xml.SetDoc(state.xml));
    FUZZ_CHECK(profile.ReadChatXml(xml));
    return Saved(profile, user);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    // Little-endian 16-bit ini length clipped to what follows, with the rest going to xml: 05 00
    // followed by 10 bytes gives 5 bytes of ini and 5 of xml, while FF FF followed by 10 bytes
    // gives all 10 to the ini and an empty xml.
    std::size_t iniSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    std::string iniText(reinterpret_cast<const char*>(data) + 2, iniSize);
    std::string xmlText(reinterpret_cast<const char*>(data) + 2 + iniSize, size - 2 - iniSize);

    tagLogonUserData user{};
    // Same order as Reloaded: Bind, then CreateChatComponents, then the reads.
    CUserProfile profile(ChatLoaderDoubles());
    profile.Bind("", &user);
    profile.CreateChatComponents();
    CIniFile ini;
    ini.SetText(iniText);
    profile.ReadUserIni(ini);
    CMarkup xml;
    // Xml that fails to parse is skipped, and the profile keeps only what the ini gave.
    if (xml.SetDoc(xmlText)) profile.ReadChatXml(xml);

    FUZZ_CHECK(profile.m_CommandHistory.size() <= std::size_t(kCommandHistoryMax));
    FUZZ_CHECK(std::memchr(profile.m_ChatFormat.szFaceName, 0, sizeof(profile.m_ChatFormat.szFaceName)) != nullptr);
    // Names must differ even when case is ignored under GBK rules; every pair in each container is
    // compared.
    for (IChatElementContainer* container : {profile.GetChatCommandContainer(), profile.GetChatPrefixContainer()})
        for (int i = 0; i < container->GetElementCount(); ++i)
            for (int j = i + 1; j < container->GetElementCount(); ++j)
                FUZZ_CHECK(!gbk::EqualNoCase(container->GetElementAt(i)->strName, container->GetElementAt(j)->strName));
    (void)profile.GetChatFontTag();
    (void)profile.GetCurrentPrefix();

    // The first round trip may reshape the raw input, so the fixed point is checked from its
    // result, once, rather than from the input.
    tagProfileState once = Reloaded(Saved(profile, user));
    FUZZ_CHECK(Reloaded(once) == once);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    auto seed = [](const std::string& ini, const std::string& xml) {
        std::string bytes;
        bytes += char(ini.size() & 0xFF);
        // Same framing the entry reads: low byte, then high byte of the ini size.
        bytes += char(ini.size() >> 8);
        return bytes + ini + xml;
    };
    tagLogonUserData user{};
    CUserProfile profile(ChatLoaderDoubles());
    profile.Bind("", &user);
    profile.CreateChatComponents();
    profile.m_strEnterMsg = "welcome %1";
    profile.m_dwChatFilter = CHAT_FILTER_NOT_FRIEND | CHAT_FILTER_DETEST_USER;
    for (const char* command : {"/a", "/b", "/c"}) profile.AddCommandHistory(command);
    // One element fills the command container; it is then renamed, has its to-self text cleared,
    // and is added as a prefix.
    tagChatElement element;
    element.dwDefault = 1;
    element.strName = "wave";
    element.strToOther = "%1 waves to %2";
    element.strToSelf = "%1 waves";
    profile.GetChatCommandContainer()->AddElement(&element);
    element.strName = "hurry";
    element.strToSelf.clear();
    profile.GetChatPrefixContainer()->AddElement(&element);
    profile.m_nPrefixIndex = 0;
    tagProfileState state = Saved(profile, user);
    // Seeds: a full saved profile, an empty ini with a bare root, and an ini with a quoted
    // FaceName and a hex Height alongside an empty CommandHistory.
    return {seed(state.ini, state.xml), seed("", "<Taloria/>"),
            seed("[ChatFormat]\r\nFaceName=\"x\"\r\nHeight=0x100\r\n", "<Taloria><CommandHistory/></Taloria>")};
}
