// Linked into every test program: the writable directory (saved values, caches) is a fresh
// temporary folder for the whole run, so tests never touch the user's real saves.
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class TemporaryWritablePath : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "hoplark-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) {
            mPath = made;
            engine::FileUtils::getInstance().setWritablePath(mPath + "/");
        }
    }
    void TearDown() override
    {
        if (mPath.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }

private:
    std::string mPath;
};

const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new TemporaryWritablePath());

} // namespace
