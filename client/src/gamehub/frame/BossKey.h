#pragma once
// The boss key: a hot key on the main frame that hides the lobby and shows
// the game windows of the open rooms, and the other way round. The frame
// registers it at its creation and again when the option changes (1324).

#include "LobbyShell.h"
#include "RoomViewSlots.h"

struct IBossKeyHost {
    // Registers the hot-key control's code on the frame as hot key 1325.
    virtual bool RegisterBossKey(WORD code) = 0;
    virtual void UnregisterBossKey() = 0;
    // The skin library's message box owned by the frame; the answer.
    virtual int ShowMessage(const char* text, const char* caption, UINT style) = 0;
    virtual bool IsFrameVisible() = 0;
    // Minimises the frame, then hides it.
    virtual void HideFrame() = 0;
    // Restores and shows the frame, activates it and brings it to the front.
    virtual void ShowFrame() = 0;

protected:
    ~IBossKeyHost() = default;
};

class CBossKey {
public:
    static constexpr int kHotKeyId = 1325;

    CBossKey(IBossKeyHost& host, const CRoomViewSlots& slots) : m_Host(host), m_Slots(slots) {}

    // At the frame's creation; a failure is not reported.
    bool Register(WORD code);
    // The option changed: the old chord goes first, so that it does not keep
    // working beside the new one. When the new one cannot be had, the old one
    // is taken again and "老板键冲突！" shows. Key 0 turns the boss key off.
    bool Change(WORD code);
    // WM_HOTKEY; false for another id.
    bool OnHotKey(int id);
    // The chord that works now; 0 for none.
    WORD GetRegisteredCode() const { return m_wRegistered; }

private:
    IBossKeyHost& m_Host;
    const CRoomViewSlots& m_Slots;
    WORD m_wRegistered = 0;
};
