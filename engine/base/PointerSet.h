#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A set of pointers kept sorted in one vector: inserting allocates only when the set grows past
// every size it had before, so a set that fills and empties each frame stops allocating.
template <class T> class PointerSet {
public:
    explicit PointerSet(std::size_t capacity = 64) { mItems.reserve(capacity); }

    // False when the pointer was already there.
    bool insert(T* item)
    {
        auto at = std::lower_bound(mItems.begin(), mItems.end(), item);
        if (at != mItems.end() && *at == item) return false;
        mItems.insert(at, item);
        return true;
    }
    std::size_t erase(T* item)
    {
        auto at = std::lower_bound(mItems.begin(), mItems.end(), item);
        if (at == mItems.end() || *at != item) return 0;
        mItems.erase(at);
        return 1;
    }
    std::size_t count(T* item) const
    {
        return std::binary_search(mItems.begin(), mItems.end(), item) ? 1 : 0;
    }
    void clear() { mItems.clear(); }
    std::size_t size() const { return mItems.size(); }
    bool empty() const { return mItems.empty(); }

private:
    std::vector<T*> mItems;
};

} // namespace engine
