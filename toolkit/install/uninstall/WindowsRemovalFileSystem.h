#pragma once
// The removal's folders on the real file system. Every path is a "\\?\"
// path made of the names as the system listed them, so that "..." or " "
// names its own entry and is never normalised into its parent. A folder is
// opened without following a reparse point and held without delete sharing
// (no one can rename, delete or swap it while the walk is inside); whether it
// is a link is read from its handle and, where the system's handles follow
// links (Wine), from its attributes too. Listings come from the held handle
// with each entry's file id.
#include "TreeRemover.h"

class CWindowsRemovalFileSystem : public IRemovalFileSystem {
public:
    std::unique_ptr<IRemovalFolder> OpenInstallFolder(const std::string& path) override;
    bool RemoveInstallFolder(const std::string& path) override;
};
