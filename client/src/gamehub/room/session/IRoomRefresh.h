#pragma once
// The room's refresh as a part that shows what a burst of packets changes
// reaches it: something shown is stale. The room brings it up to date once
// the burst is read (CRoomRefresh).

class IRoomRefresh {
public:
    virtual void Want() = 0;

protected:
    ~IRoomRefresh() = default;
};
