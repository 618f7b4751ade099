#pragma once
// channel.dll exports its classes by name. It has no DllMain and keeps no
// process-wide state: a receiver is a member of its owner's window object, a
// send is one call, and a send queue (its thread with it) belongs to whoever
// made it.

#if defined(CHANNEL_BUILD)
#define CHANNEL_CLASS __declspec(dllexport)
#else
#define CHANNEL_CLASS __declspec(dllimport)
#endif
