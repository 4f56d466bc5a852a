#pragma once

#include "Classes/progress/FacebookFriendsScoresCallback.h"
#include "Classes/progress/GameMission.h"
#include "Classes/progress/MemoryStruct.h"
#include "Classes/progress/StoreCallback.h"
#include "Classes/progress/StoreItemData.h"
#include "Classes/progress/VirtualGoodItem.h"
#include "engine/base/Ref.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct ThreadWork;
class WorkQueue;

// The one process-wide object through which the game reads and writes the player's progress
// and preferences and talks to the platform's activity. Every stored value lives in the
// activity's key-value store as text; nothing is kept here: every getter asks the store
// again and every setter writes through at once.
//
// The implementation is split by concern: GameApi.cpp (the object and the raw store),
// GameApiSettings.cpp (typed values, settings, statistics, goods), GameApiMissions.cpp
// (missions and levels), GameApiSharing.cpp (share texts and the ad pacing), GameApiWork.cpp
// (the work queue and the picture store) and GameApiBridge.cpp (the calls into the activity
// and its answers).
class GameApi : public engine::Ref {
public:
    static GameApi* sharedGameApi();

    // ---- raw storage (the activity's key-value store)
    // False when nothing is stored for `key` or the store cannot be reached; `value` is then
    // not to be used.
    bool getValueForKey(const std::string& key, std::string& value);
    void setValueForKey(const std::string& key, const std::string& value);

    // ---- typed values
    // bool "true"/"false", int "%d", long "%ld" (kept within 32 bits), strings unchanged. A
    // key never written reads as the default; so does a stored text that is not a value of
    // the type (logged once per read).
    bool getBoolForKey(const std::string& key, bool defaultValue);
    int getIntegerForKey(const std::string& key, int defaultValue);
    long getLongForKey(const std::string& key, long defaultValue);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue);
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    // Values beyond 32 bits are saturated (logged), so that a save reads the same everywhere.
    void setLongForKey(const std::string& key, long value);
    void setStringForKey(const std::string& key, const std::string& value);

    // ---- settings
    bool getShowRate();
    void setShowRate(bool value);
    bool getUseFacebook();
    void setUseFacebook(bool value);
    bool getAskUseFacebook();
    void setAskUseFacebook(bool value);
    bool getShowTutorial();
    void setShowTutorial(bool value);
    bool getSoundsOn();
    void setSoundsOn(bool value);
    bool getMusicOn();
    void setMusicOn(bool value);

    // ---- statistics
    int getGamesPlayed();
    void setGamesPlayed(int value);
    int getItemsBought();
    void setItemsBought(int value);
    int getAnimalsSaved();
    void setAnimalsSaved(int value);
    long getLongestDistance();
    void setLongestDistance(long value);
    long getTotalDistance();
    void setTotalDistance(long value);
    long getHighScore();
    void setHighScore(long value);
    long getHighScoreFlappy();
    void setHighScoreFlappy(long value);

    // ---- coins and goods
    long getCoinsBalance();
    void setCoinsBalance(long value);
    // Count of a single-use good, level of an upgrade, 1 for a taken free-coins offer.
    int getItemCount(const VirtualGoodItem& item);
    void setItemCount(const VirtualGoodItem& item, int count);
    VirtualGoodItem skuToVirtualGood(const std::string& sku);
    std::string virtualGoodToSku(const VirtualGoodItem& item);

    // ---- social and texts
    std::string getLastFriendsScoresJsonData();
    void setLastFriendsScoresJsonData(const std::string& json);
    std::string getMyFacebookUserId();
    void setMyFacebookUserId(const std::string& userId);
    // The daily word and the loading-screen sentence are read under mDataMutex.
    std::string getDailyWord();
    void setDailyWord(const std::string& word);
    std::string getSentence();

    // ---- missions and levels
    // "eMissionRun100Meters"; "unknownMission" for a value outside the list.
    std::string getMissionEnumName(GameMission mission);
    // "Run 100 meters"; "Unknown mission" for a value outside the list.
    std::string getMissionDescription(GameMission mission);
    // Stored as "mission_<enumerator name>". A value outside the list is never passed and is
    // not stored.
    bool getMissionPassed(GameMission mission);
    void setMissionPassed(GameMission mission, bool passed);
    // The three lowest-numbered missions not passed, in order (fewer when fewer remain).
    std::vector<GameMission> getCurrentMissions();
    // 1 + one level per three passed missions: 1 to 19.
    int getCurrentLevel();

    // ---- share texts and ad pacing
    // "I just scored <score> In Hoplark!" to the activity's sharing.
    void shareScore(int score);
    // "I just scored <score> In Flappy Hoplark!".
    void shareFlappyScore(int score);
    // An ad only for players who buy less than one coin pack per 200 finished runs.
    void showFullScreenAdSmart();

    // ---- the worker thread (main thread only)
    // The callback is retained until its work is cancelled or has run and been released; its
    // result arrives on the main thread by a poll every 0.5 s.
    void addWorkToQueue(const ThreadWork& work);
    // Cancels the waiting works; results still due, a running work's included, are dropped.
    void clearWorkerQueue();
    // The main thread's poll: delivers the finished works' results and releases their callbacks.
    void requestCallback(float dt);
    WorkQueue& getWorkQueue() { return *mWorkQueue; }

    // ---- the picture store, shared with the worker (each call holds mDataMutex)
    // The stored struct or null; it stays valid until its key is replaced or removed.
    MemoryStruct* getImageMemoryStruct(const std::string& key);
    // Takes ownership; a struct stored under the key before is destroyed.
    void addMemoryStruct(const std::string& key, MemoryStruct* memory);
    void removeMemoryStruct(const std::string& key);
    void clearAllMemoryStructs();
    // The same store with every byte touched under the lock, for a download that may still be
    // running on the worker while the main thread reads the picture: appends to the struct of
    // `key` (made when missing; false when memory runs out), and copies its bytes out (false,
    // `bytes` empty, when nothing is stored).
    bool appendToMemoryStruct(const std::string& key, const void* data, std::size_t size);
    bool copyImageBytes(const std::string& key, std::vector<unsigned char>& bytes);

    // ---- calls into the activity
    void showFullScreenAd();
    void facebookLogout();
    void shareFacebookText(const std::string& text);
    void postHighScore(int score);
    void getFacebookFriendsScoreAsynchInternal(bool flag);
    void inviteFriend(const std::string& userId, const std::string& message);
    void inviteFriends();
    void initializeStore();
    void logEvent(const std::string& name);
    void logEventStart(const std::string& name);
    void logEventEnd(const std::string& name);
    void openFacebookFanPage();
    void watchYoutubeTrailer();
    void installNibbetNuts();
    void installNibbetNutsSeasons();
    void installZandoo();
    void showRateApp();

    // ---- friends' scores and billing
    // Replaces any earlier listener; the answer goes to the listener set at that time.
    void getFacebookFriendsScoreAsynch(FacebookFriendsScoresCallback* callback, bool flag);
    void clearFacebookFriendsScoresCallback();
    void setStoreCallback(StoreCallback* callback);
    void purchaseCoinsVirtualGood(const VirtualGoodItem& item);
    // Four empty strings for a product the billing never reported.
    StoreItemData getStoreItemData(const std::string& sku);

    // ---- the activity's answers (main thread)
    void onFacebookFriendsScoresCompleted(const std::string& userId, const std::string& json);
    void onFacebookFriendsScoresFailed();
    // A bought coin pack was consumed: its coins are credited here.
    void consumeStoreItem(const std::string& sku);
    void updateStoreItem(const std::string& sku, const std::string& text1, const std::string& text2,
                         const std::string& price);

    virtual void onStoreLoaded();
    virtual void onStoreError();
    virtual void onItemSkuPurchased(const std::string& sku);
    virtual void onItemSkuPurchaseError(const std::string& sku);
    virtual void onItemPurchased(const VirtualGoodItem& item);
    virtual void onItemPurchaseError(const VirtualGoodItem& item);
    virtual void requestPurchaseSku(const std::string& sku);

private:
    GameApi();
    ~GameApi() override;
    static void destroySharedGameApi();

    // The worker thread with its queues and locks.
    std::unique_ptr<WorkQueue> mWorkQueue;
    std::mutex mDataMutex; // daily word, sentence and the picture store

    StoreCallback* mStoreCallback = nullptr;                         // not owned
    FacebookFriendsScoresCallback* mFriendsScoresCallback = nullptr; // not owned
    std::map<std::string, MemoryStruct*> mImages; // owned, under mDataMutex
    std::map<std::string, StoreItemData> mStoreItems;
};
