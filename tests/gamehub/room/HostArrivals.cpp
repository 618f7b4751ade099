/*
 * Times a room's user arrivals and its logon's end on a fresh hidden host for each run, keeping
 * the fastest time of each phase on its own.
 */
#include "HostArrivals.h"

#include "BenchClock.h"
#include "RoomHost.h"

#include <algorithm>

namespace {

// The room's size of the host: the list about 280 pixels wide, 420 high.
constexpr int kHostWidth = 1200, kHostHeight = 720;

}  // namespace

tagArrival HostArrivals(const tagDemoRoom& room, int runs)
{
    // Starts above any real time so the first run sets both; with runs of zero or less, both stay
    // 1e300.
    tagArrival best{1e300, 1e300};
    for (int run = 0; run < runs; ++run) {
        CRoomHost host;
        host.Create(kHostWidth, kHostHeight, false);
        host.OpenRoom(room);
        // Messages left from creating and opening the host are dispatched first, so the timed
        // steps start with an empty queue.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        const double start = BenchNow();
        host.AddUsers();
        const double added = BenchNow();
        host.FinishLogon();
        const double finished = BenchNow();
        // The two minima may come from different runs.
        best.dAdd = std::min(best.dAdd, added - start);
        best.dFinish = std::min(best.dFinish, finished - added);
        host.DestroyWindow();
    }
    return best;
}
