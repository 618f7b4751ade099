#pragma once
// The table files of the installed client: layout files and game pictures
// in the program folder, chair pictures in the skin's resource folder, each
// picture decoded once into a 32-bit premultiplied bitmap (CSkinImage).

#include "TableResource.h"

class CTableFiles : public ITableResourceFiles {
public:
    std::string GetWorkDirectory() override;
    std::string GetResourceDirectory() override;
    bool LoadDocument(const std::string& path, CMarkup& document) override;
    bool LoadPicture(const std::string& path, tagTablePicture& picture) override;
    void FreePicture(tagTablePicture& picture) override;

    // The files every room shares (the player pictures' cache reads them).
    static CTableFiles& Shared();
};
