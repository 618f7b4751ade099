#pragma once
// A sink interface that one part of a room serves in the room's name: the
// room's QueryInterface hands it out (CRoomViewItem answers each sink with
// the part that serves it), and its IUnknownEx slots are the room's, so a
// component that queries or releases it reaches the whole room.

#include "IUnknownEx.h"

template <class Sink>
class CRoomPartSink : public Sink {
public:
    explicit CRoomPartSink(IUnknownEx& room) : m_Room(room) {}
    CRoomPartSink(const CRoomPartSink&) = delete;
    CRoomPartSink& operator=(const CRoomPartSink&) = delete;

    bool IsValid() override { return m_Room.IsValid(); }
    bool Release() override { return m_Room.Release(); }
    void* QueryInterface(const IID& iid, DWORD version) override { return m_Room.QueryInterface(iid, version); }

    Sink* GetSink() { return this; }

protected:
    ~CRoomPartSink() = default;

    IUnknownEx& m_Room;
};
