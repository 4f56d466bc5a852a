/*
 * Puts a set of pointers through repeated inserts, growth past its first capacity, erases and a
 * clear, and checks each answer.
 */
#include "engine/base/PointerSet.h"

#include <gtest/gtest.h>

namespace {

TEST(PointerSetTest, HoldsEachPointerOnceWhateverTheOrderOfChanges)
{
    int a = 0, b = 0, c = 0;
    engine::PointerSet<int> set(2);
    EXPECT_TRUE(set.insert(&b));
    EXPECT_TRUE(set.insert(&a));
    // The repeated insert answers false and adds nothing, so the size is 3 after four insert
    // calls.
    EXPECT_FALSE(set.insert(&b));
    EXPECT_TRUE(set.insert(&c)); // past the first capacity
    EXPECT_EQ(set.size(), 3u);
    for (int* item : {&a, &b, &c})
        EXPECT_EQ(set.count(item), 1u);
    EXPECT_EQ(set.erase(&b), 1u);
    EXPECT_EQ(set.erase(&b), 0u);
    EXPECT_EQ(set.count(&b), 0u);
    EXPECT_EQ(set.count(&a), 1u);
    EXPECT_EQ(set.count(&c), 1u);
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.count(&a), 0u);
}

} // namespace
