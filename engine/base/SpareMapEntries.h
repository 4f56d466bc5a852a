#pragma once

#include <utility>
#include <vector>

namespace engine {

// The entries a node-based map (std::unordered_map) gave up, kept to hold the next keys: a map
// whose keys come and go every frame then stops reaching the heap.
template <class Map> class SpareMapEntries {
public:
    explicit SpareMapEntries(std::size_t capacity = 256) { mEntries.reserve(capacity); }

    void insert(Map& map, const typename Map::key_type& key, const typename Map::mapped_type& value)
    {
        if (mEntries.empty()) {
            map.emplace(key, value);
            return;
        }
        typename Map::node_type entry = std::move(mEntries.back());
        mEntries.pop_back();
        entry.key() = key;
        entry.mapped() = value;
        map.insert(std::move(entry));
    }
    // Makes spare entries until `count` are kept, so that the first keys do not reach the heap either.
    void stock(std::size_t count)
    {
        Map scratch;
        while (mEntries.size() < count) {
            scratch.emplace(typename Map::key_type{}, typename Map::mapped_type{});
            mEntries.push_back(scratch.extract(typename Map::key_type{}));
        }
    }
    void erase(Map& map, const typename Map::key_type& key)
    {
        if (typename Map::node_type entry = map.extract(key)) mEntries.push_back(std::move(entry));
    }

private:
    std::vector<typename Map::node_type> mEntries;
};

} // namespace engine
