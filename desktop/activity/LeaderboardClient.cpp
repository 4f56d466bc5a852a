/*
 * Turns registration, score submission and friends' score lookups into JSON requests over HTTP.
 * Each goes through perform(), which uses a new curl handle for the call and reports a failed
 * transfer as status 0. Registration and friends' scores also set the status to 0 when the body is
 * not what they need, so ok() is the one test a caller has to make. The object keeps only the
 * server's URL; the caller holds the player's id and token.
 */
#include "desktop/activity/LeaderboardClient.h"

#include <curl/curl.h>
#include <json/json.h>

#include <memory>

namespace {

struct Answer {
    std::string bytes;
    bool overflowed = false;
};

// libcurl calls this for each piece of the body, and a return value other than the piece's size
// makes the transfer fail. The limit is 262144 bytes: with 262000 held, a piece of 200 would make
// 262200 and is refused whole, while a total of exactly 262144 is accepted.
size_t collect(char* data, size_t size, size_t count, void* userData)
{
    Answer* answer = static_cast<Answer*>(userData);
    size_t bytes = size * count;
    if (answer->bytes.size() + bytes > LeaderboardClient::kMaxAnswerBytes) {
        answer->overflowed = true;
        return 0; // aborts the transfer
    }
    answer->bytes.append(data, bytes);
    return bytes;
}

std::string withoutTrailingSlash(std::string url)
{
    // The request paths begin with a slash, so one left here would double it.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

// Also false for valid JSON that is not an object, such as an array, and for nesting beyond the
// limit, which JsonCpp reports by throwing.
bool parseObject(const std::string& text, Json::Value& value)
{
    Json::CharReaderBuilder builder;
    builder.settings_["stackLimit"] = 16;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        return reader->parse(text.data(), text.data() + text.size(), &value, &errors) && value.isObject();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

LeaderboardClient::LeaderboardClient(std::string serverUrl)
    : mServerUrl(withoutTrailingSlash(std::move(serverUrl)))
{}

LeaderboardClient::Outcome LeaderboardClient::perform(const char* method, const std::string& path,
                                                      const std::string& body, const std::string& token) const
{
    Outcome outcome;
    CURL* curl = curl_easy_init();
    if (!curl) return outcome;
    Answer answer;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json");
    // curl_slist_append copies the string, so the temporary may go at the end of the statement.
    if (!token.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
    const std::string url = mServerUrl + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The URL comes from configuration, and libcurl would otherwise accept other schemes as well,
    // such as file.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "libcurl-agent/1.0");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    if (std::string(method) == "POST") {
        // libcurl does not copy the body; the caller's string outlives the transfer. Setting it
        // also makes the request a POST, while any other method name leaves the default GET.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    // An HTTP error such as 404 still counts as a completed transfer, so its status and body reach
    // the caller.
    if (curl_easy_perform(curl) == CURLE_OK && !answer.overflowed) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome.status);
        outcome.body = std::move(answer.bytes);
    }
    // The list must stay valid during the transfer, so it is freed only afterwards.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return outcome;
}

LeaderboardClient::Outcome LeaderboardClient::registerPlayer(const std::string& firstName,
                                                             const std::string& lastName,
                                                             Registration& registration)
{
    Json::Value request;
    request["firstName"] = firstName;
    request["lastName"] = lastName;
    Outcome outcome = perform("POST", "/hoplark/register", Json::FastWriter().write(request), "");
    Json::Value answer;
    // The object check comes before the member lookups, which need an object. `registration` is
    // written only when both fields are strings.
    if (outcome.ok() && parseObject(outcome.body, answer) && answer["id"].isString() &&
        answer["token"].isString()) {
        registration = {answer["id"].asString(), answer["token"].asString()};
    } else if (outcome.ok()) {
        outcome.status = 0; // an answer that is not a registration
    }
    return outcome;
}

LeaderboardClient::Outcome LeaderboardClient::submitScore(const Registration& player, long score)
{
    Json::Value request;
    request["id"] = player.id;
    request["score"] = Json::Int64(score);
    return perform("POST", "/hoplark/scores", Json::FastWriter().write(request), player.token);
}

LeaderboardClient::Outcome LeaderboardClient::friendsScores(const std::vector<std::string>& ids)
{
    std::string list;
    // Joins the ids with an encoded comma: "12" and "34" give "12%2C34". The ids go in as they
    // are, so they must not need escaping.
    for (const std::string& id : ids)
        list += (list.empty() ? "" : "%2C") + id;
    Outcome outcome = perform("GET", "/hoplark/friends_scores?ids=" + list, "", "");
    Json::Value answer;
    if (outcome.ok() && !parseObject(outcome.body, answer)) outcome.status = 0;
    return outcome;
}
