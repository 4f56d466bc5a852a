/*
 * Checks the part of GameApi that worker threads share with the main thread: the picture store,
 * which maps a key to downloaded bytes, and the work queue that fills it. Work is queued on the
 * main thread, runs on the worker, and is handed back by a poll that the test drives by stepping
 * the headless director. The store owns the byte blocks given to it. The last test appends and
 * copies at the same time to check the locking.
 */
#include "Classes/online/ThreadWork.h"
#include "Classes/online/ThreadWorkCallback.h"
#include "Classes/online/WorkQueue.h"
#include "Classes/progress/GameApi.h"
#include "tests/support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

class GameApiWorkTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        scene();
    }
    void TearDown() override
    {
        // The queue goes first, because work still waiting in it could add pictures after the
        // store was emptied. The base class is torn down last.
        api.clearWorkerQueue();
        api.clearAllMemoryStructs();
        HeadlessTest::TearDown();
    }

    // Ownership passes to the store with addMemoryStruct, so the tests do not delete the result.
    static MemoryStruct* bytes(const std::string& text)
    {
        auto* memory = new MemoryStruct();
        memory->append(text.data(), text.size());
        return memory;
    }
    static std::string text(const MemoryStruct* memory)
    {
        // A missing picture becomes a readable text, so a failed check prints it instead of
        // crashing on null.
        return memory ? std::string(reinterpret_cast<const char*>(memory->mMemory), memory->mSize) : "(none)";
    }

    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(GameApiWorkTest, PicturesAreStoredReplacedAndRemovedByKey)
{
    EXPECT_EQ(api.getImageMemoryStruct("http://a"), nullptr);
    api.addMemoryStruct("http://a", bytes("first"));
    api.addMemoryStruct("http://b", bytes("other"));
    EXPECT_EQ(text(api.getImageMemoryStruct("http://a")), "first");

    // The old bytes are freed (the leak checker of the sanitizer build would tell).
    api.addMemoryStruct("http://a", bytes("second"));
    EXPECT_EQ(text(api.getImageMemoryStruct("http://a")), "second");
    MemoryStruct* same = api.getImageMemoryStruct("http://a");
    // Adding the block that is already stored must not free it first; otherwise the store would
    // keep a dangling pointer.
    api.addMemoryStruct("http://a", same);
    EXPECT_EQ(text(api.getImageMemoryStruct("http://a")), "second");

    api.removeMemoryStruct("http://absent");
    api.removeMemoryStruct("http://a");
    EXPECT_EQ(api.getImageMemoryStruct("http://a"), nullptr);
    EXPECT_EQ(text(api.getImageMemoryStruct("http://b")), "other");
    api.clearAllMemoryStructs();
    EXPECT_EQ(api.getImageMemoryStruct("http://b"), nullptr);
}

TEST_F(GameApiWorkTest, BytesAreAppendedInBlocks)
{
    MemoryStruct memory;
    EXPECT_TRUE(memory.append("abc", 3));
    EXPECT_TRUE(memory.append("", 0));
    EXPECT_TRUE(memory.append("defg", 4));
    // Stops the test on a wrong size, as the comparison below would otherwise read past the bytes
    // held.
    ASSERT_EQ(memory.mSize, 7u);
    EXPECT_EQ(std::memcmp(memory.mMemory, "abcdefg", 7), 0);
}

// A download on GameApi's worker writes into the picture store; the main thread uses the
// picture once the poll hands the result over.
class PictureDownload : public ThreadWorkCallback {
public:
    void onRunWork(const std::string& key) override
    {
        GameApi::sharedGameApi()->addMemoryStruct(key, new MemoryStruct());
        MemoryStruct* memory = GameApi::sharedGameApi()->getImageMemoryStruct(key);
        for (int block = 0; block < 4; ++block)
            memory->append("1234", 4);
        ran = true;
    }
    void onAfterRunWork(const std::string& key) override
    {
        MemoryStruct* memory = GameApi::sharedGameApi()->getImageMemoryStruct(key);
        deliveredSize = memory ? memory->mSize : 0;
    }
    void onCancelWork(const std::string&) override { cancelled = true; }
    void retainObject() override { ++references; }
    void releaseObject() override { --references; }

    // Atomic because it is set on the worker thread.
    std::atomic<bool> ran{false};
    // Written on the main thread by the poll. The test waits for it to leave 0, and four blocks of
    // 4 bytes make 16.
    std::size_t deliveredSize = 0;
    bool cancelled = false;
    int references = 0;
};

TEST_F(GameApiWorkTest, TheWorkerFillsThePictureStoreAndThePollDeliversOnTheMainThread)
{
    PictureDownload download;
    api.addWorkToQueue(ThreadWork{"http://picture", &download});
    // The queue holds a reference from the moment work is added until it is delivered, which keeps
    // the callback alive meanwhile.
    EXPECT_EQ(download.references, 1);
    EXPECT_TRUE(api.getWorkQueue().isPollScheduled());
    // Each step lets the poll run. The limit of 1000 rounds of 5 ms makes a lost result fail after
    // some seconds instead of hanging.
    for (int i = 0; i < 1000 && download.deliveredSize == 0; ++i) {
        step(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(download.deliveredSize, 16u);
    EXPECT_EQ(download.references, 0);
    EXPECT_FALSE(download.cancelled);
    EXPECT_FALSE(api.getWorkQueue().isPollScheduled());
}

// A download cut short by a clear may still be appending on the worker when the main thread
// reads the same picture (the run's friends' markers): both sides go through the lock.
TEST_F(GameApiWorkTest, APictureCanBeReadWhileTheWorkerStillAppendsToIt)
{
    std::atomic<bool> done{false};
    std::thread worker([&] {
        const unsigned char block[64] = {7};
        // No picture is added beforehand: the first append creates it.
        for (int i = 0; i < 2000; ++i)
            api.appendToMemoryStruct("http://growing", block, sizeof block);
        done = true;
    });
    std::vector<unsigned char> copy;
    std::size_t lastSize = 0;
    while (!done) {
        if (api.copyImageBytes("http://growing", copy)) {
            // A size that is not a multiple of 64 would mean the copy had seen a half-finished
            // append.
            EXPECT_EQ(copy.size() % 64, 0u);
            EXPECT_GE(copy.size(), lastSize);
            lastSize = copy.size();
        }
    }
    // Once the worker has ended, all 2000 blocks must be there: 128000 bytes.
    worker.join();
    ASSERT_TRUE(api.copyImageBytes("http://growing", copy));
    EXPECT_EQ(copy.size(), 2000u * 64u);
    EXPECT_EQ(copy[0], 7);
    EXPECT_FALSE(api.copyImageBytes("http://absent", copy));
    // A failed copy also empties the buffer, so bytes of an earlier picture cannot be taken for
    // this one.
    EXPECT_TRUE(copy.empty());
}

} // namespace
