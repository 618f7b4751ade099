#pragma once
// One counted reference to a COM object, released when the holder is reset,
// given another object or destroyed. A copy takes a reference of its own; a
// move hands the one reference over. Every COM reference the framework and
// its browser windows keep is held in one of these, and one that leaves
// through a COM out parameter leaves by HandOver, so that no path (an early
// return, a failed call) can lose or double a Release.

#include <unknwn.h>

#include <cstddef>
#include <utility>

template <class T>
class CComRef {
public:
    CComRef() = default;
    CComRef(std::nullptr_t) {}
    CComRef(const CComRef& other) : m_object(other.m_object)
    {
        if (m_object != nullptr) m_object->AddRef();
    }
    CComRef(CComRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    // Copy and move alike: the old object is released only after the new one
    // is held, so assigning a holder to itself keeps the object alive.
    CComRef& operator=(CComRef other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~CComRef() { Reset(); }

    // Takes over a reference the caller owns already (what a creation, a
    // query or a getter returned).
    static CComRef Adopt(T* object)
    {
        CComRef held;
        held.m_object = object;
        return held;
    }
    // Takes a reference of its own to an object the caller only borrows.
    static CComRef Share(T* object)
    {
        if (object != nullptr) object->AddRef();
        return Adopt(object);
    }

    // The holder is empty before Release runs: the object's end may reach
    // code that looks at this holder again.
    void Reset()
    {
        if (T* old = std::exchange(m_object, nullptr)) old->Release();
    }
    // Hands the reference to the caller, who now releases it (an out
    // parameter, a getter's new reference).
    [[nodiscard]] T* HandOver() { return std::exchange(m_object, nullptr); }
    // Where a function that returns a new reference through an out
    // parameter writes it; whatever was held is released first.
    T** Receive()
    {
        Reset();
        return &m_object;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

    // Another interface of the same object, or an empty holder.
    template <class U>
    CComRef<U> Query(REFIID iid) const
    {
        CComRef<U> other;
        // A refused query leaves nothing to release, whatever it wrote.
        if (m_object != nullptr && FAILED(m_object->QueryInterface(iid, other.ReceiveVoid()))) (void)other.HandOver();
        return other;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};
