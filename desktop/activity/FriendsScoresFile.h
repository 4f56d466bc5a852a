#pragma once

#include <cstddef>
#include <string>

// The desktop's friends' scores: a JSON file in the writable directory, e.g.
//   {"userId": "1001", "data": [{"score": 420, "user": {"id": "1002", "name": "Ana"}}]}
// A request is answered on the next frame through GameApi, as the Java side would: with the
// player's "userId" and the file's whole text, or as failed when the file is missing, too
// large, not JSON, not an object, without a string "userId" or with a "data" that is not an
// array (each failure logged).
class FriendsScoresFile {
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    explicit FriendsScoresFile(std::string path) : mPath(std::move(path)) {}
    ~FriendsScoresFile();
    FriendsScoresFile(const FriendsScoresFile&) = delete;
    FriendsScoresFile& operator=(const FriendsScoresFile&) = delete;

    void request();
    // Reads the file now: true with the player's id and the file's text when it is sound.
    bool read(std::string& userId, std::string& json) const;

    const std::string& getPath() const { return mPath; }

private:
    std::string mPath;
};
