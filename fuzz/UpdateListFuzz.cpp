// Arbitrary bytes as the update list: every item taken has a plain name, an
// MD5 text and a positive size, every name derived from it (installed name,
// ".bak" names, a package's folder) is plain too, and writing the items back
// as a list reads back the same items.
#include "FuzzTarget.h"
#include "ReleaseBuilder.h"
#include "UpdateList.h"
#include "UpdateNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> rejected;
    auto items = CUpdateList::Read(text, rejected);
    std::vector<tagReleaseItem> again;
    for (const auto& item : items) {
        FUZZ_CHECK(IsPlainUpdateName(item->m_szServerName) && IsDigestText(item->m_szMD5) && item->m_dwSize > 0);
        FUZZ_CHECK(item->m_szLocalName == MakeLocalName(item->m_szServerName));
        FUZZ_CHECK(IsInstallableUpdateName(item->m_szServerName));
        again.push_back({item->m_szServerName, item->m_szLocalName, item->m_szMD5, item->m_dwSize});
    }
    for (const std::string& line : rejected) FUZZ_CHECK(line.size() <= CUpdateList::kMaxLine);
    std::vector<std::string> none;
    auto reread = CUpdateList::Read(CReleaseBuilder::UpdateList(again), none);
    FUZZ_CHECK(none.empty() && reread.size() == items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        FUZZ_CHECK(reread[i]->m_szServerName == items[i]->m_szServerName && reread[i]->m_dwSize == items[i]->m_dwSize);
    return 0;
}

std::vector<std::string> FuzzSeeds()
{
    const std::string digest = "0123456789abcdef0123456789abcdef";
    std::vector<tagReleaseItem> release = {{"gamehub_3.exe", "gamehub.exe", digest, 1024},
                                           {"socket_3.lua", "socket.lua", digest, 77},
                                           {"res_3.zip", "res.zip", digest, 123456}};
    return {CReleaseBuilder::UpdateList(release), CReleaseBuilder::UpdateList({release[0]}),
            "bad line\r\n" + CReleaseBuilder::UpdateList({release[1]}) + std::string(200, 'x') + "\r\n", ""};
}
