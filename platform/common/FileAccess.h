#pragma once
// Whole-file reading and replacing, shared by the coders and the XML reader.

#include <cstddef>
#include <cstdio>
#include <string>

namespace common {

// Opens a file for binary reading while other processes keep it open, even for
// writing (an installed program that is running must still be readable).
std::FILE* OpenSharedRead(const char* path);

// Reads the whole file into bytes; false when it is missing, unreadable or
// longer than limit (nothing is kept then).
bool ReadWholeFile(const char* path, std::string& bytes, std::size_t limit);

// Writes the bytes beside the file and renames them into place, so that a
// failure leaves the old file as it was.
bool ReplaceFileContents(const char* path, const void* data, std::size_t size);

}  // namespace common
