#pragma once
// What the room's small dialogs share without being a class: the interface
// a setter takes from an IUnknownEx, a request sent on the room's
// connection, a text cut to a manager text's length, and the skinned box
// with its OK button (and the one a dialog of the room asks its hold after).

#include "GbkChar.h"
#include "RoomCommandRecords.h"
#include "RoomCommandRequests.h"
#include "RoomHold.h"
#include "SkinUi.h"
#include "SocketInterface.h"

#include <string>

// The interface at the version every room component serves; null for a null
// object or one that does not answer.
template <class I>
I* QueryRoomInterface(IUnknownEx* object)
{
    return object != nullptr ? static_cast<I*>(object->QueryInterface(I::kId, INTERFACE_VERSION)) : nullptr;
}

inline bool SendRoomRequest(IClientSocket* socket, const tagRoomRequest& request)
{
    if (socket == nullptr) return false;
    return socket->SendData(request.wMainCmdID, request.wSubCmdID, request.Payload.data(),
                            WORD(request.Payload.size()));
}

// A manager's text as it is sent and copied: at most 511 bytes, cut between
// two characters.
inline std::string CutManagerText(const std::string& text)
{
    return text.substr(0, text.size() <= ROOM_MANAGER_TEXT_MAX ? text.size()
                                                               : GbkCutLength(text, ROOM_MANAGER_TEXT_MAX));
}

inline int ShowRoomDialogBox(HWND owner, const char* text, const char* caption, UINT icon)
{
    return SkinMessageBoxA(owner, text, caption, MB_OK | icon, -1);
}

// The box on a dialog the room owns: its loop may release the room and the
// dialog with it. True when the room is still kept after it (the dialog
// lives, whatever session the room began); false: the dialog returns at
// once and touches nothing of itself.
inline bool ShowHeldDialogBox(const CRoomHoldSource& holds, HWND owner, const char* text, const char* caption,
                              UINT icon)
{
    const CRoomHold hold = holds.Take();
    ShowRoomDialogBox(owner, text, caption, icon);
    return hold.IsKept();
}
