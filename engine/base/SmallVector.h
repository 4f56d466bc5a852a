#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

// A list of plain values that holds its first N in place and only goes to the heap beyond
// them: for the short lists that objects made every frame keep (a sequence's few actions).
template <class T, std::size_t N> class SmallVector {
    static_assert(std::is_trivially_copyable<T>::value, "plain values only");

public:
    void push_back(const T& value)
    {
        if (mSpilled.empty() && mSize < N) {
            mInPlace[mSize++] = value;
            return;
        }
        if (mSpilled.empty()) mSpilled.assign(mInPlace.begin(), mInPlace.begin() + mSize);
        mSpilled.push_back(value);
        ++mSize;
    }
    void assign(std::size_t count, const T& value)
    {
        clear();
        for (std::size_t i = 0; i < count; ++i)
            push_back(value);
    }
    void clear()
    {
        mSpilled.clear();
        mSize = 0;
    }

    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    T* data() { return mSpilled.empty() ? mInPlace.data() : mSpilled.data(); }
    const T* data() const { return mSpilled.empty() ? mInPlace.data() : mSpilled.data(); }
    T& operator[](std::size_t index) { return data()[index]; }
    const T& operator[](std::size_t index) const { return data()[index]; }
    T& back() { return data()[mSize - 1]; }
    const T& back() const { return data()[mSize - 1]; }
    T* begin() { return data(); }
    T* end() { return data() + mSize; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + mSize; }

private:
    std::array<T, N> mInPlace{};
    std::vector<T> mSpilled; // all of them, once there are more than N
    std::size_t mSize = 0;
};

} // namespace engine
