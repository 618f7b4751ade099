/*
 * Serves the table code its files: folders from the program and skin settings, layout documents
 * through CMarkup, and pictures as CSkinImage objects held through the picture's handle until
 * FreePicture deletes them and resets the picture.
 */
#include "TableFiles.h"

#include "Markup.h"
#include "ModuleFolders.h"
#include "SkinAttribute.h"
#include "SkinImage.h"

#include <new>

std::string CTableFiles::GetWorkDirectory()
{
    return ProgramFolder();
}

std::string CTableFiles::GetResourceDirectory()
{
    return CSkinAttribute::GetResourceDirectory();
}

bool CTableFiles::LoadDocument(const std::string& path, CMarkup& document)
{
    return document.Load(path.c_str());
}

bool CTableFiles::LoadPicture(const std::string& path, tagTablePicture& picture)
{
    // On any failure, including a zero width or height, the image is deleted and the picture is
    // left untouched.
    auto* image = new (std::nothrow) CSkinImage;
    if (image == nullptr) return false;
    if (!image->LoadFromFile(path.c_str()) || image->GetWidth() <= 0 || image->GetHeight() <= 0) {
        delete image;
        return false;
    }
    picture.pHandle = image;
    picture.nWidth = image->GetWidth();
    picture.nHeight = image->GetHeight();
    return true;
}

void CTableFiles::FreePicture(tagTablePicture& picture)
{
    delete static_cast<CSkinImage*>(picture.pHandle);
    picture = tagTablePicture();
}

CTableFiles& CTableFiles::Shared()
{
    static CTableFiles files;
    return files;
}
