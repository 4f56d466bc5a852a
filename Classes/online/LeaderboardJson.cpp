/*
 * Turns the text of the friends' and the global scores into UserItem rows. Both readers go through
 * parse, skip entries of the wrong shape and append the rest to the caller's vector, which they do
 * not clear. Their result says only whether the text parsed: a valid document without usable
 * entries gives true and no rows.
 */
#include "Classes/online/LeaderboardJson.h"

#include "Classes/kit/Utils.h"
#include "engine/base/Log.h"

#include <json/json.h>

#include <exception>
#include <memory>

namespace {

constexpr const char* kAvatarFrame = "cow_avatar.png";

// `object` must be a JSON object, which the callers check first. As it is const, looking up a
// missing key gives a null value and inserts nothing, so the result is an empty string.
std::string stringField(const Json::Value& object, const char* key)
{
    const Json::Value& value = object[key];
    return value.isString() ? value.asString() : std::string();
}

long scoreField(const Json::Value& object)
{
    const Json::Value& value = object["score"];
    // isInt also checks the range: 3000000000 does not fit an int and reads as 0, as does a score
    // written as a string, "120".
    return value.isInt() ? static_cast<long>(value.asInt()) : 0;
}

} // namespace

bool LeaderboardJson::parse(const std::string& text, Json::Value& root)
{
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    // The reader throws when the nesting goes deeper than this, which ends in the catch below.
    builder["stackLimit"] = kMaxDepth;
    std::string errors;
    try {
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return true;
    } catch (const std::exception& e) {
        engine::logWarning("Exception %s", e.what());
        // Clears whatever was read before the failure, so the caller never sees half a document.
        root = Json::Value();
        return false;
    }
    engine::logWarning("Leaderboard: the answer is not JSON: %s", errors.substr(0, 120).c_str());
    root = Json::Value();
    return false;
}

bool LeaderboardJson::readFriends(const std::string& text, std::vector<UserItem>& rows)
{
    Json::Value root;
    if (!parse(text, root)) return false;
    engine::logDebug("parsingSuccessful");
    try {
        // An answer that is not an object is treated like one without "data": no rows, but still
        // true.
        const Json::Value& data = root.isObject() ? root["data"] : Json::Value::nullSingleton();
        if (!data.isArray()) return true;
        for (const Json::Value& entry : data) {
            if (!entry.isObject() || !entry["user"].isObject()) continue;
            const Json::Value& user = entry["user"];
            const long score = scoreField(entry);
            const std::string id = stringField(user, "id");
            const std::string name = stringField(user, "name");
            engine::logDebug("%ld %s %s", score, id.c_str(), name.c_str());
            rows.emplace_back(kAvatarFrame, id, Utils::fixUserName(name), score);
        }
    } catch (const std::exception& e) {
        // Rows added before the exception stay in the vector.
        engine::logWarning("Exception %s", e.what());
    }
    return true;
}

bool LeaderboardJson::readGlobal(const std::string& text, std::vector<UserItem>& rows)
{
    Json::Value root;
    if (!parse(text, root)) return false;
    engine::logDebug("parsingSuccessful");
    try {
        if (!root.isArray()) return true;
        // The limit is on the position in the array, so skipped entries count towards the 50 as
        // well.
        for (Json::ArrayIndex i = 0; i < root.size() && i < kMaxGlobalEntries; ++i) {
            const Json::Value& entry = root[i];
            if (!entry.isObject()) continue;
            const long score = scoreField(entry);
            const std::string id = stringField(entry, "facbookId");
            const std::string name =
                globalName(stringField(entry, "firstName"), stringField(entry, "lastName"));
            engine::logDebug("%ld %s %s", score, id.c_str(), name.c_str());
            rows.emplace_back(kAvatarFrame, id, Utils::fixUserName(name), score);
        }
    } catch (const std::exception& e) {
        engine::logWarning("Exception %s", e.what());
    }
    return true;
}

std::string LeaderboardJson::globalName(const std::string& firstName, const std::string& lastName)
{
    // "Ann" with "B" gives "Ann B.".
    const std::string initial = lastName.size() > 1 ? lastName.substr(0, 1) : lastName;
    return firstName + " " + initial + ".";
}
