// The slot that names a dialog while its modal loop runs: the loop may let
// the part that runs it go (the room released by the frame) or leave it
// alive (the room closed, released later). Under the sanitizer a write into
// the part gone shows.
#include "ModalSlot.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct tagLoopDialog {
    std::function<void()> Loop;
    void DoModal() { Loop(); }
};

struct tagDialogPart {
    CModalSlot<tagLoopDialog> Slot;
};

TEST(ModalSlot, NamesTheDialogWhileItsLoopRunsAndNothingOnceItEnds)
{
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "the part released in the loop" : "the part left alive");
        auto part = std::make_unique<tagDialogPart>();
        CModalSlot<tagLoopDialog>& slot = part->Slot;
        tagLoopDialog dialog;
        tagLoopDialog* named = nullptr;
        dialog.Loop = [&] {
            named = slot.Get();
            if (released) part.reset();
        };
        EXPECT_EQ(slot.Get(), nullptr);
        {
            const CModalSlot<tagLoopDialog>::CRun running(slot, dialog);
            dialog.DoModal();
        }
        EXPECT_EQ(named, &dialog);
        if (!released) EXPECT_EQ(part->Slot.Get(), nullptr);
    }
}

}  // namespace
