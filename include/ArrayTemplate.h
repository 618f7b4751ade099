/*
 * A growable array that grows through EnsureCapacity, which allocates a new buffer of the wanted
 * size plus a step, copies the used elements over and zero-fills the rest. SetSize, SetAtGrow, Add
 * and InsertAt all grow through it, so newly exposed slots read as zero. Bad indexes and counts
 * throw CInvalidArgumentException, and an allocation that fails or whose byte size would pass the
 * int range throws COutOfMemoryException.
 */
#pragma once
// The system's growable array. Elements are kept by value in one buffer and
// moved with byte copies, so TYPE is a pointer or a plain record; an array of
// pointers never deletes what they point to.

#include "Object.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArrayTemplate : public CObject {
    // The buffer is filled with malloc, memcpy and memmove and never runs constructors or
    // destructors, which is only sound for trivially copyable elements.
    static_assert(std::is_trivially_copyable_v<TYPE>, "elements are moved as bytes");

public:
    CArrayTemplate() = default;
    // A copy would share m_pBuffer, and both destructors would free it.
    CArrayTemplate(const CArrayTemplate&) = delete;
    CArrayTemplate& operator=(const CArrayTemplate&) = delete;
    ~CArrayTemplate() override { std::free(m_pBuffer); }

    int GetCount() const { return m_nCount; }

    TYPE& ElementAt(int index)
    {
        // Indexes are checked against the count, not the capacity, so zeroed spare slots cannot be
        // reached.
        if (index < 0 || index >= m_nCount) throw CInvalidArgumentException();
        return m_pBuffer[index];
    }
    // The non-const overload is reused here and changes nothing.
    const TYPE& ElementAt(int index) const { return const_cast<CArrayTemplate*>(this)->ElementAt(index); }
    TYPE& operator[](int index) { return ElementAt(index); }
    const TYPE& operator[](int index) const { return ElementAt(index); }

    int Add(ARG_TYPE element)
    {
        int index = m_nCount;
        SetAtGrow(index, element);
        return index;
    }

    void SetAtGrow(int index, ARG_TYPE element)
    {
        if (index < 0) throw CInvalidArgumentException();
        if (index >= m_nCount) {
            TYPE copy = element;  // element may live in the buffer that grows
            SetSize(index + 1);
            m_pBuffer[index] = copy;
            return;
        }
        m_pBuffer[index] = element;
    }

    // Elements that growth exposes read as zero bytes; so do the ones a
    // shrink drops, so that a later growth never brings back stale values.
    void SetSize(int newCount)
    {
        if (newCount < 0) throw CInvalidArgumentException();
        EnsureCapacity(newCount);
        ZeroSlots(newCount < m_nCount ? newCount : m_nCount, newCount < m_nCount ? m_nCount : newCount);
        m_nCount = newCount;
    }

    void EnsureCapacity(int wanted)
    {
        if (m_nAllocated >= wanted) return;
        int step = m_nGrowStep;
        if (step == 0) {
            // With no grow step set, the step is an eighth of the count, clamped to 4..1024: a
            // count of 16 gives 4, 40 gives 5, and 10000 gives 1024.
            step = m_nCount / 8;
            if (step < 4) step = 4;
            if (step > 1024) step = 1024;
        }
        long long allocated = (long long)wanted + step;
        // Keeps the byte size within int range; for a 4-byte TYPE, more than 0x1FFFFFFF elements
        // throws.
        if (allocated > 0x7FFFFFFF / (long long)sizeof(TYPE)) throw COutOfMemoryException();
        auto* buffer = static_cast<TYPE*>(std::malloc(size_t(allocated) * sizeof(TYPE)));
        if (buffer == nullptr) throw COutOfMemoryException();
        if (m_nCount > 0) std::memcpy(buffer, m_pBuffer, size_t(m_nCount) * sizeof(TYPE));
        // Zeroing starts at the count, so slots past it never carry bytes over from the old
        // buffer.
        std::memset(buffer + m_nCount, 0, size_t(allocated - m_nCount) * sizeof(TYPE));
        std::free(m_pBuffer);
        m_pBuffer = buffer;
        m_nAllocated = int(allocated);
    }

    void InsertAt(int index, ARG_TYPE element)
    {
        if (index < 0) throw CInvalidArgumentException();
        // Taken before SetSize, since element may refer into the buffer that SetSize reallocates.
        TYPE copy = element;
        if (index >= m_nCount) {
            SetSize(index + 1);
        } else {
            int oldCount = m_nCount;
            SetSize(oldCount + 1);
            std::memmove(m_pBuffer + index + 1, m_pBuffer + index, size_t(oldCount - index) * sizeof(TYPE));
            // After the shift, slot index holds a duplicate of its old neighbour until the copy is
            // stored.
            ZeroSlots(index, index + 1);
        }
        m_pBuffer[index] = copy;
    }

    void RemoveAt(int index, int count = 1)
    {
        // The sum is taken in long long so that a large count cannot overflow int and pass the
        // check.
        if (index < 0 || count < 0 || (long long)index + count > m_nCount) throw CInvalidArgumentException();
        if (count == 0) return;
        int tail = m_nCount - (index + count);
        // The slots the count no longer covers keep their bytes; a later SetSize growth zeros
        // them.
        if (tail > 0) std::memmove(m_pBuffer + index, m_pBuffer + index + count, size_t(tail) * sizeof(TYPE));
        m_nCount -= count;
    }

    void RemoveAll()
    {
        if (m_nCount == 0) return;
        ZeroSlots(0, m_nCount);
        m_nCount = 0;
    }

    int Append(const CArrayTemplate& other)
    {
        if (&other == this) throw CInvalidArgumentException();
        if (other.m_nCount == 0) return m_nCount;
        EnsureCapacity(m_nCount + other.m_nCount);
        std::memcpy(m_pBuffer + m_nCount, other.m_pBuffer, size_t(other.m_nCount) * sizeof(TYPE));
        m_nCount += other.m_nCount;
        return m_nCount;
    }

    // Capacity, for callers and tests that watch growth.
    int GetAllocated() const { return m_nAllocated; }

private:
    void ZeroSlots(int from, int to)
    {
        if (to > from) std::memset(static_cast<void*>(m_pBuffer + from), 0, size_t(to - from) * sizeof(TYPE));
    }

    TYPE* m_pBuffer = nullptr;
    // The capacity in elements, always at least m_nCount.
    int m_nAllocated = 0;
    int m_nGrowStep = 0;
    int m_nCount = 0;
};
