/*
 * Exercises the JSON and picture routes of a running server over HTTP and checks status codes,
 * headers and bodies. The fixture's server() gives shortcuts that register a player or submit a
 * score, while TestHttpClient sends the requests whose replies are under test. A player's id and
 * token come from registration, go into submissions, and the result is read back from the
 * top-scores or friends list, so storing and listing are checked together. Exact list contents can
 * be expected because a test begins with an empty database.
 */
#include "tests/server/ServerTestSupport.h"

#include <string>
#include <vector>

namespace {

using EndpointsTest = BackendTest;

TEST_P(EndpointsTest, TopScoresListBestFirstAtMostFiftyWithTheGamesKeys)
{
    TestHttpClient client = server().client();
    TestHttpClient::Reply empty = client.get("/hoplark/game_top_scores.php");
    EXPECT_EQ(200, empty.status);
    EXPECT_EQ("application/json", empty.headers["content-type"]);
    // With no scores the answer is an empty bare array, not null and not an object around a list.
    EXPECT_EQ("[]", empty.body);

    // 55 players with scores and one without: the best 50 come back, highest first.
    for (int i = 0; i < 55; ++i) {
        TestServer::Player player = server().registerPlayer("Player" + std::to_string(i), "Doe");
        ASSERT_FALSE(player.id.empty());
        // 37 and 55 share no factor, so i from 0 to 54 gives each remainder once and the scores
        // are 0, 10, ... 540 without a tie. They arrive out of order (i = 0, 1, 2 give 0, 370,
        // 190), so the list can't be right by insertion order alone.
        ASSERT_EQ(200, server().submit(player, (i * 37) % 55 * 10));
    }
    // A scoreless player sorted to the head of the list would fail the first-name check below.
    ASSERT_FALSE(server().registerPlayer("NoScore", "").id.empty());

    Json::Value list = parseJson(client.get("/hoplark/game_top_scores.php").body);
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(50u, list.size());
    // The best is 54 * 10 = 540 and the fiftieth is 540 - 49 * 10 = 50, so the scores 0 to 40 are
    // the five cut off.
    EXPECT_EQ(540, list[0]["score"].asInt());
    EXPECT_EQ(50, list[49]["score"].asInt());
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        // The key is spelled this way in the answer. A missing member reads as null in JsonCpp, so
        // any other spelling on the server fails here.
        EXPECT_TRUE(list[i]["facbookId"].isString());
        EXPECT_EQ("Doe", list[i]["lastName"].asString());
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(0u, list[i]["firstName"].asString().rfind("Player", 0));
        if (i > 0) {
            // Strictly greater is right only because the scores above are all different.
            EXPECT_GT(list[i - 1]["score"].asInt(), list[i]["score"].asInt());
        }
    }
}

TEST_P(EndpointsTest, RegistrationAnswersAnIdAndAToken)
{
    TestHttpClient client = server().client();
    TestHttpClient::Reply reply =
        client.post("/hoplark/register", R"({"firstName": "Zoë", "lastName": "Ågren"})");
    ASSERT_EQ(201, reply.status);
    Json::Value answer = parseJson(reply.body);
    EXPECT_TRUE(answer["id"].isString());
    // The token tests below cut and index the token by this length, so a change of length has to
    // be carried over there.
    EXPECT_EQ(64u, answer["token"].asString().size());
    TestServer::Player other = server().registerPlayer("Ana", "");
    EXPECT_NE(answer["id"].asString(), other.id);
    EXPECT_NE(answer["token"].asString(), other.token);

    // The name comes back as it was given, in UTF-8.
    ASSERT_EQ(200, server().submit({answer["id"].asString(), answer["token"].asString()}, 5));
    Json::Value list = parseJson(client.get("/hoplark/game_top_scores.php").body);
    EXPECT_EQ("Zoë", list[0]["firstName"].asString());
    EXPECT_EQ("Ågren", list[0]["lastName"].asString());
}

TEST_P(EndpointsTest, RegistrationRefusesBadBodies)
{
    // One character more than the 32 that the error message allows.
    const std::string tooLong(33, 'a');
    const std::string badBodies[][2] = {
        {"", "the body is not JSON"},
        {"{\"firstName\": \"Ana\"", "the body is not JSON"},
        {"[\"Ana\"]", "the body must be a JSON object"},
        {"{\"lastName\": \"Doe\"}", "firstName must be a string"},
        {"{\"firstName\": 12}", "firstName must be a string"},
        {"{\"firstName\": \"Ana\", \"lastName\": 3}", "lastName must be a string"},
        {"{\"firstName\": \"\"}", "firstName must not be empty"},
        {"{\"firstName\": \"" + tooLong + "\"}", "firstName is longer than 32 characters"},
        {"{\"firstName\": \"Ana\", \"lastName\": \"\\u0007\"}", "lastName must not hold control characters"},
        {"{\"firstName\": \"\xC3\x28\"}", "firstName is not valid UTF-8"},
        {"{\"firstName\": \"\\ud800\"}", "the body is not JSON"},
    };
    TestHttpClient client = server().client();
    for (const auto& [body, message] : badBodies) {
        TestHttpClient::Reply reply = client.post("/hoplark/register", body);
        EXPECT_EQ(400, reply.status) << body;
        EXPECT_EQ(message, parseJson(reply.body)["error"].asString()) << body;
    }
    EXPECT_EQ("[]", client.get("/hoplark/game_top_scores.php").body);
}

TEST_P(EndpointsTest, ASubmissionKeepsThePlayersBest)
{
    TestServer::Player player = server().registerPlayer("Ana", "Lopez");
    TestHttpClient client = server().client();
    // Posts directly because the tests below need the body of the answer, while server().submit()
    // gives back the status. The status isn't checked here, but an error answer has no "best",
    // which reads as 0 and fails the comparisons.
    auto submit = [&](long long score) {
        return parseJson(
            client
                .post("/hoplark/scores",
                      "{\"id\": \"" + player.id + "\", \"score\": " + std::to_string(score) + "}",
                      player.token)
                .body);
    };
    EXPECT_EQ(300, submit(300)["best"].asInt());
    Json::Value lower = submit(120);
    // The answer repeats the score just sent and gives the best beside it: 120 leaves the best at
    // 300.
    EXPECT_EQ(120, lower["score"].asInt());
    EXPECT_EQ(300, lower["best"].asInt());
    EXPECT_EQ(300, submit(300)["best"].asInt());
    // Zero is the lowest score accepted, and it must not replace the 300 either.
    EXPECT_EQ(200, server().submit(player, 0));
    Json::Value list = parseJson(client.get("/hoplark/game_top_scores.php").body);
    // Four submissions (300, 120, 300, 0) leave one entry, since a player has one best and not a
    // row for each game.
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(300, list[0]["score"].asInt());
    EXPECT_EQ(player.id, list[0]["facbookId"].asString());
    EXPECT_EQ(450, submit(450)["best"].asInt());
    // The list was read just before the 450 came in, so an answer kept from that moment would
    // still say 300. A new best has to show at once.
    EXPECT_EQ(450, parseJson(client.get("/hoplark/game_top_scores.php").body)[0]["score"].asInt());
    // A numeric id is taken as well as a string.
    EXPECT_EQ(
        200,
        client.post("/hoplark/scores", "{\"id\": " + player.id + ", \"score\": 7}", player.token).status);
}

TEST_P(EndpointsTest, SubmissionsWithoutTheRightTokenAreRefused)
{
    TestServer::Player ana = server().registerPlayer("Ana", "Lopez");
    TestServer::Player ben = server().registerPlayer("Ben", "Marsh");
    // The body is valid for Ana, so the Authorization header alone decides the outcome of the
    // cases.
    const std::string body = "{\"id\": \"" + ana.id + "\", \"score\": 100}";
    TestHttpClient client = server().client();

    struct Case {
        const char* what;
        std::string authorization;
    };
    // The changed token keeps its 64 characters and differs in the last one: a final 0 becomes 1
    // and anything else becomes 0, so it can't come out equal by chance. Ben's token is genuine
    // but belongs to another id than the one in the body.
    const Case cases[] = {
        {"no header", ""},
        {"another player's token", "Bearer " + ben.token},
        {"a changed token", "Bearer " + ana.token.substr(0, 63) + (ana.token[63] == '0' ? "1" : "0")},
        {"a short token", "Bearer " + ana.token.substr(0, 10)},
        {"another scheme", "Basic " + ana.token},
        {"an empty bearer", "Bearer "},
    };
    for (const Case& refused : cases) {
        TestHttpClient::Reply reply;
        // An empty string stands for a request without the header, which the client sends when it
        // is given no token.
        if (refused.authorization.empty()) {
            reply = client.post("/hoplark/scores", body);
        } else {
            // The client's post() takes a token and not a header value, so the other forms are
            // written out by hand. Content-Length has to match the body, and Connection: close
            // asks the server to end the connection after its answer.
            TestHttpClient::RawExchange raw = TestHttpClient::exchangeRaw(
                server().port(),
                "POST /hoplark/scores HTTP/1.1\r\nHost: x\r\nConnection: close\r\nAuthorization: " +
                    refused.authorization + "\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\n\r\n" + body,
                std::chrono::seconds(5));
            // "HTTP/1.1 " is nine characters long, so the three digits of the status begin at
            // index 9. An answer shorter than that makes substr throw, which fails the test.
            reply.status = std::atoi(raw.received.substr(9, 3).c_str());
            reply.body = raw.received.substr(raw.received.find("\r\n\r\n") + 4);
        }
        EXPECT_EQ(401, reply.status) << refused.what;
        EXPECT_EQ("a valid bearer token is required", parseJson(reply.body)["error"].asString())
            << refused.what;
    }
    // An unknown player id is refused the same way as a wrong token.
    EXPECT_EQ(401, client.post("/hoplark/scores", "{\"id\": \"999999\", \"score\": 100}", ana.token).status);
    EXPECT_EQ("[]", client.get("/hoplark/game_top_scores.php").body);
    // The same body with the right token is accepted, which shows that the refusals above came
    // from the token and not from the body.
    EXPECT_EQ(200, client.post("/hoplark/scores", body, ana.token).status);
}

TEST_P(EndpointsTest, SubmissionsWithBadBodiesAreRefusedWithAClearMessage)
{
    TestServer::Player player = server().registerPlayer("Ana", "Lopez");
    // Carries its own quotes, so it can be put into the bodies below as a JSON string.
    const std::string id = "\"" + player.id + "\"";
    // Pairs of a body and the error text it must bring. -1 and 100000001 are whole numbers outside
    // the range and get the range message. The twenty nines exceed what 64 bits hold (about 1.8 *
    // 10^19 unsigned), so that value is no longer taken as a whole number and gets the other
    // message.
    const std::string cases[][2] = {
        {"not json", "the body is not JSON"},
        {"{\"score\": 5}", "id must be a player id"},
        {"{\"id\": \"abc\", \"score\": 5}", "id must be a player id"},
        {"{\"id\": -3, \"score\": 5}", "id must be a player id"},
        {"{\"id\": " + id + "}", "score must be a whole number"},
        {"{\"id\": " + id + ", \"score\": \"5\"}", "score must be a whole number"},
        {"{\"id\": " + id + ", \"score\": 5.5}", "score must be a whole number"},
        {"{\"id\": " + id + ", \"score\": -1}", "score must be between 0 and 100000000"},
        {"{\"id\": " + id + ", \"score\": 100000001}", "score must be between 0 and 100000000"},
        {"{\"id\": " + id + ", \"score\": 99999999999999999999}", "score must be a whole number"},
    };
    TestHttpClient client = server().client();
    for (const auto& [body, message] : cases) {
        // A body with a missing or malformed id answers 400 and not 401, so the form of the body
        // is judged before the token.
        TestHttpClient::Reply reply = client.post("/hoplark/scores", body, player.token);
        EXPECT_EQ(400, reply.status) << body;
        EXPECT_EQ(message, parseJson(reply.body)["error"].asString()) << body;
    }
    // The upper bound itself is still accepted, one below the refused 100000001.
    EXPECT_EQ(
        200,
        client.post("/hoplark/scores", "{\"id\": " + id + ", \"score\": 100000000}", player.token).status);
}

TEST_P(EndpointsTest, FriendsScoresListTheGivenPlayersWithScores)
{
    TestServer::Player ana = server().registerPlayer("Ana", "Lopez");
    TestServer::Player ben = server().registerPlayer("Ben", "");
    TestServer::Player cid = server().registerPlayer("Cid", "Roe");
    TestServer::Player dee = server().registerPlayer("Dee", "Fox");
    ASSERT_EQ(200, server().submit(ana, 40));
    ASSERT_EQ(200, server().submit(ben, 90));
    ASSERT_EQ(200, server().submit(dee, 70));
    TestHttpClient client = server().client();

    // Cid has no score, 999 is nobody, and Dee was not asked for.
    TestHttpClient::Reply reply =
        client.get("/hoplark/friends_scores?ids=" + ana.id + "%2C" + ben.id + "," + cid.id + ",999");
    ASSERT_EQ(200, reply.status);
    // Ana and Ben were separated by an encoded comma and the others by plain ones, so the query
    // has to be decoded before it is split.
    Json::Value data = parseJson(reply.body)["data"];
    ASSERT_EQ(2u, data.size());
    // Ana was asked for first, yet Ben leads with 90 against 40: the order follows the score, not
    // the request.
    EXPECT_EQ(90, data[0]["score"].asInt());
    EXPECT_EQ(ben.id, data[0]["user"]["id"].asString());
    // Ben has an empty last name, so his name must come without a trailing space.
    EXPECT_EQ("Ben", data[0]["user"]["name"].asString());
    EXPECT_EQ("Ana Lopez", data[1]["user"]["name"].asString());

    // An empty list of ids is a valid question with an empty answer; leaving the parameter out, as
    // in the first target below, is an error.
    EXPECT_EQ("{\"data\":[]}", client.get("/hoplark/friends_scores?ids=").body);
    const char* refused[] = {"/hoplark/friends_scores", "/hoplark/friends_scores?ids=1,,2",
                             "/hoplark/friends_scores?ids=1;DROP", "/hoplark/friends_scores?ids=0",
                             "/hoplark/friends_scores?ids=%zz"};
    for (const char* target : refused)
        EXPECT_EQ(400, client.get(target).status) << target;
    // The 201 ids are well formed and separated by single commas, so the refusal can only be due
    // to their number.
    std::string many;
    for (int i = 1; i <= 201; ++i)
        many += (i > 1 ? "," : "") + std::to_string(i);
    EXPECT_EQ(400, client.get("/hoplark/friends_scores?ids=" + many).status);
}

TEST_P(EndpointsTest, PicturesAreJpegAvatarsOfTheirOwn)
{
    TestHttpClient client = server().client();
    TestHttpClient::Reply first = client.get("/17/picture?type=normal");
    ASSERT_EQ(200, first.status);
    EXPECT_EQ("image/jpeg", first.headers["content-type"]);
    EXPECT_GT(first.body.size(), 1024u);
    // A JPEG opens with the marker FF D8, followed by the FF of the next marker, and closes with
    // FF D9. Checking both ends also catches a picture that was cut short.
    EXPECT_EQ("\xFF\xD8\xFF", first.body.substr(0, 3));
    EXPECT_EQ("\xFF\xD9", first.body.substr(first.body.size() - 2));
    // The picture depends on the id: the same id gives identical bytes and a different one gives
    // others.
    EXPECT_EQ(first.body, client.get("/17/picture?type=normal").body);
    EXPECT_NE(first.body, client.get("/18/picture?type=normal").body);
    EXPECT_EQ(200, client.get("/18/picture").status);

    EXPECT_EQ(400, client.get("/17/picture?type=huge").status);
    // The encoded slash must not become part of an id or a path separator that finds a picture;
    // the next target has no id at all.
    EXPECT_EQ(404, client.get("/a%2Fb/picture").status);
    EXPECT_EQ(404, client.get("/picture").status);
}

TEST_P(EndpointsTest, HealthUnknownPathsAndWrongMethods)
{
    TestHttpClient client = server().client();
    TestHttpClient::Reply health = client.get("/healthz");
    EXPECT_EQ(200, health.status);
    EXPECT_EQ("ok", parseJson(health.body)["status"].asString());

    TestHttpClient::Reply missing = client.get("/hoplark/nothing");
    EXPECT_EQ(404, missing.status);
    EXPECT_EQ("no such resource", parseJson(missing.body)["error"].asString());

    struct Case {
        const char* method;
        const char* target;
        const char* allowed;
    };
    // The friends_scores target lacks its ids, which a GET would answer with 400; the expected 405
    // means the method is judged before the query.
    const Case cases[] = {{"POST", "/hoplark/game_top_scores.php", "GET"},
                          {"GET", "/hoplark/register", "POST"},
                          {"GET", "/hoplark/scores", "POST"},
                          {"DELETE", "/hoplark/friends_scores", "GET"},
                          {"PUT", "/healthz", "GET"},
                          {"POST", "/5/picture", "GET"}};
    for (const Case& wrong : cases) {
        TestHttpClient::Reply reply = client.request(wrong.method, wrong.target, "{}", "");
        EXPECT_EQ(405, reply.status) << wrong.method << " " << wrong.target;
        EXPECT_EQ(wrong.allowed, reply.headers["allow"]) << wrong.target;
    }
}

// GoogleTest runs TEST_P bodies only for instantiated suites, so without this line none of the
// tests above would run.
HOPLARK_INSTANTIATE_FOR_BACKENDS(EndpointsTest);

} // namespace
