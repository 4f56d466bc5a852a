#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace desktop {

// The screens `--start` can open, by name. Each factory returns a new (autoreleased) scene.
class ScreenRegistry {
public:
    using Factory = std::function<engine::Scene*()>;

    // A second screen of the same name replaces the first.
    void add(const std::string& name, const std::string& description, Factory factory);
    bool has(const std::string& name) const;
    // Null when the name is unknown or the factory fails.
    engine::Scene* create(const std::string& name) const;
    // The first screen registered: what runs without --start.
    std::string defaultScreen() const;
    // "name  description" lines for --list-screens.
    std::string describe() const;

    // What the program sets up once its sound and files are ready, before the first screen.
    void addStartHook(std::function<void()> hook);
    void runStartHooks() const;

    // What the program ends before the engine goes (the game's worker thread, say): the host
    // runs the hooks, in order, while the scenes, caches and renderer still exist.
    void addShutdownHook(std::function<void()> hook);
    void runShutdownHooks() const;

    // The game's stored values: read as a recording starts (the recording keeps them), written
    // into a replay's fresh data folder before its first screen.
    using StoredValues = std::map<std::string, std::string>;
    void setStoredValues(std::function<bool(StoredValues&)> read,
                         std::function<void(const StoredValues&)> write)
    {
        mReadStoredValues = std::move(read);
        mWriteStoredValues = std::move(write);
    }
    bool readStoredValues(StoredValues& values) const
    {
        return mReadStoredValues && mReadStoredValues(values);
    }
    void writeStoredValues(const StoredValues& values) const
    {
        if (mWriteStoredValues) mWriteStoredValues(values);
    }

    // The game's fingerprint of its state at this moment, which recordings write and replays
    // compare each second; "none" until the game sets one.
    void setStateDigest(std::function<std::string()> digest) { mStateDigest = std::move(digest); }
    std::string stateDigest() const { return mStateDigest ? mStateDigest() : "none"; }

private:
    struct Entry {
        std::string name;
        std::string description;
        Factory factory;
    };
    const Entry* find(const std::string& name) const;

    std::vector<Entry> mEntries;
    std::vector<std::function<void()>> mStartHooks;
    std::vector<std::function<void()>> mShutdownHooks;
    std::function<std::string()> mStateDigest;
    std::function<bool(StoredValues&)> mReadStoredValues;
    std::function<void(const StoredValues&)> mWriteStoredValues;
};

// Registers every screen of the program: the engine demo, and the game's screens where the
// game adds them.
void registerScreens(ScreenRegistry& registry);

} // namespace desktop
