/*
 * Tests the building blocks of the server one at a time, without a socket or a database. Time and
 * work are put under the test's control: the rate limiter is given its time points as arguments,
 * and the caches receive functions that count their own calls, so the number in an answer tells
 * whether it was kept or made anew. The parsers for request targets and options are tried with
 * valid input and then with a list of values that must be refused.
 */
#include "server/PictureCache.h"
#include "server/RateLimiter.h"
#include "server/RequestTarget.h"
#include "server/ServerOptions.h"
#include "server/TokenHasher.h"
#include "server/TopScoresCache.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(RateLimiterTest, EachAddressHasABurstThenARate)
{
    // Two writes a second with a burst of three. After the burst, 400 ms bring back 0.8 of a
    // write, which isn't enough, and 500 ms bring back a whole one, which is spent at once. The
    // refusal at 400 ms must not throw away the part already refilled.
    server::RateLimiter limiter(2, 3);
    auto start = server::RateLimiter::Clock::now();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.allowAt("10.0.0.1", start)) << i;
    EXPECT_FALSE(limiter.allowAt("10.0.0.1", start));
    EXPECT_TRUE(limiter.allowAt("10.0.0.2", start));
    EXPECT_FALSE(limiter.allowAt("10.0.0.1", start + 400ms));
    EXPECT_TRUE(limiter.allowAt("10.0.0.1", start + 500ms));
    EXPECT_FALSE(limiter.allowAt("10.0.0.1", start + 500ms));
    // A long pause fills the bucket up to the burst, no further.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.allowAt("10.0.0.1", start + 60s)) << i;
    // 60 seconds at this rate would be 120 writes, but only the three of the burst are there.
    EXPECT_FALSE(limiter.allowAt("10.0.0.1", start + 60s));
}

TEST(RateLimiterTest, ForgetsAddressesWhoseBucketsRefilled)
{
    server::RateLimiter limiter(1, 1);
    auto start = server::RateLimiter::Clock::now();
    for (int i = 0; i < 5000; ++i)
        limiter.allowAt("a" + std::to_string(i), start);
    EXPECT_EQ(5000u, limiter.trackedAddresses());
    // Ten seconds at one write a second have refilled all 5000 buckets. A full bucket says no more
    // than an unknown address, so they can be dropped and "late" alone remains.
    limiter.allowAt("late", start + 10s);
    EXPECT_EQ(1u, limiter.trackedAddresses());
    // A rate of 0 switches the limit off, even though the burst is 1.
    server::RateLimiter unlimited(0, 1);
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(unlimited.allowAt("x", start));
}

TEST(TopScoresCacheTest, OneQueryServesItsLifetimeUnlessABestDropsIt)
{
    // The lifetime of an hour can't run out during the test, so only invalidate() brings a new
    // query.
    server::TopScoresCache cache(std::chrono::hours(1));
    int queries = 0;
    auto query = [&] { return "answer " + std::to_string(++queries); };
    EXPECT_EQ("answer 1", cache.get(query));
    EXPECT_EQ("answer 1", cache.get(query));
    cache.invalidate();
    EXPECT_EQ("answer 2", cache.get(query));

    // A best arriving while the query runs: that answer is given but not kept.
    cache.invalidate();
    // invalidate() is called from inside the query, so get() must not hold a lock at that point
    // that invalidate() needs. Answer 3 is handed out although it may already be stale, and the
    // next call asks again.
    EXPECT_EQ("answer 3", cache.get([&] {
        cache.invalidate();
        return query();
    }));
    EXPECT_EQ("answer 4", cache.get(query));
    EXPECT_EQ("answer 4", cache.get(query));

    server::TopScoresCache brief(std::chrono::milliseconds(0));
    brief.get(query);
    // With a lifetime of zero nothing is reused: answer 5 was made by the call before, and this
    // one makes answer 6.
    EXPECT_EQ("answer 6", brief.get(query));
}

TEST(PictureCacheTest, DrawsEachPictureOnceWhileItIsKept)
{
    server::PictureCache cache;
    int drawn = 0;
    auto draw = [&] { return "jpeg " + std::to_string(++drawn); };
    EXPECT_EQ("jpeg 1", cache.get("17", draw));
    EXPECT_EQ("jpeg 1", cache.get("17", draw));
    EXPECT_EQ("jpeg 2", cache.get("18", draw));
    // A failed drawing is not kept.
    EXPECT_EQ("", cache.get("19", [] { return std::string(); }));
    // The failed drawing didn't use draw, so the count goes on at 3. Had the empty picture been
    // kept, this would return it.
    EXPECT_EQ("jpeg 3", cache.get("19", draw));
    // Full, it starts afresh instead of growing.
    for (std::size_t i = 0; i < server::PictureCache::kMaxPictures; ++i)
        cache.get("x" + std::to_string(i), draw);
    // Worked out before the call, because draw raises the count. The loop added as many new names
    // as the cache holds, so "17" must have gone.
    const std::string redrawn = "jpeg " + std::to_string(drawn + 1);
    EXPECT_EQ(redrawn, cache.get("17", draw));
}

TEST(RequestTargetTest, SplitsPathAndDecodedQuery)
{
    server::RequestTarget target;
    // Covers an encoded comma, a plus sign that stands for a space, and a name without a value,
    // which is present but empty.
    ASSERT_TRUE(server::RequestTarget::parse("/hoplark/friends_scores?ids=1%2C2&x=a+b&flag", target));
    EXPECT_EQ("/hoplark/friends_scores", target.path);
    EXPECT_EQ("1,2", target.query["ids"]);
    EXPECT_EQ("a b", target.query["x"]);
    EXPECT_EQ("", target.query["flag"]);
    // Refused are an empty target, one without a leading slash, a cut-off escape in the path, a
    // wrong hex digit in the query and a full URL.
    for (const char* bad : {"", "healthz", "/a%2", "/a?b=%g1", "http://host/healthz"})
        EXPECT_FALSE(server::RequestTarget::parse(bad, target)) << bad;
}

TEST(TokenHasherTest, TokensMatchOnlyTheirOwnHash)
{
    server::TokenHasher hasher;
    std::string token = hasher.newToken();
    EXPECT_EQ(64u, token.size());
    EXPECT_NE(token, hasher.newToken());
    server::StoredCredentials stored = hasher.protect(token);
    EXPECT_EQ(std::string::npos, stored.hash.find(token));
    EXPECT_TRUE(hasher.matches(token, stored));
    EXPECT_FALSE(hasher.matches(hasher.newToken(), stored));
    // A token that merely begins with the right one doesn't match.
    EXPECT_FALSE(hasher.matches(token + "0", stored));
    // The same token under another salt hashes differently.
    server::StoredCredentials again = hasher.protect(token);
    EXPECT_NE(stored.salt, again.salt);
    EXPECT_NE(stored.hash, again.hash);
    // A salt that can't be used gives no match, even beside the right hash, and doesn't throw.
    EXPECT_FALSE(hasher.matches(token, {"zz", stored.hash}));
}

TEST(ServerOptionsTest, ReadsTheCommandLineAndRefusesBadValues)
{
    server::ServerOptions options;
    std::string problem;
    ASSERT_TRUE(server::ServerOptions::parse({"--port", "0", "--db", "postgresql://db/x", "--threads", "3",
                                              "--write-rate", "0", "--read-timeout-ms", "250"},
                                             options, problem))
        << problem;
    EXPECT_EQ(0, options.port);
    EXPECT_EQ("postgresql://db/x", options.database);
    EXPECT_EQ(3, options.threads);
    EXPECT_EQ(0, options.limits.writesPerSecond);
    EXPECT_EQ(250ms, options.limits.readTimeout);

    // In order: a port above 65535, a missing value, a value that isn't a number, an unknown name,
    // and a connection limit of zero.
    const std::vector<std::string> bad[] = {
        {"--port", "70000"}, {"--port"}, {"--threads", "x"}, {"--colour", "red"}, {"--max-connections", "0"}};
    for (const auto& arguments : bad) {
        server::ServerOptions refused;
        EXPECT_FALSE(server::ServerOptions::parse(arguments, refused, problem)) << arguments[0];
        EXPECT_FALSE(problem.empty());
    }
    server::ServerOptions refused;
    // The name is judged before its value: an unknown argument is reported as unknown even though
    // its value is missing too.
    server::ServerOptions::parse({"--colour"}, refused, problem);
    EXPECT_EQ("unknown argument --colour", problem);
    server::ServerOptions::parse({"--port"}, refused, problem);
    EXPECT_EQ("--port needs a value", problem);
}

} // namespace
