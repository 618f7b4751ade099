#include "Huffman.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "FileAccess.h"

#include <algorithm>
#include <cstring>
#include <queue>
#include <utility>
#include <vector>

namespace {

struct Node {
    WORD child[2];
    BYTE symbol;
    bool leaf;
};

// Walks the code words over the tree. Every emitted byte is checked against
// the head's length (which never exceeds the buffer), and every step against
// the node table, so no input can make it read or write out of bounds.
class Walker {
public:
    Walker(const Node* nodes, WORD count, WORD root, BYTE* out, DWORD expected)
        : m_nodes(nodes), m_count(count), m_root(root), m_node(root), m_out(out), m_expected(expected) {}

    bool Bits(DWORD word, int used)
    {
        for (int bit = 31; bit > 31 - used; --bit) {
            if (!Emit()) return false;
            WORD next = m_nodes[m_node].child[(word >> bit) & 1];
            if (next >= m_count) return false;
            m_node = next;
        }
        return Emit();
    }

    DWORD Count() const { return m_written; }

private:
    bool Emit()
    {
        if (!m_nodes[m_node].leaf) return true;
        if (m_written >= m_expected) return false;
        m_out[m_written++] = m_nodes[m_node].symbol;
        m_node = m_root;
        return true;
    }

    const Node* m_nodes;
    WORD m_count, m_root, m_node;
    BYTE* m_out;
    DWORD m_expected;
    DWORD m_written = 0;
};

bool DecodeImage(const BYTE* image, std::size_t size, DWORD* code, BYTE* out, DWORD& length)
{
    if (size > CHuffman::kMaxFileSize) return false;
    CByteReader file(image, size);
    BYTE spare = 0;
    WORD root = 0, count = 0;
    DWORD expected = 0;
    if (!file.ReadU8(spare) || !file.Skip(1) || !file.ReadU16(root) || !file.ReadU16(count) || !file.Skip(2) ||
        !file.ReadU32(expected))
        return false;
    if (root >= CHuffman::kNoChild || count >= CHuffman::kNoChild || spare > 32 || expected > CHuffman::kMaxDecoded)
        return false;

    Node nodes[CHuffman::kMaxNodes];
    for (WORD i = 0; i < count; ++i) {
        BYTE symbol = 0;
        DWORD first = 0, second = 0;
        if (!file.ReadU8(symbol) || !file.ReadU32(first) || !file.ReadU32(second)) return false;
        if (first > CHuffman::kNoChild || second > CHuffman::kNoChild) return false;
        nodes[i] = Node{{WORD(first), WORD(second)}, symbol, first == CHuffman::kNoChild && second == CHuffman::kNoChild};
    }

    const std::size_t codeBytes = file.GetRemaining();
    if (codeBytes > CHuffman::kMaxCodeBytes || codeBytes % 4 != 0) return false;
    if (spare < 32 && codeBytes == 0) return false;
    const std::size_t words = codeBytes / 4;
    if (words > 0 && root >= count) return false;

    // The code words, all at one check into the coder's own buffer; then
    // the walk over them.
    if (!file.ReadU32Array(words, code)) return false;
    Walker walker(nodes, count, root, out, expected);
    const std::size_t fullWords = spare == 32 ? words : words - 1;
    for (std::size_t i = 0; i < fullWords; ++i)
        if (!walker.Bits(code[i], 32)) return false;
    // The last word is walked over its used bits only; with no spare bit
    // that is all 32 of them.
    if (spare < 32 && !walker.Bits(code[fullWords], 32 - spare)) return false;

    if (walker.Count() != expected) return false;
    length = expected;
    return true;
}

}  // namespace

CHuffman::CHuffman() : m_cbDecoded(new BYTE[kMaxDecoded]()), m_dwCodeWords(new DWORD[kMaxCodeBytes / 4]) {}

CHuffman::~CHuffman() = default;

bool CHuffman::Initial(const char* path, enHuffman mode)
{
    // An empty path is taken: it names no file, so the next Decrypt or Encrypt fails.
    if (path == nullptr || std::strlen(path) >= 260) return false;
    if (mode != enHuffmanRead && mode != enHuffmanWrite) return false;
    m_Mode = mode;
    m_strPath = path;
    m_Deposited.clear();
    ClearDecoded();
    return true;
}

void CHuffman::ClearDecoded()
{
    m_dwReadPos = 0;
    m_dwAvailable = 0;
}

bool CHuffman::Decrypt(DWORD& length)
{
    ClearDecoded();
    if (m_Mode != enHuffmanRead || m_strPath.empty()) return false;
    std::string image;
    if (!common::ReadWholeFile(m_strPath.c_str(), image, kMaxFileSize)) return false;
    return DecryptImage(image.data(), image.size(), length);
}

bool CHuffman::DecryptImage(const void* image, std::size_t size, DWORD& length)
{
    ClearDecoded();
    if (image == nullptr) return false;
    DWORD decoded = 0;
    if (!DecodeImage(static_cast<const BYTE*>(image), size, m_dwCodeWords.get(), m_cbDecoded.get(), decoded)) return false;
    m_dwAvailable = decoded;
    length = decoded;
    return true;
}

bool CHuffman::Achieve(void* out, WORD size)
{
    if (out == nullptr || size > m_dwAvailable - m_dwReadPos) return false;
    std::memcpy(out, m_cbDecoded.get() + m_dwReadPos, size);
    m_dwReadPos += size;
    return true;
}

bool CHuffman::SeekRod(WORD offset)
{
    if (offset > m_dwAvailable) return false;
    m_dwReadPos = offset;
    return true;
}

bool CHuffman::Deposit(const void* data, WORD size)
{
    if (m_Mode != enHuffmanWrite || (data == nullptr && size > 0)) return false;
    if (m_Deposited.size() + size > kMaxDecoded) return false;
    const BYTE* bytes = static_cast<const BYTE*>(data);
    m_Deposited.insert(m_Deposited.end(), bytes, bytes + size);
    return true;
}

bool CHuffman::Encrypt()
{
    if (m_Mode != enHuffmanWrite || m_strPath.empty()) return false;
    std::vector<BYTE> image;
    if (!EncryptImage(m_Deposited.data(), m_Deposited.size(), image)) return false;
    return common::ReplaceFileContents(m_strPath.c_str(), image.data(), image.size());
}

bool CHuffman::EncryptImage(const void* data, std::size_t size, std::vector<BYTE>& image)
{
    image.clear();
    if (size > kMaxDecoded || (data == nullptr && size > 0)) return false;
    const BYTE* bytes = static_cast<const BYTE*>(data);

    DWORD weight[256] = {};
    for (std::size_t i = 0; i < size; ++i) ++weight[bytes[i]];

    // Leaves in byte order, then the inner nodes as they are made; the root
    // comes last. A single byte value still gets an inner node, with a second
    // leaf that is never used, so that every code has at least one bit.
    struct Built { WORD child[2]; BYTE symbol; DWORD weight; };
    std::vector<Built> nodes;
    for (int value = 0; value < 256; ++value)
        if (weight[value] != 0) nodes.push_back({{kNoChild, kNoChild}, BYTE(value), weight[value]});
    if (nodes.size() == 1) nodes.push_back({{kNoChild, kNoChild}, BYTE(nodes[0].symbol + 1), 0});

    using Entry = std::pair<DWORD, WORD>;  // weight, node index: ties go to the older node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (WORD i = 0; i < nodes.size(); ++i) queue.push({nodes[i].weight, i});
    while (queue.size() > 1) {
        Entry first = queue.top(); queue.pop();
        Entry second = queue.top(); queue.pop();
        nodes.push_back({{first.second, second.second}, 0, first.first + second.first});
        queue.push({first.first + second.first, WORD(nodes.size() - 1)});
    }
    const WORD count = WORD(nodes.size());
    const WORD root = count == 0 ? 0 : WORD(count - 1);

    // Codes as paths from the root; depth stays far below 64 for 65535 bytes.
    unsigned long long code[256] = {};
    int codeLength[256] = {};
    if (count > 0) {
        struct Visit { WORD node; unsigned long long path; int depth; };
        std::vector<Visit> stack{{root, 0, 0}};
        while (!stack.empty()) {
            Visit v = stack.back();
            stack.pop_back();
            const Built& n = nodes[v.node];
            if (n.child[0] == kNoChild) {
                code[n.symbol] = v.path;
                codeLength[n.symbol] = v.depth;
                continue;
            }
            if (v.depth >= 32) return false;
            stack.push_back({n.child[0], v.path << 1, v.depth + 1});
            stack.push_back({n.child[1], (v.path << 1) | 1, v.depth + 1});
        }
    }

    unsigned long long totalBits = 0;
    for (int value = 0; value < 256; ++value) totalBits += (unsigned long long)weight[value] * codeLength[value];
    const std::size_t words = std::size_t((totalBits + 31) / 32);
    if (words * 4 > kMaxCodeBytes) return false;
    const BYTE spare = totalBits % 32 == 0 ? 32 : BYTE(32 - totalBits % 32);

    image.assign(kHeadSize + kNodeSize * count + words * 4, 0);
    CByteWriter out(image.data(), image.size());
    out.WriteU8(spare);
    out.WriteU8(0);
    out.WriteU16(root);
    out.WriteU16(count);
    out.WriteU16(0);
    out.WriteU32(DWORD(size));
    for (WORD i = 0; i < count; ++i) {
        out.WriteU8(nodes[i].symbol);
        out.WriteU32(nodes[i].child[0]);
        out.WriteU32(nodes[i].child[1]);
    }

    unsigned long long pending = 0;  // bits not yet written, aligned to the low end
    int pendingBits = 0;
    for (std::size_t i = 0; i < size; ++i) {
        pending = (pending << codeLength[bytes[i]]) | code[bytes[i]];
        pendingBits += codeLength[bytes[i]];
        while (pendingBits >= 32) {
            pendingBits -= 32;
            out.WriteU32(DWORD(pending >> pendingBits));
        }
        pending &= (1ULL << pendingBits) - 1;
    }
    if (pendingBits > 0) out.WriteU32(DWORD(pending << (32 - pendingBits)));
    return !out.IsFailed() && out.GetRemaining() == 0;
}
