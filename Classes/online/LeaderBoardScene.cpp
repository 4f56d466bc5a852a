/*
 * Shows the leaderboard and rebuilds its rows whenever a list arrives. The friends' scores are
 * asked of GameApi and answered through onComplete or onFailed; the global scores are downloaded
 * by a detached thread whose result a timer polls for. An answered list goes through usersChanged,
 * which sorts mUsers, derives mPictureUrls in the same order and redraws, so that one index names
 * a user, its URL and its placeholder. queuePictures then sends the URLs to the worker, and
 * onAfterRunWork puts each decoded picture in its placeholder's position. While mLoading is set,
 * the tab callbacks start nothing.
 */
#include "Classes/online/LeaderBoardScene.h"

#include "Classes/kit/GameDialog.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/MenuScrollView.h"
#include "Classes/kit/OnlineEndpoints.h"
#include "Classes/kit/ScrollLayerButton.h"
#include "Classes/kit/Utils.h"
#include "Classes/online/HttpFetch.h"
#include "Classes/online/LeaderboardJson.h"
#include "Classes/online/ProfilePictures.h"
#include "Classes/online/ThreadWork.h"
#include "Classes/progress/GameApi.h"
#include "Classes/store/StoreWidgets.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <thread>

using engine::Vec2;

namespace {

// Above the tabs, which are added at 6, so the dialog covers them.
constexpr int kDialogZ = 100;
constexpr float kNameScale = 20.f / 37.f;
constexpr const char* kChallengeText = "I challenge you to beat my score in Hoplark!";

// Rows count from 0 but are shown from 1: row 0 with the name Ann gives "1. Ann". The buffer holds
// any 32-bit number: at most 11 characters with the sign, the point, the space and the terminator
// make 14.
std::string rowTitle(int row, const std::string& name)
{
    char number[16];
    std::snprintf(number, sizeof(number), "%d. ", row + 1);
    return number + name;
}

std::string scoreText(long score)
{
    // A 64-bit long needs at most 20 characters with its sign, plus the terminator.
    char text[32];
    std::snprintf(text, sizeof(text), "%ld", score);
    return text;
}

// A tab's third picture shows while it is disabled: the active tab.
engine::MenuItemSprite* tab(const char* normal, const char* pressed, const char* chosen,
                            LeaderBoardScene* scene, void (LeaderBoardScene::*action)(engine::Ref*))
{
    return engine::MenuItemSprite::create(StoreWidgets::sprite(normal), StoreWidgets::sprite(pressed),
                                          StoreWidgets::sprite(chosen), scene, action);
}

} // namespace

// mCacheDir is set here once and left alone, because onRunWork reads it on the worker thread
// without a lock.
LeaderBoardScene::LeaderBoardScene()
    : StoreScene(eItemNone), mCacheDir(engine::FileUtils::getInstance().getWritablePath())
{}

LeaderBoardScene::~LeaderBoardScene()
{
    // The reload timer's lambda holds a bare pointer to the scene, so it must not outlive it. The
    // global poll needs no such line: menuGlobalCallback retains the scene until the poll has
    // finished, so the destructor cannot run before then.
    scheduler()->unschedule(kFriendsReloadKey, &mFriendsReload);
    // The scene gave itself to GameApi as the callback for the friends' scores; a late answer must
    // not reach a destroyed object.
    GameApi::sharedGameApi()->clearFacebookFriendsScoresCallback();
}

// The loading dialog pauses the screen and every timer of its nodes; the timers that end the
// loading run on keys of their own, so that the dialog cannot wait for itself.
engine::Scheduler* LeaderBoardScene::scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

engine::Scene* LeaderBoardScene::scene()
{
    return sceneWith(create(), nullptr);
}

LeaderBoardScene* LeaderBoardScene::create()
{
    return initialised(new LeaderBoardScene());
}

bool LeaderBoardScene::init()
{
    if (!engine::Layer::init()) return false;
    addTabs(setUpScreen("topcow.png", 20.f));
    // mUsers is still empty here, so this draws the invitation row alone until the first scores
    // arrive.
    refreshItemsData(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void LeaderBoardScene::addTabs(engine::Sprite* logo)
{
    addTopButtons(false);
    mFriendsTab = tab("tab_friends_normal.png", "tab_friends_pressed.png", "tab_friends_chosen.png", this,
                      &LeaderBoardScene::menuFriendsCallback);
    mGlobalTab = tab("tab_global_normal.png", "tab_global_pressed.png", "tab_global_chosen.png", this,
                     &LeaderBoardScene::menuGlobalCallback);
    if (!mFriendsTab || !mGlobalTab) return;
    // The logo and the two tabs, 20 apart, centred in the bar right of the back button;
    // smaller together where the bar is too short for them.
    const float logoWidth = logo->getContentSize().width;
    const float friendsWidth = mFriendsTab->getContentSize().width;
    const float globalWidth = mGlobalTab->getContentSize().width;
    const float groupWidth = logoWidth + 20.f + friendsWidth + 20.f + globalWidth;
    const float left = 10.f + StoreWidgets::sprite("back_btn.png")->getContentSize().width + 10.f;
    const float room = mLogicalWidth - 10.f - left;
    // With a logo 100 wide and tabs of 80 each, the group is 300 wide. If the back button is 60
    // wide and the screen 360, left is 80 and room 270, so the scale is 0.9 and the group runs
    // from 80 to 350. A wider room keeps the scale at 1, and half of the spare width goes to each
    // side.
    const float scale = std::min(1.f, room / groupWidth);
    // x is the left edge of the next piece, while the positions set are centres, hence half of
    // each scaled width. In the example the logo is centred at 125, the friends tab at 224 and the
    // global tab at 314.
    float x = left + (room - groupWidth * scale) / 2.f;
    logo->setScale(scale);
    logo->setPositionX(x + logoWidth * scale / 2.f);
    x += (logoWidth + 20.f) * scale;
    const float y = mLogicalHeight - 19.f - mFriendsTab->getContentSize().height * scale / 2.f;
    mFriendsTab->setScale(scale);
    mFriendsTab->setPosition(Vec2(x + friendsWidth * scale / 2.f, y));
    x += (friendsWidth + 20.f) * scale;
    mGlobalTab->setScale(scale);
    mGlobalTab->setPosition(Vec2(x + globalWidth * scale / 2.f, y));
    MenuFixed* tabs = MenuFixed::create(mFriendsTab, mGlobalTab);
    tabs->setPosition(Vec2(0.f, 0.f));
    tabs->setKeyboardNavigation(true);
    addChild(tabs, 6);
    // Matches the friends' list, which onEnterTransitionDidFinish loads first.
    setActiveTab(true);
}

void LeaderBoardScene::setActiveTab(bool friends)
{
    if (!mFriendsTab || !mGlobalTab) return;
    // The active tab is disabled, so that it shows as chosen.
    mFriendsTab->setEnabled(!friends);
    mGlobalTab->setEnabled(friends);
}

// The enabled state of the tab is the only record of which list is chosen, so enabling or
// disabling a tab for another reason would change this answer.
bool LeaderBoardScene::isFriendsTabActive() const
{
    return mFriendsTab && !mFriendsTab->isEnabled();
}

// ---------------------------------------------------------------- on and off screen

void LeaderBoardScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    playStoreMusic();
    showLoadingDialog("Vad Avir", "Loading Leaderboard...");
    // Set before the request: should the answer come within the call, onComplete or onFailed
    // clears the flag, and setting it afterwards would leave the tabs blocked.
    mLoading = true;
    GameApi* api = GameApi::sharedGameApi();
    api->getFacebookFriendsScoreAsynch(this, true);
    api->logEventStart("viewLeaderBoard");
}

void LeaderBoardScene::onExit()
{
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    GameApi* api = GameApi::sharedGameApi();
    // Pictures still waiting in the queue are of no use once the screen is gone.
    api->clearWorkerQueue();
    api->logEventEnd("viewLeaderBoard");
    engine::Layer::onExit();
}

void LeaderBoardScene::showLoadingDialog(const char* title, const char* text)
{
    // Both callbacks are empty, so the scene itself has to close the dialog: each way a load can
    // end calls dismissDialog.
    GameDialog* dialog = GameDialog::create(title, text, this, nullptr, engine::MenuCallback(), nullptr,
                                            engine::MenuCallback(), true, false, -1.f);
    if (dialog) addChild(dialog, kDialogZ);
}

void LeaderBoardScene::dismissDialog()
{
    dismissOpenDialog();
}

void LeaderBoardScene::goBack()
{
    playSelectSound();
    dismissDialog();
    MainMenuRoute::showMainMenu();
}

// ---------------------------------------------------------------- friends

void LeaderBoardScene::onComplete(std::string userId, std::string json)
{
    engine::logDebug("UserId IS: %s", userId.c_str());
    engine::logDebug("JSON IS: %.200s", json.c_str());
    GameApi* api = GameApi::sharedGameApi();
    // Must come before the rows are built: addRow compares each user with this id to leave the
    // challenge button off the player's own row.
    api->setMyFacebookUserId(userId);
    mUsers.clear();
    // Only text that parsed is kept as the last friends' data. Otherwise mUsers stays empty and
    // the invitation row is drawn alone.
    if (LeaderboardJson::readFriends(json, mUsers)) api->setLastFriendsScoresJsonData(json);
    usersChanged(true);
    queuePictures();
    dismissDialog();
    // A best score of 0 means there is nothing to post yet.
    const long best = api->getHighScore();
    if (best > 0) api->postHighScore(static_cast<int>(best));
    mLoading = false;
}

void LeaderBoardScene::onFailed()
{
    mLoading = false;
    dismissDialog();
}

void LeaderBoardScene::usersChanged(bool friends)
{
    // The sort has to come before the URLs are collected. Afterwards mUsers[2], mPictureUrls[2]
    // and, once the rows are drawn, mAvatarPlaceholders[2] all belong to the third row.
    // compareFacebookPlayer must be a strict ordering (false for equal users), as std::sort
    // requires.
    std::sort(mUsers.begin(), mUsers.end(), compareFacebookPlayer);
    mPictureUrls.clear();
    for (const UserItem& user : mUsers)
        mPictureUrls.push_back(Utils::getFacebookProfilePictureUrl(user.mUserId));
    refreshItemsData(friends);
}

void LeaderBoardScene::queuePictures()
{
    GameApi* api = GameApi::sharedGameApi();
    for (const std::string& url : mPictureUrls) {
        // The work carries the URL and not a row number, because the list may have been replaced
        // by the time the picture is there; onAfterRunWork looks the URL up in the current list.
        ThreadWork work;
        work.mParam = url;
        work.mCallback = this;
        api->addWorkToQueue(work);
    }
}

void LeaderBoardScene::menuFriendsCallback(engine::Ref*)
{
    playSelectSound();
    if (mLoading) return;
    setActiveTab(true);
    showLoadingDialog("Shop", "Loading Friends Leaderboard...");
    // Drops the pictures still queued for the list that is about to be replaced.
    GameApi::sharedGameApi()->clearWorkerQueue();
    // No repeats and a delay of 0.5 give a single call half a second from now. The address of
    // mFriendsReload serves as the timer's target in place of the scene, and the destructor uses
    // the same address and key to remove it.
    scheduler()->schedule([this](float dt) { waitForDataReadyToLoad(dt); }, &mFriendsReload,
                          kFriendsReloadKey, 0.f, 0, kFriendsReloadDelay, false);
}

void LeaderBoardScene::waitForDataReadyToLoad(float)
{
    mLoading = true;
    GameApi::sharedGameApi()->getFacebookFriendsScoreAsynch(this, true);
}

// ---------------------------------------------------------------- global

void LeaderBoardScene::menuGlobalCallback(engine::Ref*)
{
    playSelectSound();
    if (mLoading) return;
    setActiveTab(false);
    showLoadingDialog("Shop", "Loading Global Leaderboard...");
    mLoading = true;
    GameApi::sharedGameApi()->clearWorkerQueue();
    // Keeps the scene alive while the poll timer, whose lambda uses it, is running. The matching
    // release is the last line of pollGlobalDownload; each path there must reach it exactly once
    // after the download has finished.
    retain();
    // Each download gets an object of its own, held by the scene and by the thread, so whichever
    // lets go last frees it.
    mGlobalDownload = std::make_shared<GlobalDownload>();
    // The address is put together here, before the thread starts. With no server set it stays
    // empty instead of becoming a bare path, and the loader reports that as a failure.
    const std::string server = OnlineEndpoints::getLeaderboardServer();
    std::thread(loadGlobalDataFromServer, mGlobalDownload, server.empty() ? server : server + kTopScoresPath)
        .detach();
    // The timer's target is the download's address, so the object must still be there when the
    // timer is removed.
    scheduler()->schedule([this](float dt) { pollGlobalDownload(dt); }, mGlobalDownload.get(), kGlobalPollKey,
                          kGlobalPollInterval, engine::kRepeatForever, 0.f, false);
}

void LeaderBoardScene::loadGlobalDataFromServer(std::shared_ptr<GlobalDownload> download, std::string url)
{
    std::string body;
    std::string error = "no leaderboard server is set";
    // An empty address gives -1 without any network access, and the error text set above is the
    // one logged. Otherwise 0 means that the whole transfer succeeded.
    const int code = url.empty() ? -1 : HttpFetch::getText(url, HttpFetch::kMaxJsonBytes, body, error);
    if (code != 0) {
        engine::logWarning("Leaderboard: the global scores did not load (code: %i, %s)", code, error.c_str());
    } else {
        engine::logDebug("0 response");
    }
    // The lock is taken only after the transfer, so the polling main thread does not wait for the
    // network. All three fields change under the one lock: whoever sees finished also sees the
    // matching result and body.
    std::lock_guard<std::mutex> lock(download->mutex);
    download->succeeded = code == 0;
    // After a failure the body may hold part of an answer, which is dropped here.
    download->body = code == 0 ? std::move(body) : std::string();
    download->finished = true;
}

void LeaderBoardScene::pollGlobalDownload(float)
{
    bool succeeded = false;
    {
        std::lock_guard<std::mutex> lock(mGlobalDownload->mutex);
        // Not done yet: the timer stays and looks again 0.1 seconds later.
        if (!mGlobalDownload->finished) return;
        succeeded = mGlobalDownload->succeeded;
        mGlobalJson = std::move(mGlobalDownload->body);
    }
    // Before the reset below, because the pointer is half of the timer's identity; after it, get()
    // would be null and the timer would go on.
    scheduler()->unschedule(kGlobalPollKey, mGlobalDownload.get());
    mGlobalDownload.reset();
    if (succeeded) {
        jsonLoadedFromServer(0.f);
    } else {
        jsonNotLoadedFromServer(0.f);
    }
    // Last, since this may drop the final reference and destroy the scene; no member may be used
    // after it.
    release();
}

void LeaderBoardScene::jsonLoadedFromServer(float)
{
    engine::logDebug("JSON IS: %.200s", mGlobalJson.c_str());
    mUsers.clear();
    // The result can be ignored: text that does not parse adds no rows, and the empty list is
    // drawn like any other.
    LeaderboardJson::readGlobal(mGlobalJson, mUsers);
    usersChanged(false);
    // The global rows get their pictures as the friends' rows do.
    queuePictures();
    dismissDialog();
    mLoading = false;
}

void LeaderBoardScene::jsonNotLoadedFromServer(float)
{
    dismissDialog();
    mUsers.clear();
    // Cleared together with mUsers so that the indexes still agree. A picture arriving late then
    // finds no URL and is ignored.
    mPictureUrls.clear();
    refreshItemsData(false);
    mLoading = false;
}

// ---------------------------------------------------------------- rows

void LeaderBoardScene::refreshItemsData(bool friends)
{
    addItems(friends);
    addBottomShade();
}

void LeaderBoardScene::addItems(bool friends)
{
    // A copy, so that the extra entry for the invitation never gets into mUsers. addRow knows that
    // row by its number, which equals mUsers.size().
    std::vector<UserItem> rows = mUsers;
    if (friends) rows.emplace_back(); // the invitation
    const float rowHeight = StoreWidgets::rowHeight();
    // These point at sprites and buttons of the previous rows, so they are reset before the new
    // ones are built. If no scroll view can be made they stay empty or null, which onAfterRunWork
    // checks for.
    mAvatarPlaceholders.clear();
    mChallengeButtons.assign(mUsers.size(), nullptr);
    mInviteButton = nullptr;
    if (!createScrollView(50.f + static_cast<float>(rows.size()) * rowHeight)) return;
    engine::Node* column = StoreWidgets::centredColumn(mScrollView, mLogicalWidth);
    const float top = mScrollView->getScrollContentSize().height;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The row's centre, counted down from the top. With rows 100 high and a content height of
        // 350 for three rows, the centres are at 300, 200 and 100, which leaves the extra 50 free
        // below the last row.
        const float y = top - rowHeight * (static_cast<float>(i) + 0.5f);
        addRow(column, static_cast<int>(i), y, friends);
    }
}

void LeaderBoardScene::addRow(engine::Node* column, int row, float y, bool friends)
{
    engine::Sprite* background = StoreWidgets::sprite("item_bg.png");
    const float rowWidth = background->getContentSize().width;
    background->setPosition(Vec2(10.f + rowWidth / 2.f, y));
    column->addChild(background);

    if (friends && row == static_cast<int>(mUsers.size())) {
        mInviteButton = ScrollLayerButton::createWithFrameName("invite_friends.png", this,
                                                               &LeaderBoardScene::menuInviteCallback);
        if (!mInviteButton) return;
        mInviteButton->setScale(0.9f);
        mInviteButton->setTag(row);
        mInviteButton->setPosition(Vec2(10.f + rowWidth / 2.f, y));
        column->addChild(mInviteButton);
        return;
    }

    const UserItem& user = mUsers[row];
    engine::Sprite* holder = StoreWidgets::sprite("powerup_holder.png");
    const float holderWidth = holder->getContentSize().width;
    holder->setPosition(Vec2(24.f + holderWidth / 2.f, y));
    column->addChild(holder);
    engine::Sprite* placeholder = StoreWidgets::sprite(user.mAvatarFrame);
    placeholder->setPosition(Vec2(30.f + placeholder->getContentSize().width / 2.f, y));
    column->addChild(placeholder);
    // Appending works as indexing only because addItems adds the rows in order and the invitation
    // row has already returned above.
    mAvatarPlaceholders.push_back(placeholder);

    const float textX = 24.f + holderWidth + 30.f;
    engine::LabelBMFont* name = StoreWidgets::label(rowTitle(row, user.mName), "font.fnt", kNameScale);
    // Anchored at the left edge, so names of any length start at the same x.
    name->setAnchorPoint(Vec2(0.f, 0.5f));
    name->setPosition(Vec2(textX, y + 30.f));
    column->addChild(name);
    engine::LabelBMFont* score = StoreWidgets::label(scoreText(user.mScore), "font_green.fnt", 1.f);
    score->setAnchorPoint(Vec2(0.f, 1.f));
    score->setPosition(Vec2(textX, y + 12.f));
    column->addChild(score);

    // No challenges in the global list or to oneself; the row's entry in mChallengeButtons then
    // stays null.
    if (!friends || user.mUserId == GameApi::sharedGameApi()->getMyFacebookUserId()) return;
    ScrollLayerButton* challenge =
        ScrollLayerButton::createWithFrameName("challenge.png", this, &LeaderBoardScene::menuChooseCallback);
    if (!challenge) return;
    challenge->setScale(0.8f);
    // The tag carries the row to menuChooseCallback.
    challenge->setTag(row);
    // The content size does not include the scale, so 0.8 is applied again. A button 100 wide has
    // a half width of 40, and its right edge ends 12 inside the row's background.
    const float halfWidth = challenge->getContentSize().width * 0.8f / 2.f;
    challenge->setPosition(Vec2(10.f + rowWidth - 12.f - halfWidth, y - 18.f));
    column->addChild(challenge);
    mChallengeButtons[row] = challenge;
}

void LeaderBoardScene::menuChooseCallback(engine::Ref* sender)
{
    playSelectSound();
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int row = node->getTag();
    // The tag is only a number, so it is checked against the current list before it is used as an
    // index.
    if (row < 0 || row >= static_cast<int>(mUsers.size())) return;
    GameApi::sharedGameApi()->inviteFriend(mUsers[row].mUserId, kChallengeText);
}

void LeaderBoardScene::menuInviteCallback(engine::Ref*)
{
    playSelectSound();
    GameApi::sharedGameApi()->inviteFriends();
}

// ---------------------------------------------------------------- pictures

void LeaderBoardScene::onRunWork(const std::string& url)
{
    // Runs on the worker thread: it only brings the bytes into memory. Nodes and textures are left
    // to onAfterRunWork.
    ProfilePictures::fetch(mCacheDir, url);
}

void LeaderBoardScene::onAfterRunWork(const std::string& url)
{
    engine::Texture2D* texture = ProfilePictures::decode(url);
    // Without a usable picture the placeholder simply stays.
    if (!texture) return;
    const auto found = std::find(mPictureUrls.begin(), mPictureUrls.end(), url);
    // The list has changed since this picture was queued, so no row wants it any more.
    if (found == mPictureUrls.end()) return;
    const std::size_t index = static_cast<std::size_t>(found - mPictureUrls.begin());
    // A null entry means that the row already has its picture.
    if (index >= mAvatarPlaceholders.size() || !mAvatarPlaceholders[index]) return;
    engine::Sprite* placeholder = mAvatarPlaceholders[index];
    engine::Node* parent = placeholder->getParent();
    if (!parent) return;

    // The picture is cut to a square by its shorter side: 200 by 150 uses 150 by 150.
    const float side = std::min(texture->getContentSize().width, texture->getContentSize().height);
    engine::Sprite* picture = engine::Sprite::createWithTexture(texture, engine::Rect(0.f, 0.f, side, side));
    if (!picture) return;
    picture->setBlendFunc(engine::BlendFunc::DISABLE);
    const float width = placeholder->getContentSize().width * placeholder->getScale() * 0.9f;
    // Fits the square into nine tenths of the placeholder's shown width. A placeholder 100 wide
    // gives 90, so a side of 150 is scaled by 0.6.
    picture->setScale(width / side);
    picture->setPosition(placeholder->getPosition());
    picture->setOpacity(0);
    parent->addChild(picture);
    engine::Sprite* border = StoreWidgets::sprite("avatar_border.png");
    const float borderWidth = border->getContentSize().width;
    // The border reaches 15 of its own units beyond the picture, half on each side: one 105 wide
    // around a picture 90 wide keeps scale 1. The check keeps the divisor above zero.
    if (borderWidth > 15.f) border->setScale(width / (borderWidth - 15.f));
    border->setPosition(placeholder->getPosition());
    parent->addChild(border);
    picture->runAction(engine::FadeIn::create(0.5f));
    // The placeholder removes itself once it has faded out.
    placeholder->runAction(
        engine::Sequence::create(engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    // Forgotten at once, as the pointer would dangle after the fade. The entry is set to null and
    // not erased, so that later rows keep their indexes.
    mAvatarPlaceholders[index] = nullptr;
}

// Nothing to undo: the row just keeps its placeholder.
void LeaderBoardScene::onCancelWork(const std::string&) {}

// Passes the interface's reference counting on to the scene's own, so that code knowing only
// ThreadWorkCallback can keep the scene alive. Each call needs its matching releaseObject.
void LeaderBoardScene::retainObject()
{
    retain();
}

void LeaderBoardScene::releaseObject()
{
    release();
}
