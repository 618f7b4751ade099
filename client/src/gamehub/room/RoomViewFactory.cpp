#include "RoomViewFactory.h"

IRoomViewShell* CreateRoomViewItem(IRoomFrame&)
{
    // No room view is built yet: the frame answers an entered room with
    // "游戏房间创建失败".
    return nullptr;
}
