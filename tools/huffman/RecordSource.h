#pragma once
// Readable sources of the record layouts that live in Huffman-coded files,
// and their decoded bytes. Sources are UTF-8 text; names and passwords become
// GBK in the bytes.

#include <string>
#include <vector>

enum class RecordKind { Nexus, Accounts, Calendar };

bool ParseRecordKind(const std::string& name, RecordKind& kind);

// Source text to decoded bytes; false with a message naming the line.
bool CompileRecords(RecordKind kind, const std::string& source, std::vector<unsigned char>& bytes,
                    std::string& error);
// Decoded bytes to source text; false with a message when the layout does not hold.
bool DescribeRecords(RecordKind kind, const std::vector<unsigned char>& bytes, std::string& source,
                     std::string& error);

extern const char* const kRecordSourceHelp;
