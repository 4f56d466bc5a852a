// Friends' distance markers: the stored friends' scores become one marker per distinct score,
// shown one at a time at the right edge until the run passes it.
#include "Classes/kit/Utils.h"
#include "Classes/progress/GameApi.h"
#include "Classes/progress/MemoryStruct.h"
#include "Classes/run/GameHud.h"
#include "Classes/run/GameScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"

#include <curl/curl.h>
#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

using engine::Vec2;

namespace {

// Turns the stored friends' JSON into marker nodes, then walks them across the HUD as the distance
// grows. loadFacebookPlayers fills mFacebookPlayers, scheduleRunStartBanners brings in the first
// marker, and updateFriendMarkers swaps it for the next, at most one a call. The two share
// mNextFriendIndex: -1, or a value equal to the list's size, means that no marker is waiting. The
// list holds its own reference to each marker, so a node outlives its removal from the HUD until
// releaseFriendMarkers gives that reference up.
constexpr std::size_t kMaxDocumentBytes = 1024 * 1024;
constexpr std::size_t kMaxFriends = 500;
// Serves twice: as the read size for cached files and as the size a picture must exceed before
// createAvatar tries to decode it.
constexpr std::size_t kCacheBlock = 1024;
constexpr std::size_t kMaxPictureBytes = 8 * 1024 * 1024;
constexpr float kAvatarWidth = 64.f;
constexpr float kMarkerTopOffset = 160.f;

// The cache file of a picture: the writable path, a backslash, the escaped address.
std::string cacheFileName(const std::string& url)
{
    std::string escapedUrl;
    // Escaping turns slashes and colons into %2F and %3A, so the whole address becomes one file
    // name. The string belongs to curl and has to go back through curl_free; if escaping fails,
    // the name simply ends at the backslash.
    if (char* escaped = curl_easy_escape(nullptr, url.c_str(), static_cast<int>(url.size()))) {
        escapedUrl = escaped;
        curl_free(escaped);
    }
    return engine::FileUtils::getInstance().getWritablePath() + "\\" + escapedUrl;
}

// A cached picture not yet in the picture store is read into it.
void loadCachedPicture(const std::string& url)
{
    GameApi* api = GameApi::sharedGameApi();
    if (api->getImageMemoryStruct(url)) return;
    const std::string file = cacheFileName(url);
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    engine::logDebug("Found file in cache! %s", file.c_str());
    auto memory = std::make_unique<MemoryStruct>();
    char block[kCacheBlock];
    // The last, short read sets the stream's fail state but still delivers bytes, hence the gcount
    // test. A file of 2500 bytes arrives as 1024, 1024 and 452, and the next read, with 0 bytes,
    // ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        // Tested before appending, so the buffer never grows past the limit; on return the
        // unique_ptr frees what was read so far.
        if (memory->mSize + static_cast<std::size_t>(in.gcount()) > kMaxPictureBytes) {
            engine::logWarning("Friends' markers: cached picture %s is too large; not used", file.c_str());
            return;
        }
        if (!memory->append(block, static_cast<std::size_t>(in.gcount()))) return;
    }
    // release() ends the unique_ptr's ownership: from here on the picture store answers for the
    // buffer.
    api->addMemoryStruct(url, memory.release());
}

// The friend's picture from the picture store, or the cow when there is none (or a short one).
engine::Sprite* createAvatar(const std::string& url)
{
    engine::Sprite* avatar = nullptr;
    // A download of the same picture may still be running on the worker: the bytes are copied.
    std::vector<unsigned char> bytes;
    if (GameApi::sharedGameApi()->copyImageBytes(url, bytes) && bytes.size() > kCacheBlock) {
        engine::TextureCache* textures = engine::TextureCache::getInstance();
        // Textures are keyed by address, so a picture that already has one is not decoded again.
        engine::Texture2D* texture = textures->textureForKey(url);
        if (!texture) texture = textures->addImageFromData(bytes.data(), bytes.size(), url);
        if (texture) {
            const engine::Size size = texture->getContentSize();
            // Cuts a square from the texture's origin with the shorter side: a picture of 200 by
            // 300 shows 200 by 200 and is not distorted.
            const float side = std::min(size.width, size.height);
            avatar = engine::Sprite::createWithTexture(texture, engine::Rect(0.f, 0.f, side, side));
            if (avatar) avatar->setBlendFunc(engine::BlendFunc::DISABLE);
        }
    }
    if (!avatar) avatar = engine::Sprite::createWithSpriteFrameName("cow_avatar.png");
    return avatar;
}

// The avatar in its border with the score underneath, anchored at its centre.
engine::Node* createMarker(const std::string& url, int score)
{
    engine::Sprite* avatar = createAvatar(url);
    engine::LabelBMFont* label = engine::LabelBMFont::create(std::to_string(score), "font_white_numbers.fnt");
    engine::Node* marker = engine::Node::create();
    marker->setIgnoreAnchorPointForPosition(false);
    // The positions in scheduleRunStartBanners and updateFriendMarkers count on this centre anchor
    // when they add or subtract half a width.
    marker->setAnchorPoint(Vec2(0.5f, 0.5f));
    engine::Size avatarSize;
    if (avatar && avatar->getContentSize().width > 0.f) {
        avatar->setScale(kAvatarWidth / avatar->getContentSize().width);
        avatarSize = engine::Size(kAvatarWidth, avatar->getContentSize().height * avatar->getScaleY());
        if (engine::Sprite* border = engine::Sprite::createWithSpriteFrameName("avatar_border.png")) {
            const float borderWidth = border->getContentSize().width;
            // The border is a child of the avatar and inherits its scale, so that scale is divided
            // out. An avatar 128 wide has scale 0.5; a border 100 wide then gets 79 / 100 / 0.5 =
            // 1.58 and shows 79 across.
            if (borderWidth > 0.f) border->setScale((kAvatarWidth + 15.f) / borderWidth / avatar->getScale());
            const engine::Size own = avatar->getContentSize();
            border->setPosition(own.width / 2.f, own.height / 2.f);
            avatar->addChild(border);
        }
    }
    float labelWidth = 0.f;
    if (label) {
        label->setScale(0.9f);
        labelWidth = label->getContentSize().width * 0.9f;
    }
    // The height is the avatar's alone: the label hangs below the marker's box, its top edge 5
    // under the bottom.
    const engine::Size size(std::max(labelWidth, avatarSize.width), avatarSize.height);
    marker->setContentSize(size);
    if (avatar) {
        avatar->setPosition(size.width / 2.f, size.height / 2.f);
        marker->addChild(avatar);
    }
    if (label) {
        label->setPosition(size.width / 2.f, -5.f - label->getContentSize().height * 0.9f / 2.f);
        marker->addChild(label);
    }
    return marker;
}

// The element must be a JSON object. A missing score reads as null and gives 0, and so does text,
// for which asInt would throw.
int scoreOf(const Json::Value& element)
{
    const Json::Value& score = element["score"];
    return score.isConvertibleTo(Json::intValue) ? score.asInt() : 0;
}

// Numbers are not converted: an id stored as a number counts as empty.
std::string stringOf(const Json::Value& value)
{
    return value.isString() ? value.asString() : std::string();
}

} // namespace

void GameScene::loadFacebookPlayers()
{
    const std::string json = GameApi::sharedGameApi()->getLastFriendsScoresJsonData();
    if (json.empty()) return;
    if (json.size() > kMaxDocumentBytes) {
        engine::logWarning("Friends' markers: the stored friends' scores are too long (%zu bytes)",
                           json.size());
        return;
    }
    Json::CharReaderBuilder builder;
    // Deeper nesting makes the parser throw, which the catch below turns into a warning.
    builder.settings_["stackLimit"] = 32;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isObject()) {
            engine::logWarning("Friends' markers: the stored friends' scores do not parse: %s",
                               errors.c_str());
            return;
        }
        engine::logDebug("parsingSuccessful");
        const Json::Value& data = root["data"];
        if (!data.isArray()) return;
        for (const Json::Value& element : data) {
            if (mFacebookPlayers.size() >= kMaxFriends) {
                engine::logWarning("Friends' markers: only the first %zu friends are shown", kMaxFriends);
                break;
            }
            if (!element.isObject()) continue;
            const int score = scoreOf(element);
            engine::logDebug("%ld", static_cast<long>(score));
            const Json::Value& user = element["user"];
            // Skipped before a marker exists, so there is nothing to release.
            if (!user.isObject()) continue;
            const std::string id = stringOf(user["id"]);
            const std::string name = stringOf(user["name"]);
            engine::logDebug("%s", id.c_str());
            engine::logDebug("%s", name.c_str());
            const std::string url = Utils::getFacebookProfilePictureUrl(id);
            // Has to come before createMarker, which looks only in the picture store and not in
            // the cache files.
            loadCachedPicture(url);
            engine::Node* marker = createMarker(url, score);
            // This is the list's own reference: the marker has no parent until its turn comes and
            // loses it again on leaving.
            marker->retain();
            mFacebookPlayers.push_back(FacebookUserData{name, score, marker});
        }
    } catch (const std::exception& error) {
        // Friends read before the exception stay in the list and are still sorted and merged
        // below.
        engine::logWarning("Exception %s", error.what());
    }
    // The merge compares each entry only with the last one kept, so equal scores must stand side
    // by side. Scores 50, 50 and 80 leave two entries.
    std::stable_sort(mFacebookPlayers.begin(), mFacebookPlayers.end(), compareFacebookPlayer);
    // Friends with equal scores share the first one's marker.
    std::vector<FacebookUserData> distinct;
    for (FacebookUserData& player : mFacebookPlayers) {
        if (!distinct.empty() && distinct.back().score == player.score)
            player.node->release();
        else
            distinct.push_back(player);
    }
    // The old list, which still points to the released duplicates, is dropped with the local
    // vector.
    mFacebookPlayers.swap(distinct);
}

void GameScene::scheduleRunStartBanners()
{
    // Set first, so that an early return leaves updateFriendMarkers idle.
    mNextFriendIndex = -1;
    if (mFacebookPlayers.empty() || !mHud) return;
    mNextFriendIndex = 0;
    engine::Node* marker = mFacebookPlayers.front().node;
    const float width = marker->getContentSize().width;
    // Starts out of sight. With a scene 800 wide and a marker 64 wide, the centre goes from 864 to
    // 748, where the right edge rests 20 inside the screen.
    marker->setPosition(mSceneWidth + width, mRealH - kMarkerTopOffset);
    marker->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::EaseSineOut::create(engine::MoveTo::create(
            0.25f, Vec2(mSceneWidth - width / 2.f - 20.f, mRealH - kMarkerTopOffset)))));
    mHud->addChild(marker);
}

void GameScene::updateFriendMarkers(int metres)
{
    if (mNextFriendIndex < 0 || mNextFriendIndex >= static_cast<int>(mFacebookPlayers.size()) || !mHud)
        return;
    const FacebookUserData& passed = mFacebookPlayers[static_cast<std::size_t>(mNextFriendIndex)];
    // A score equal to the distance is not yet passed: a marker for 100 leaves at 101.
    if (passed.score >= metres) return;
    engine::Node* leaving = passed.node;
    // The marker may still be sliding in; its entry move would work against the exit move.
    leaving->stopAllActions();
    leaving->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(
            0.5f, Vec2(mSceneWidth + leaving->getContentSize().width, mRealH - kMarkerTopOffset))),
        engine::RemoveSelf::create()));
    ++mNextFriendIndex;
    // The index now equals the list's size, so the check at the top ends all later calls.
    if (mNextFriendIndex >= static_cast<int>(mFacebookPlayers.size())) return;
    engine::Node* next = mFacebookPlayers[static_cast<std::size_t>(mNextFriendIndex)].node;
    const float width = next->getContentSize().width;
    next->setPosition(mSceneWidth + width, mRealH - kMarkerTopOffset);
    next->runAction(engine::EaseSineOut::create(
        engine::MoveTo::create(0.5f, Vec2(mSceneWidth - width / 2.f - 20.f, mRealH - kMarkerTopOffset))));
    mHud->addChild(next);
}

void GameScene::releaseFriendMarkers()
{
    // mNextFriendIndex keeps its value, but against an empty list the size check in
    // updateFriendMarkers stops it from being used.
    for (FacebookUserData& player : mFacebookPlayers)
        engine::safeRelease(player.node);
    mFacebookPlayers.clear();
}
