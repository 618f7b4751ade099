#pragma once
// The components' host fill of a room's users, the reference of the room's
// own user download: users entering a hidden host as the room's user
// message adds them (manager, sink, list, chair), then the logon's end (the
// grid shows them). Best of `runs`, in milliseconds, each on a new host.

#include "DemoRoom.h"

struct tagArrival {
    double dAdd = 0, dFinish = 0;
};

tagArrival HostArrivals(const tagDemoRoom& room, int runs);
