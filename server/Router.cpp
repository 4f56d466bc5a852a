/*
 * Turns one HTTP request into one response. The target is parsed first, then its decoded path is
 * matched exactly against the fixed routes, and what is left is tried as a picture path before the
 * 404. The two writing routes spend a token of the rate limiter before they look at anything else,
 * then validate their input, and reach the store last. Handlers report bad input by returning a
 * refusal; exceptions are left to the outermost call, which logs them and answers 500.
 */
#include "server/Router.h"

#include "server/AvatarPainter.h"
#include "server/JpegEncoder.h"
#include "server/PlayerName.h"
#include "server/RequestTarget.h"

#include <json/json.h>

#include <cctype>
#include <cstdio>
#include <memory>

namespace server {

namespace {

const char* const kTopScoresPath = "/hoplark/game_top_scores.php";
const char* const kRegisterPath = "/hoplark/register";
const char* const kScoresPath = "/hoplark/scores";
const char* const kFriendsScoresPath = "/hoplark/friends_scores";
const char* const kHealthPath = "/healthz";
const char* const kPictureSuffix = "/picture";
// The largest 18-digit number, 999999999999999999, fits a long long, so the sum in `parseId`
// cannot overflow.
constexpr std::size_t kMaxIdDigits = 18;
constexpr std::size_t kMaxPictureIdBytes = 64;

std::string toText(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

HttpResponse json(int status, const Json::Value& value)
{
    HttpResponse response;
    response.status = status;
    response.body = toText(value);
    return response;
}

HttpResponse refusal(int status, const std::string& message)
{
    Json::Value body;
    body["error"] = message;
    return json(status, body);
}

// A player id: decimal digits, no sign, no leading zero, that fits the store's ids.
bool parseId(const std::string& text, long long& id)
{
    if (text.empty() || text.size() > kMaxIdDigits || text[0] == '0') return false;
    id = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        id = id * 10 + (c - '0');
    }
    return true;
}

// Takes an id as text, "12", or as a number, 12. The range is checked before `asInt64`, which
// throws on a value that does not fit.
bool parseIdValue(const Json::Value& value, long long& id)
{
    if (value.isString()) return parseId(value.asString(), id);
    if (value.isIntegral() && value.isInt64() && value.asInt64() > 0) {
        id = value.asInt64();
        return true;
    }
    return false;
}

// The body as a JSON object, or the reason it is not one.
bool parseObject(const std::string& body, Json::Value& object, std::string& problem)
{
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    // Must follow `strictMode`, which replaces the settings. Nesting beyond this depth makes the
    // reader throw instead of returning false, hence the catch below.
    builder.settings_["stackLimit"] = 8;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        if (!reader->parse(body.data(), body.data() + body.size(), &object, &errors)) {
            problem = "the body is not JSON";
            return false;
        }
    } catch (const std::exception&) {
        problem = "the body is not JSON";
        return false;
    }
    // An array gets past the parser but would throw on the callers' lookups by name, turning a
    // client's mistake into a 500.
    if (!object.isObject()) {
        problem = "the body must be a JSON object";
        return false;
    }
    return true;
}

// An empty result stands for every failure: a header that is missing, too short or of another
// scheme. The scheme is compared without regard to case.
std::string bearerToken(const std::string& authorization)
{
    const std::string scheme = "Bearer ";
    if (authorization.size() <= scheme.size()) return {};
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        // `tolower` is undefined for negative values, which a plain char can hold.
        if (std::tolower(static_cast<unsigned char>(authorization[i])) !=
            std::tolower(static_cast<unsigned char>(scheme[i])))
            return {};
    }
    return authorization.substr(scheme.size());
}

HttpResponse unauthorised()
{
    HttpResponse response = refusal(401, "a valid bearer token is required");
    // HTTP requires a 401 to name the scheme it expects, as it requires a 405 to list the allowed
    // methods.
    response.headers.emplace_back("WWW-Authenticate", "Bearer");
    return response;
}

HttpResponse tooManyWrites()
{
    HttpResponse response = refusal(429, "too many writes, slow down");
    response.headers.emplace_back("Retry-After", "1");
    return response;
}

HttpResponse methodNotAllowed(const char* allowed)
{
    HttpResponse response = refusal(405, std::string("use ") + allowed);
    response.headers.emplace_back("Allow", allowed);
    return response;
}

// `/` is not among the accepted characters, so `/a/b/picture` ends as a 404. The path is decoded
// by now, so `%2F` counts as a slash too.
bool isPictureId(const std::string& id)
{
    if (id.empty() || id.size() > kMaxPictureIdBytes) return false;
    for (char c : id) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

} // namespace

HttpResponse Router::handle(const HttpRequest& request)
{
    try {
        return route(request);
    } catch (const std::exception& error) {
        // The target is logged undecoded and cut to 200 bytes, so a long one cannot flood the log.
        std::fprintf(stderr, "hoplark-server: %s %s failed: %s\n", request.method.c_str(),
                     request.target.substr(0, 200).c_str(), error.what());
        return refusal(500, "internal error");
    }
}

HttpResponse Router::route(const HttpRequest& request)
{
    RequestTarget target;
    if (!RequestTarget::parse(request.target, target)) return refusal(400, "malformed request target");
    // HEAD runs the GET handlers, so its response is built with a body as well.
    const bool get = request.method == "GET" || request.method == "HEAD";
    const bool post = request.method == "POST";
    const std::string& path = target.path;

    // The path is settled before the method, so a wrong method on a known path answers 405 rather
    // than 404.
    if (path == kTopScoresPath) return get ? topScores() : methodNotAllowed("GET");
    if (path == kRegisterPath) return post ? registerPlayer(request) : methodNotAllowed("POST");
    if (path == kScoresPath) return post ? submitScore(request) : methodNotAllowed("POST");
    if (path == kFriendsScoresPath) {
        if (!get) return methodNotAllowed("GET");
        auto ids = target.query.find("ids");
        if (ids == target.query.end()) return refusal(400, "the ids parameter is required");
        return friendsScores(ids->second);
    }
    if (path == kHealthPath) return get ? health() : methodNotAllowed("GET");

    const std::string suffix = kPictureSuffix;
    // Asks for a slash, at least one id character and the suffix. `/7/picture` has 10 bytes, just
    // more than 8 + 1, and its id is the 10 - 8 - 1 = 1 byte after the slash.
    if (path.size() > suffix.size() + 1 &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        std::string id = path.substr(1, path.size() - suffix.size() - 1);
        if (isPictureId(id)) {
            if (!get) return methodNotAllowed("GET");
            auto type = target.query.find("type");
            // A missing type counts as normal, but an empty one, `?type=`, is passed on and
            // refused.
            return picture(id, type == target.query.end() ? "normal" : type->second);
        }
    }
    return refusal(404, "no such resource");
}

HttpResponse Router::topScores()
{
    HttpResponse response;
    // Both the query and the JSON text are made inside the callback, so a list the cache can reuse
    // costs neither.
    response.body = mTopScores.get([this] {
        // Typed as an array from the start, so that an empty leaderboard is written as [] and not
        // null.
        Json::Value list(Json::arrayValue);
        for (const ScoreEntry& entry : mStore.topScores(kTopScores)) {
            Json::Value item;
            item["score"] = Json::Int64(entry.score);
            // Ids leave as text in all the answers, which spares clients that hold numbers as
            // doubles from rounding large ones. Clients read this key exactly as spelled.
            item["facbookId"] = std::to_string(entry.id);
            item["firstName"] = entry.firstName;
            item["lastName"] = entry.lastName;
            list.append(item);
        }
        return toText(list);
    });
    return response;
}

HttpResponse Router::registerPlayer(const HttpRequest& request)
{
    if (!mWriteLimiter.allow(request.remoteAddress)) return tooManyWrites();
    Json::Value body;
    std::string problem;
    if (!parseObject(request.body, body, problem)) return refusal(400, problem);
    // Looking up a missing key gives null: without a firstName the request is refused, while an
    // absent or null lastName becomes an empty one.
    const Json::Value& first = body["firstName"];
    const Json::Value& last = body["lastName"];
    if (!first.isString()) return refusal(400, "firstName must be a string");
    if (!last.isNull() && !last.isString()) return refusal(400, "lastName must be a string");
    std::string firstName = first.asString();
    std::string lastName = last.isString() ? last.asString() : std::string();
    // `problemWith` answers an empty text for an acceptable name, otherwise the rest of a sentence
    // that starts with the field's name.
    if (!(problem = PlayerName::problemWith(firstName, true)).empty())
        return refusal(400, "firstName " + problem);
    if (!(problem = PlayerName::problemWith(lastName, false)).empty())
        return refusal(400, "lastName " + problem);

    std::string token = mHasher.newToken();
    // The store receives what `protect` makes of the token, and the plain token goes out in this
    // answer. No route hands it out again.
    long long id = mStore.addPlayer(firstName, lastName, mHasher.protect(token));
    Json::Value answer;
    answer["id"] = std::to_string(id);
    answer["token"] = token;
    return json(201, answer);
}

HttpResponse Router::submitScore(const HttpRequest& request)
{
    if (!mWriteLimiter.allow(request.remoteAddress)) return tooManyWrites();
    std::string token = bearerToken(request.authorization);
    if (token.empty()) return unauthorised();
    Json::Value body;
    std::string problem;
    if (!parseObject(request.body, body, problem)) return refusal(400, problem);
    long long id = 0;
    if (!parseIdValue(body["id"], id)) return refusal(400, "id must be a player id");
    const Json::Value& scoreValue = body["score"];
    if (!scoreValue.isIntegral() || !scoreValue.isInt64())
        return refusal(400, "score must be a whole number");
    long long score = scoreValue.asInt64();
    if (score < 0 || score > kMaxScore)
        return refusal(400, "score must be between 0 and " + std::to_string(kMaxScore));

    std::optional<StoredCredentials> credentials = mStore.findCredentials(id);
    // An unknown player and a wrong token get the same answer, so the reply does not tell which
    // ids exist.
    if (!credentials || !mHasher.matches(token, *credentials)) return unauthorised();
    std::optional<long long> best = mStore.submitScore(id, score);
    // Covers a player that is gone by the time the score is written.
    if (!best) return unauthorised();
    // The best equals this score when it is a new record or a tie, and the cached list may then be
    // out of date. With a best of 500, submitting 400 answers 500 and leaves the cache alone; 600
    // answers 600 and drops it.
    if (*best == score) mTopScores.invalidate();
    Json::Value answer;
    answer["id"] = std::to_string(id);
    answer["score"] = Json::Int64(score);
    answer["best"] = Json::Int64(*best);
    return json(200, answer);
}

// Any bad id refuses the whole list. `1,,2` fails on its empty middle, `1,2,` passes because the
// loop ends at the last comma, and an empty list answers an empty array.
HttpResponse Router::friendsScores(const std::string& idList)
{
    std::vector<long long> ids;
    std::size_t start = 0;
    while (start < idList.size()) {
        std::size_t end = idList.find(',', start);
        if (end == std::string::npos) end = idList.size();
        long long id = 0;
        if (!parseId(idList.substr(start, end - start), id))
            return refusal(400, "ids must be player ids, comma separated");
        // Tested before adding, so 200 ids pass and the next one is refused. Duplicates count too.
        if (ids.size() == kMaxFriendIds)
            return refusal(400, "at most " + std::to_string(kMaxFriendIds) + " ids");
        ids.push_back(id);
        start = end + 1;
    }
    Json::Value data(Json::arrayValue);
    if (!ids.empty()) {
        for (const ScoreEntry& entry : mStore.scoresOf(ids)) {
            Json::Value item;
            item["score"] = Json::Int64(entry.score);
            item["user"]["id"] = std::to_string(entry.id);
            item["user"]["name"] =
                entry.lastName.empty() ? entry.firstName : entry.firstName + " " + entry.lastName;
            data.append(item);
        }
    }
    Json::Value answer;
    answer["data"] = data;
    return json(200, answer);
}

HttpResponse Router::picture(const std::string& id, const std::string& type)
{
    if (type != "normal") return refusal(400, "the picture type must be normal");
    HttpResponse response;
    response.contentType = "image/jpeg";
    // The picture is painted from the id alone with no look at the store, so an id needs no
    // registered player to have one.
    response.body =
        mPictures.get(id, [&id] { return JpegEncoder::encode(AvatarPainter::paint(id, kPictureSize), 90); });
    // An empty body means the picture could not be made. Leaving before the header is added keeps
    // clients from caching the failure for a day.
    if (response.body.empty()) return refusal(500, "internal error");
    response.headers.emplace_back("Cache-Control", "public, max-age=86400");
    return response;
}

HttpResponse Router::health()
{
    Json::Value answer;
    bool healthy = mStore.isHealthy();
    answer["status"] = healthy ? "ok" : "database unavailable";
    return json(healthy ? 200 : 503, answer);
}

} // namespace server
