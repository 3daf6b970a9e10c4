#pragma once

#include <cstddef>
#include <type_traits>

namespace db {

namespace growing {
// The memory of a GrowingArray: a block of from bytes moved to one of to bytes, its first values
// kept (a null block of 0 bytes to start, 0 bytes to free it). Throws std::bad_alloc.
void *resize(void *block, size_t from, size_t to);
void release(void *block, size_t bytes) noexcept;
} // namespace growing

// An array of plain values that grows at its end, for the millions of cells or lines of a large
// answer. A std::vector copies every value into fresh memory at each doubling; here a large array
// is memory of its own, grown where it lies, so that its values are never copied, and mapped in huge
// pages where the system gives them, so that it is not faulted in 4 KB at a time. A small one stays
// on the heap.
template <typename T>
class GrowingArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    GrowingArray() = default;
    GrowingArray(const GrowingArray &) = delete;
    GrowingArray &operator=(const GrowingArray &) = delete;
    ~GrowingArray() { growing::release(m_data, m_capacity * sizeof(T)); }

    void push_back(const T &value)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = value;
    }
    void append(const T *values, size_t count)
    {
        if (m_size + count > m_capacity)
            grow(m_size + count);
        for (size_t i = 0; i < count; ++i)
            m_data[m_size + i] = values[i];
        m_size += count;
    }
    // Gives back the room past the last value.
    void shrink_to_fit()
    {
        m_data = static_cast<T *>(growing::resize(m_data, m_capacity * sizeof(T), m_size * sizeof(T)));
        m_capacity = m_size;
    }

    T &back() { return m_data[m_size - 1]; }
    const T &back() const { return m_data[m_size - 1]; }
    const T &operator[](size_t i) const { return m_data[i]; }
    const T *data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }

private:
    void grow(size_t needed)
    {
        size_t capacity = m_capacity < 256 ? 256 : m_capacity * 2;
        if (capacity < needed)
            capacity = needed;
        m_data = static_cast<T *>(growing::resize(m_data, m_capacity * sizeof(T), capacity * sizeof(T)));
        m_capacity = capacity;
    }

    T *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace db
