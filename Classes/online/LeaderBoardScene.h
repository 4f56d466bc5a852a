#pragma once

#include "Classes/online/ThreadWorkCallback.h"
#include "Classes/online/UserItem.h"
#include "Classes/progress/FacebookFriendsScoresCallback.h"
#include "Classes/store/StoreScene.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class GameMenuItem;

namespace engine {
class MenuItemSprite;
class Scheduler;
class Sprite;
} // namespace engine

// The leaderboard ("Vad Avir"): the player's friends with their best scores, each row with a
// challenge button and an invitation row at the end, or the best scores of all players from
// the leaderboard server. Rows show the players' pictures once the worker thread has them
// (from the disk cache or a download). Drawn on the store's background, clouds and top bar.
class LeaderBoardScene : public StoreScene, public FacebookFriendsScoresCallback, public ThreadWorkCallback {
public:
    static constexpr const char* kTopScoresPath = "/hoplark/game_top_scores.php";
    static constexpr float kGlobalPollInterval = 0.1f;
    static constexpr float kFriendsReloadDelay = 0.5f;
    static constexpr const char* kGlobalPollKey = "pollGlobalDownload";
    static constexpr const char* kFriendsReloadKey = "waitForDataReadyToLoad";

    static engine::Scene* scene();
    static LeaderBoardScene* create();
    ~LeaderBoardScene() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // ---- friends' scores (FacebookFriendsScoresCallback)
    void onComplete(std::string userId, std::string json) override;
    void onFailed() override;
    // ---- pictures (ThreadWorkCallback); the parameter is the picture's URL
    void onRunWork(const std::string& url) override;
    void onAfterRunWork(const std::string& url) override;
    void onCancelWork(const std::string& url) override;
    void retainObject() override;
    void releaseObject() override;

    void menuChooseCallback(engine::Ref* sender) override;
    void menuInviteCallback(engine::Ref* sender);
    void menuFriendsCallback(engine::Ref* sender);
    void menuGlobalCallback(engine::Ref* sender);

    // Main thread: the global download's outcome.
    void jsonLoadedFromServer(float dt);
    void jsonNotLoadedFromServer(float dt);
    void refreshItemsData(bool friends);

    bool isLoading() const { return mLoading; }
    bool isFriendsTabActive() const;
    const std::vector<UserItem>& getUsers() const { return mUsers; }
    const std::vector<std::string>& getPictureUrls() const { return mPictureUrls; }
    const std::vector<engine::Sprite*>& getAvatarPlaceholders() const { return mAvatarPlaceholders; }
    // The row buttons: challenge buttons by row (null for none) and the invite button.
    const std::vector<ScrollLayerButton*>& getChallengeButtons() const { return mChallengeButtons; }
    ScrollLayerButton* getInviteButton() const { return mInviteButton; }
    const std::string& getCacheDir() const { return mCacheDir; }

protected:
    LeaderBoardScene();
    void goBack() override;

private:
    // What the download thread hands over; shared, so the thread never touches the scene.
    struct GlobalDownload {
        std::mutex mutex;
        bool finished = false;
        bool succeeded = false;
        std::string body;
    };

    void addTabs(engine::Sprite* logo);
    void addItems(bool friends);
    void addRow(engine::Node* column, int row, float y, bool friends);
    void setActiveTab(bool friends);
    void showLoadingDialog(const char* title, const char* text);
    void dismissDialog();
    void waitForDataReadyToLoad(float dt);
    void pollGlobalDownload(float dt);
    void usersChanged(bool friends);
    // Each row's picture to the worker.
    void queuePictures();
    static engine::Scheduler* scheduler();
    static void loadGlobalDataFromServer(std::shared_ptr<GlobalDownload> download, std::string url);

    bool mLoading = false;
    std::string mCacheDir;
    std::vector<UserItem> mUsers;
    std::vector<std::string> mPictureUrls;
    std::vector<engine::Sprite*> mAvatarPlaceholders;
    std::vector<ScrollLayerButton*> mChallengeButtons;
    ScrollLayerButton* mInviteButton = nullptr;
    std::string mGlobalJson;
    std::shared_ptr<GlobalDownload> mGlobalDownload;
    char mFriendsReload = 0; // the key of the friends' reload timer
    engine::MenuItemSprite* mFriendsTab = nullptr;
    engine::MenuItemSprite* mGlobalTab = nullptr;
};
