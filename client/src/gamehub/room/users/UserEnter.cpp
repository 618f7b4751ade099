/*
 * Reads the user-enter payload into room user records. ReadUserEnter walks the length-prefixed
 * records, reads each fixed part with ReadRoomRecord and hands it to MakeUser. MakeUser copies the
 * fixed fields, then ReadItems fills the text fields and data block from the items after the fixed
 * part. The context is state shared across the walk: bLocalUserKnown decides whether another
 * user's record is read at all, and bHideIdentity decides which fields of other users are kept.
 * Each finished record goes to addUser, and only addUser's answer for the local record marks the
 * local user known.
 */
#include "UserEnter.h"

#include "PacketItem.h"
#include "RoomGameRecords.h"

#include <cstring>

namespace {

// Writes text into a fixed char field through a writer bounded by the field's own size N.
template <std::size_t N>
void PutText(char (&field)[N], std::string_view text)
{
    CByteWriter writer(field, N);
    writer.WriteText(text, N);
}

// An item's text, cut between two characters to fit its field with its
// NUL; an item wider than the field is not kept.
template <std::size_t N>
void PutItemText(char (&field)[N], const void* data, WORD size)
{
    // An item wider than the field leaves the field as it was, so it keeps what MakeUser put there
    // (zeros, or the hidden name).
    if (size > N) return;
    CByteReader item(data, size);
    // A failed read leaves an empty string rather than a partial one.
    if (!item.ReadText(size, field, N)) field[0] = '\0';
}

void ReadItems(CByteReader& record, bool local, bool hide, tagRoomUserRecord& user)
{
    // The items are whatever follows the fixed part of this record. The record came from a
    // WORD-sized block, so rest always fits the WORD cast below.
    const std::size_t rest = record.GetRemaining();
    const BYTE* items = nullptr;
    // A record with nothing after its fixed part has no items and keeps only its fixed fields.
    if (rest == 0 || !record.View(rest, items)) return;
    CRecvPacketHelper reader(items, WORD(rest));
    const bool shown = !hide;
    tagPackItem head{};
    for (;;) {
        const void* data = reader.GetData(head);
        // The loop's only exit is a head whose describe is 0.
        if (head.wDataDescribe == 0) break;
        // When identities are hidden, another user's name, nickname and texts are skipped, while
        // the local user keeps his name and texts but not his nickname. Unknown ids fall to
        // default and are skipped.
        switch (head.wDataDescribe) {
        case USER_ITEM_NAME:
            if (shown || local) PutItemText(user.szName, data, head.wDataSize);
            break;
        case USER_ITEM_NICKNAME:
            if (shown) PutItemText(user.szNickname, data, head.wDataSize);
            break;
        case USER_ITEM_TEXT400:
            if (shown || local) PutItemText(user.szText400, data, head.wDataSize);
            break;
        case USER_ITEM_TEXT401:
            if (shown || local) PutItemText(user.szText401, data, head.wDataSize);
            break;
        case USER_ITEM_DATA_BLOCK:
            // The data block is copied only for 1 to sizeof(cbDataBlock) bytes; an empty or larger
            // item leaves it zeroed. It is copied whether or not identities are hidden.
            if (head.wDataSize <= sizeof(user.cbDataBlock) && head.wDataSize != 0)
                std::memcpy(user.cbDataBlock, data, head.wDataSize);
            break;
        default: break;
        }
    }
}

// Builds one record: fixed fields first, then the items, which may overwrite the text fields.
tagRoomUserRecord MakeUser(const tagUserEnterHead& head, CByteReader& items, bool local,
                           const tagUserEnterContext& context)
{
    // Value-initialised, so every field not set below stays zero.
    tagRoomUserRecord user{};
    user.dwUserID = head.dwUserID;
    user.dwUserRight = head.dwUserRight;
    user.dwManagerRight = head.dwManagerRight;
    user.dwExtraValue1 = head.dwExtraValue1;
    user.dwExtraValue2 = head.dwExtraValue2;
    user.wTableID = head.wTableID;
    user.wChairID = head.wChairID;
    user.cbUserStatus = head.cbUserStatus;
    user.dwMatchNumber = head.dwMatchNumber;
    user.cbMatchFlag = head.cbMatchFlag;
    user.dwMemberDays = head.dwMemberDays;
    user.cbMemberLevel = head.cbMemberLevel;
    // No place text without an address or without a GetPlace callback.
    if (head.dwClientAddr != 0 && context.GetPlace) PutText(user.szPlace, context.GetPlace(head.dwClientAddr));
    const bool hide = context.bHideIdentity;
    // Face, sign, rank, club and score of other users stay zero in a hiding room; only the local
    // user's are copied.
    if (!hide || local) {
        user.wFaceID = head.wFaceID;
        user.wSignID = head.wSignID;
        user.cbFaceVariant = head.cbFaceVariant;
        user.cbMemberFlag = head.cbMemberFlag;
        user.cbSpecialRank = head.cbSpecialRank;
        user.dwClubID = head.dwClubID;
        user.dwReserved = head.dwReserved;
        SetRecordScore(user, head.Score);
    }
    // Set before ReadItems, which skips other users' name items while hiding, so the hidden name
    // is kept.
    if (hide && !local) PutText(user.szName, kHiddenUserName);
    ReadItems(items, local, hide, user);
    return user;
}

}  // namespace

bool ReadUserEnter(const void* data, std::size_t size, tagUserEnterContext& context, const UserEnterSink& addUser)
{
    // False only here; a walk that stops early still returns true.
    if (size < ROOM_USER_ENTER_HEAD) return false;
    CByteReader payload(data, size);
    while (payload.GetRemaining() >= ROOM_USER_ENTER_HEAD) {
        // peek reads the size without moving payload, so ReadBlock below takes the whole record,
        // size field included.
        CByteReader peek = payload;
        WORD recordSize = 0;
        // A size smaller than the fixed part, or larger than what is left, ends the walk. For
        // example, recordSize 200 with 150 bytes left stops here.
        if (!peek.ReadU16(recordSize) || recordSize < ROOM_USER_ENTER_HEAD || recordSize > payload.GetRemaining())
            break;
        CByteReader record(nullptr, 0);
        tagUserEnterHead head{};
        if (!payload.ReadBlock(recordSize, record) || !ReadRoomRecord(record, head)) break;
        const bool local = head.dwUserID == context.dwLogonUserID;
        // The server sends the local user first; anything before him is not
        // a room the user is in.
        if (!context.bLocalUserKnown && !local) break;
        // Cleared before MakeUser, so this record and every later one are read unhidden. Nothing
        // here turns hiding back on.
        if (local && head.cbSpecialRank > 1) context.bHideIdentity = false;
        const tagRoomUserRecord user = MakeUser(head, record, local, context);
        // If addUser refuses the local record, the local user stays unknown and the next other
        // user's record ends the walk.
        if (addUser(user, local) && local) context.bLocalUserKnown = true;
    }
    return true;
}
