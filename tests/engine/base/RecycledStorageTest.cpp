/*
 * Covers block storage that hands freed blocks out again by size, up to a limit in bytes, and a
 * vector that outgrows its inline room. The size passed to give tells the storage which list the
 * block belongs to, so it has to match the size the block was taken with.
 */
#include "engine/base/RecycledStorage.h"
#include "engine/base/SmallVector.h"

#include <gtest/gtest.h>

using engine::RecycledStorage;

TEST(RecycledStorageTest, AFreedBlockGoesToTheNextTakerOfItsSizeOnly)
{
    RecycledStorage storage(1 << 20);
    void* block = storage.take(100);
    storage.give(block, 100);
    // The count uses the rounded size: 100 bytes are kept as 112.
    EXPECT_EQ(storage.keptBytes(), 112u);
    void* other = storage.take(200); // another size: a block of its own
    EXPECT_NE(other, block);
    EXPECT_EQ(storage.take(97), block); // 97 to 112 bytes share the list
    EXPECT_EQ(storage.keptBytes(), 0u);
    storage.give(other, 200);
    storage.give(block, 97);
}

TEST(RecycledStorageTest, KeepsNoMoreThanItsLimitNorLargeBlocks)
{
    RecycledStorage storage(256);
    void* blocks[4];
    for (void*& block : blocks)
        block = storage.take(128);
    for (void* block : blocks)
        storage.give(block, 128);
    // Four blocks of 128 make 512 bytes, and the limit of 256 has room for two.
    EXPECT_EQ(storage.keptBytes(), 256u); // two kept, two back to the heap

    void* large = storage.take(RecycledStorage::kLargestBlock + 1);
    storage.give(large, RecycledStorage::kLargestBlock + 1);
    EXPECT_EQ(storage.keptBytes(), 256u);
}

TEST(RecycledStorageTest, BlocksHoldObjectsOfTheirWholeSize)
{
    RecycledStorage storage(1 << 20);
    auto* bytes = static_cast<unsigned char*>(storage.take(40));
    for (int i = 0; i < 40; ++i)
        bytes[i] = static_cast<unsigned char>(i);
    // Both blocks are held at once, so an overlap would put 0xff into the first one's bytes.
    auto* second = static_cast<unsigned char*>(storage.take(40));
    for (int i = 0; i < 40; ++i)
        second[i] = 0xff;
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(bytes[i], i); // neighbours never overlap
    storage.give(bytes, 40);
    storage.give(second, 40);
}

TEST(SmallVectorTest, KeepsOrderAndValuesAcrossTheMoveToTheHeap)
{
    engine::SmallVector<int, 2> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(i * 10);
    ASSERT_EQ(values.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(values[static_cast<std::size_t>(i)], i * 10);
    EXPECT_EQ(values.back(), 40);
    // Replaces the five old elements; three sevens make the sum of 21.
    values.assign(3, 7);
    ASSERT_EQ(values.size(), 3u);
    int sum = 0;
    for (int v : values)
        sum += v;
    EXPECT_EQ(sum, 21);
}
