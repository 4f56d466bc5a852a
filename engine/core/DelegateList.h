#pragma once

#include "engine/base/Ref.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// The registered delegates of a simple dispatcher (keys, accelerometer), in order of
// registration. Delegates that are engine objects are retained while registered. While a
// dispatch runs, additions wait for its end and removals only mark the entry, so a delegate
// removed in the middle is not called again and stays alive until the dispatch is over.
template <class Delegate> class DelegateList {
public:
    DelegateList() = default;
    ~DelegateList() { clear(); }
    DelegateList(const DelegateList&) = delete;
    DelegateList& operator=(const DelegateList&) = delete;

    // False when the delegate is null or already registered.
    bool add(Delegate* delegate)
    {
        if (!delegate || contains(delegate)) return false;
        Entry entry{delegate, dynamic_cast<Ref*>(delegate), false};
        if (entry.ref) entry.ref->retain();
        (mDepth > 0 ? mPending : mEntries).push_back(entry);
        return true;
    }

    void remove(Delegate* delegate)
    {
        for (auto* list : {&mEntries, &mPending}) {
            for (Entry& entry : *list) {
                if (entry.delegate == delegate && !entry.removed) entry.removed = true;
            }
        }
        if (mDepth == 0) compact();
    }

    void clear()
    {
        for (auto* list : {&mEntries, &mPending}) {
            for (Entry& entry : *list)
                entry.removed = true;
        }
        if (mDepth == 0) compact();
    }

    bool contains(Delegate* delegate) const
    {
        for (const auto* list : {&mEntries, &mPending}) {
            for (const Entry& entry : *list) {
                if (entry.delegate == delegate && !entry.removed) return true;
            }
        }
        return false;
    }

    std::size_t size() const
    {
        std::size_t count = 0;
        for (const auto* list : {&mEntries, &mPending}) {
            for (const Entry& entry : *list)
                count += entry.removed ? 0 : 1;
        }
        return count;
    }
    bool empty() const { return size() == 0; }

    // Calls f(delegate) for each delegate registered when the dispatch began; returns how
    // many were called.
    template <class F> std::size_t forEach(F&& f)
    {
        ++mDepth;
        std::size_t called = 0;
        const std::size_t count = mEntries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (mEntries[i].removed) continue;
            ++called;
            f(mEntries[i].delegate);
        }
        if (--mDepth == 0) compact();
        return called;
    }

private:
    struct Entry {
        Delegate* delegate;
        Ref* ref;
        bool removed;
    };

    void compact()
    {
        // Take the dropped entries out first: releasing one may run a destructor that
        // registers or removes other delegates.
        std::vector<Entry> dropped;
        auto keep = [&dropped](const Entry& entry) {
            if (!entry.removed) return false;
            dropped.push_back(entry);
            return true;
        };
        mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(), keep), mEntries.end());
        mPending.erase(std::remove_if(mPending.begin(), mPending.end(), keep), mPending.end());
        mEntries.insert(mEntries.end(), mPending.begin(), mPending.end());
        mPending.clear();
        for (Entry& entry : dropped) {
            if (entry.ref) entry.ref->release();
        }
    }

    std::vector<Entry> mEntries;
    std::vector<Entry> mPending;
    int mDepth = 0;
};

} // namespace engine
