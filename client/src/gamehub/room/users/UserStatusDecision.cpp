#include "UserStatusDecision.h"

#include "UserStatus.h"

std::vector<tagStatusAction> DecideUserStatus(const tagStatusInput& in)
{
    std::vector<tagStatusAction> actions;
    auto add = [&](enStatusAction kind, DWORD user, tagSeat seat = {}, BYTE status = 0, bool watcher = false) {
        actions.push_back(tagStatusAction{kind, user, seat.wTableID, seat.wChairID, status, watcher});
    };
    const DWORD user = in.dwUserID;
    const bool isLocal = in.dwLocalUserID != 0 && user == in.dwLocalUserID;
    const bool seatChanged = !(in.NewSeat == in.OldSeat);
    const BYTE newStatus = LowStatus(in.cbNewStatus);
    const bool hasLocal = in.dwLocalUserID != 0;
    // Without a local user there is no local seat, game or queue.
    const tagSeat localBefore = hasLocal ? in.LocalSeat : tagSeat{};

    if (in.OldSeat.IsSet() && seatChanged) {
        if (in.bOldChairShowsUser) add(enStatusAction::ClearChair, user, in.OldSeat);
        if (LowStatus(in.cbOldStatus) == US_LOOKON) add(enStatusAction::RemoveWatcher, user, in.OldSeat);
    }

    if (newStatus == US_NULL) {
        // The client learns that he left: "none", not the status his record
        // still holds, which would leave him at its table.
        if (localBefore.IsSet() && localBefore.wTableID == in.OldSeat.wTableID)
            add(enStatusAction::SendStatusToGame, user, {}, US_NULL);
        add(enStatusAction::InvalidateTopStrip, user);
        add(enStatusAction::DeleteUser, user);
        add(enStatusAction::UpdateOnlineCounts, user);
        return actions;
    }

    add(enStatusAction::UpdateStatus, user, in.NewSeat, in.cbNewStatus);
    // From here the local user's record is the new one when he is the user.
    const tagSeat local = isLocal ? in.NewSeat : localBefore;
    const BYTE localStatus = LowStatus(isLocal ? in.cbNewStatus : in.cbLocalStatus);

    if (in.NewSeat.IsSet() && seatChanged) {
        add(enStatusAction::PutOnChair, user, in.NewSeat, in.cbNewStatus, newStatus == US_LOOKON);
        if (!isLocal && local.IsSet() && local.wTableID == in.NewSeat.wTableID)
            add(enStatusAction::SendUserToGame, user, in.NewSeat);
    }
    if (in.NewSeat.IsSet() && newStatus != US_LOOKON && !seatChanged)
        add(enStatusAction::RepaintTable, user, in.NewSeat);

    const bool atLocalTable = local.IsSet() && (local.wTableID == in.NewSeat.wTableID ||
                                                local.wTableID == in.OldSeat.wTableID);
    if (isLocal || atLocalTable) add(enStatusAction::SendStatusToGame, user, {}, in.cbNewStatus);

    // Someone sat down to play on the chair the local user watches.
    if (hasLocal && LowStatus(in.cbOldStatus) == US_FREE && newStatus == US_PLAY &&
        localStatus == US_LOOKON && in.NewSeat == local) {
        add(enStatusAction::SendStatusToGame, in.dwLocalUserID, {}, US_FREE);
        add(enStatusAction::StartGameClient, user);
    }

    if (isLocal) {
        if (in.PendingSeat.IsSet() && in.NewSeat == in.PendingSeat) add(enStatusAction::ClearPendingSeat, user);
        if (in.QueueSeat.IsSet() && !(in.QueueSeat == in.NewSeat)) add(enStatusAction::ClearQueue, user);
        if (in.NewSeat.IsSet() && HighStatus(in.cbNewStatus) != kStatusTrusteeLeft && seatChanged)
            add(enStatusAction::StartGameClient, user);
    }
    return actions;
}
