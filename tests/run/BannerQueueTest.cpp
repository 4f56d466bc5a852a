/*
 * Tests the queue that lets one banner show at a time. request returns true when the banner may
 * show at once and false otherwise; showNext ends the one on show and gives the next, or nothing.
 * drain repeats that to read the whole waiting order.
 */
#include "Classes/run/BannerQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Banner = BannerQueue::Banner;

// The kinds (and missions) shown, in order, until none waits.
std::vector<int> drain(BannerQueue& queue)
{
    std::vector<int> shown;
    // The banner already on show is not listed. Adding 100 to missions tells them apart from the
    // kinds in one list.
    while (std::optional<Banner> next = queue.showNext())
        shown.push_back(next->kind == BannerQueue::eMissionBanner ? 100 + next->mission : next->kind);
    return shown;
}

TEST(BannerQueueTest, OneShowsAtATimeAndTheOthersFollowInTheOrderTheyCame)
{
    BannerQueue queue;
    EXPECT_TRUE(queue.request({BannerQueue::eMissionBanner, eMissionRun100Meters}));
    EXPECT_TRUE(queue.isShowing(BannerQueue::eMissionBanner));
    EXPECT_FALSE(queue.request({BannerQueue::eMissionBanner, eMissionSavePigs1}));
    EXPECT_FALSE(queue.request({BannerQueue::eAntibioticsBanner}));
    EXPECT_FALSE(queue.request({BannerQueue::eMissionBanner, eMissionUseUdders}));
    EXPECT_EQ(drain(queue), (std::vector<int>{100 + eMissionSavePigs1, BannerQueue::eAntibioticsBanner,
                                              100 + eMissionUseUdders}));
    // The showNext that found nothing also ended the last banner, so the queue is idle.
    EXPECT_FALSE(queue.isShowing());
    EXPECT_TRUE(queue.request({BannerQueue::eWordBanner})) << "free again";
}

TEST(BannerQueueTest, TheWordWaitsOnlyOnceAndClearForgetsEverything)
{
    BannerQueue queue;
    queue.request({BannerQueue::eAntibioticsBanner});
    queue.request({BannerQueue::eWordBanner});
    queue.request({BannerQueue::eMissionBanner, eMissionRun500Meters});
    queue.request({BannerQueue::eWordBanner});
    // The second word request is dropped: one word and one mission wait behind the banner on show.
    EXPECT_EQ(queue.waiting(), 2u);
    EXPECT_EQ(drain(queue), (std::vector<int>{BannerQueue::eWordBanner, 100 + eMissionRun500Meters}));

    queue.request({BannerQueue::eAntibioticsBanner});
    queue.request({BannerQueue::eWordBanner});
    queue.clear();
    EXPECT_FALSE(queue.isShowing());
    EXPECT_EQ(queue.waiting(), 0u);
}

} // namespace
