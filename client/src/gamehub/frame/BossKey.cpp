/*
 * Keeps the registered boss-key chord and, on its hot key, switches the lobby and the open rooms'
 * game windows between shown and hidden.
 */
#include "BossKey.h"

#include "RoomEntry.h"

namespace {

constexpr int kShowCommandHide = 0, kShowCommandShow = 5;

}  // namespace

bool CBossKey::Register(WORD code)
{
    if (code == 0 || !m_Host.RegisterBossKey(code)) return false;
    m_wRegistered = code;
    return true;
}

bool CBossKey::Change(WORD code)
{
    WORD old = m_wRegistered;
    if (old != 0) m_Host.UnregisterBossKey();
    m_wRegistered = 0;
    if (code == 0) return true;
    if (Register(code)) return true;
    // When the new chord fails, the old one is put back if there was one, and false is returned.
    if (old != 0) Register(old);
    m_Host.ShowMessage("老板键冲突！", "温馨提示", kMsgBoxExclamation);
    return false;
}

bool CBossKey::OnHotKey(int id)
{
    if (id != kHotKeyId) return false;
    // As the lobby hides the game windows show, and the other way round.
    bool hide = m_Host.IsFrameVisible();
    if (hide)
        m_Host.HideFrame();
    else
        m_Host.ShowFrame();
    // Every slot is checked; empty slots give no room and are skipped.
    for (int slot = 0; slot < CRoomViewSlots::kMaxRooms; ++slot)
        if (IRoomViewShell* room = m_Slots.GetRoom(slot))
            room->ShowGameWindow(hide ? kShowCommandShow : kShowCommandHide);
    return true;
}
