#pragma once
// The lobby's process-wide objects (ShellObjects.h) as its rooms see them.
// The main frame hands it to every room it makes (IRoomFrame::GetLobby), and
// so do the Windows tests that stand in for the frame; room code takes it
// from its frame, never from here.

#include "IRoomLobby.h"

IRoomLobby& GetGlobalRoomLobby();
