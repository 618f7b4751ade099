#pragma once
// The skin library's own pictures and the skin record that names them.

#include <filesystem>

// Draws them into "<res>/Skin" and writes "<res>/Skin/SkinRecord.dat"; false
// when a file could not be written.
bool DrawSkinLibraryArt(const std::filesystem::path& res);
