/*
 * Checks a local JSON file of friends' scores and passes its text to GameApi. request() only
 * schedules a callback; read() does the work when that callback runs. Parsing serves as a check
 * alone, since GameApi receives the original text. The callback holds this object, which is why
 * the destructor unschedules it.
 */
#include "desktop/activity/FriendsScoresFile.h"

#include "Classes/progress/GameApi.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"

#include <json/json.h>

#include <memory>

namespace {

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

} // namespace

FriendsScoresFile::~FriendsScoresFile()
{
    scheduler()->unscheduleAllForTarget(this);
}

bool FriendsScoresFile::read(std::string& userId, std::string& json) const
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(mPath)) {
        engine::log("Friends' scores: no file %s", mPath.c_str());
        return false;
    }
    std::vector<unsigned char> bytes;
    if (!files.readFile(mPath, bytes, kMaxBytes)) return false; // logged by FileUtils
    std::string text(bytes.begin(), bytes.end());

    Json::CharReaderBuilder builder;
    // strictMode() fills in a whole set of settings, a stack limit among them, so the smaller
    // limit has to be set after it.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder.settings_["stackLimit"] = 32;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // JsonCpp throws when values are nested deeper than the stack limit, instead of returning
    // false.
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
            engine::logWarning("Friends' scores: %s is not JSON: %s", mPath.c_str(), errors.c_str());
            return false;
        }
    } catch (const std::exception& error) {
        engine::logWarning("Exception %s", error.what());
        return false;
    }
    // Through a const reference, operator[] gives a null value for a missing member; on the
    // non-const root it would insert one.
    const Json::Value& document = root;
    if (!document.isObject() || !document["userId"].isString()) {
        engine::logWarning("Friends' scores: %s has no string \"userId\"", mPath.c_str());
        return false;
    }
    // A missing "data" is accepted; it is refused only when present with another type.
    if (document.isMember("data") && !document["data"].isArray()) {
        engine::logWarning("Friends' scores: \"data\" of %s is not an array", mPath.c_str());
        return false;
    }
    // The outputs are set after the last check, so a failed read leaves the caller's strings as
    // they were.
    userId = document["userId"].asString();
    json = text;
    return true;
}

void FriendsScoresFile::request()
{
    // The file is read when the callback runs, so changes made up to then count, and the caller is
    // never answered from inside request().
    scheduler()->schedule(
        [this](float) {
            std::string userId;
            std::string json;
            GameApi* api = GameApi::sharedGameApi();
            if (read(userId, json)) {
                api->onFacebookFriendsScoresCompleted(userId, json);
            } else {
                api->onFacebookFriendsScoresFailed();
            }
        },
        this, "friends-scores", 0.f, 0, 0.f, false);
}
