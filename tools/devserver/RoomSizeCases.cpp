/*
 * Builds room-command payloads from the size rule that FindRoomSizeRule gives for a main/sub pair.
 * It makes one payload the rule accepts and one payload for each way the rule refuses a size.
 * AllRefusedRoomPayloads walks kRoomSizeRules in order and tags each refused payload with its main
 * and sub. The helpers SizedText and Counted build zero-filled buffers that carry a 16-bit length
 * or count.
 */
#include "RoomSizeCases.h"

namespace {

// A head of size head.wSize whose u16 at wLengthAt says length, and then
// count bytes.
Bytes SizedText(const tagRoomSizeRule& rule, WORD length, std::size_t count)
{
    // The length written and the number of trailing bytes are independent. With length 5 and count
    // 4 the head claims one byte more than follows; with count 6 it claims one byte less.
    Bytes bytes(rule.wSize + count, 0);
    CByteWriter writer(bytes.data() + rule.wLengthAt, 2);
    writer.WriteU16(length);
    return bytes;
}

Bytes Counted(WORD count, std::size_t recordBytes)
{
    // Only the first two bytes hold the count. For example, Counted(3, 3 * n - 1) with n = 4 is 13
    // bytes: a count of 3 and then 11 record bytes, one short of three 4-byte records.
    Bytes bytes(2 + recordBytes, 0);
    CByteWriter writer(bytes.data(), 2);
    writer.WriteU16(count);
    return bytes;
}

// This stands in for every other sub of a rule that covers any sub, so that such a rule still
// yields concrete cases.
constexpr WORD kOtherSub = 3;

}  // namespace

bool AllowedRoomPayload(WORD main, WORD sub, Bytes& payload)
{
    const tagRoomSizeRule rule = FindRoomSizeRule(main, sub);
    switch (rule.Rule) {
    case enRoomSizeRule::Any:
    case enRoomSizeRule::AtMost: payload.clear(); return true;
    case enRoomSizeRule::Exactly:
    case enRoomSizeRule::AtLeast:
    // These three rules all accept exactly wSize bytes. With wSize 6 the payload is six zero
    // bytes: the exact size, the least size, and one whole multiple.
    case enRoomSizeRule::MultipleOf: payload.assign(rule.wSize, 0); return true;
    case enRoomSizeRule::CountedRecords: payload = Counted(1, rule.wSize); return true;
    case enRoomSizeRule::SizedText:
    case enRoomSizeRule::SizedTextNotEmpty: payload = SizedText(rule, 1, 1); return true;
    case enRoomSizeRule::Refused: break;
    }
    return false;
}

std::vector<Bytes> RefusedRoomPayloads(WORD main, WORD sub)
{
    const tagRoomSizeRule rule = FindRoomSizeRule(main, sub);
    const std::size_t n = rule.wSize;
    std::vector<Bytes> sizes;
    switch (rule.Rule) {
    case enRoomSizeRule::Any: break;
    case enRoomSizeRule::Exactly:
        // The short case is added only when n > 0, because n - 1 on a size_t would wrap to a huge
        // size.
        if (n > 0) sizes.emplace_back(n - 1, 0);
        sizes.emplace_back(n + 1, 0);
        break;
    case enRoomSizeRule::AtLeast:
        if (n > 0) sizes.emplace_back(n - 1, 0);
        break;
    case enRoomSizeRule::AtMost: sizes.emplace_back(n + 1, 0); break;
    case enRoomSizeRule::MultipleOf:
        // n > 1 is required because with n = 1 the short size n - 1 would be 0, and 0 is a
        // multiple of 1.
        if (n > 1) sizes.emplace_back(n - 1, 0);
        sizes.emplace_back(n + 1, 0);
        break;
    case enRoomSizeRule::CountedRecords:
        sizes.push_back(Counted(3, 3 * n - 1));
        sizes.push_back(Counted(3, 3 * n + 1));
        // One byte cannot even hold the two-byte count.
        sizes.emplace_back(1, 0);
        break;
    case enRoomSizeRule::SizedTextNotEmpty:
        // A length of 0 with no text is refused only by the not-empty rule. The case then falls
        // through to the cases both text rules share.
        sizes.push_back(SizedText(rule, 0, 0));
        [[fallthrough]];
    case enRoomSizeRule::SizedText:
        sizes.push_back(SizedText(rule, 5, 4));
        sizes.push_back(SizedText(rule, 5, 6));
        sizes.emplace_back(n - 1, 0);
        break;
    case enRoomSizeRule::Refused: sizes.emplace_back(4, 0); break;
    }
    return sizes;
}

std::vector<tagRoomSizeCase> AllRefusedRoomPayloads()
{
    std::vector<tagRoomSizeCase> cases;
    for (const tagRoomSizeRule& rule : kRoomSizeRules) {
        // A rule for any sub is exercised through kOtherSub; any other rule uses its own sub.
        const WORD sub = rule.dwSubCmdID == ROOM_ANY_SUB ? kOtherSub : WORD(rule.dwSubCmdID);
        for (Bytes& payload : RefusedRoomPayloads(rule.wMainCmdID, sub)) cases.push_back({rule.wMainCmdID, sub, std::move(payload)});
    }
    return cases;
}
