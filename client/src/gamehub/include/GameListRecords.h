#pragma once
// The game/server list records read from a packet field by field, as the
// login server's list (main 2) and a room server's (main 12) carry them.
// Text fields are taken as they lie, all their bytes (FieldText bounds them
// when they are used).

#include "ByteReader.h"
#include "LobbyShell.h"

[[nodiscard]] bool ReadGameTypeItem(CByteReader& reader, tagGameTypeItem& item);
[[nodiscard]] bool ReadGameKindItem(CByteReader& reader, tagGameKindItem& item);
[[nodiscard]] bool ReadGameServerItem(CByteReader& reader, tagGameServerItem& item);
