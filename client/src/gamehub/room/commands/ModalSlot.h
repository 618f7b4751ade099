#pragma once
// Where a part of the room names the dialog it runs modally, while the
// dialog's loop runs (tests and scenes find the dialog there). The loop
// dispatches every message, the frame's close and release of the room among
// them, and the dialog lives on the caller's stack: the slot is emptied on
// every way out of the loop. A run empties it through a token of the slot's
// own, so nothing is written when the part itself went inside the loop.

#include <memory>

template <class Dialog>
class CModalSlot {
public:
    // The dialog whose loop runs; null otherwise.
    Dialog* Get() const { return *m_pSlot; }

    // Names the dialog for as long as it lives (the length of the loop).
    class CRun {
    public:
        CRun(CModalSlot& slot, Dialog& dialog) : m_Slot(slot.m_pSlot) { *slot.m_pSlot = &dialog; }
        ~CRun()
        {
            if (const std::shared_ptr<Dialog*> slot = m_Slot.lock()) *slot = nullptr;
        }
        CRun(const CRun&) = delete;
        CRun& operator=(const CRun&) = delete;

    private:
        std::weak_ptr<Dialog*> m_Slot;
    };

private:
    const std::shared_ptr<Dialog*> m_pSlot = std::make_shared<Dialog*>(nullptr);
};
