/*
 * Keeps the test store in a map and writes down the calls made on it, installing the object as the
 * current activity for as long as it lives.
 */
#include "tests/progress/RecordingActivity.h"

RecordingActivity::RecordingActivity()
{
    Activity::setCurrent(this);
}

RecordingActivity::~RecordingActivity()
{
    Activity::setCurrent(nullptr);
}

std::vector<std::string> RecordingActivity::platformCalls() const
{
    std::vector<std::string> result;
    for (const std::string& call : calls) {
        // rfind from position 0 matches at the start alone, so this is a prefix test; the trailing
        // space keeps a longer call name from matching.
        if (call.rfind("getValueForKey ", 0) != 0 && call.rfind("setValueForKey ", 0) != 0)
            result.push_back(call);
    }
    return result;
}

bool RecordingActivity::getValueForKey(const std::string& key, std::string& value)
{
    record("getValueForKey " + key);
    if (!reachable) return false;
    auto found = values.find(key);
    if (found == values.end()) return false;
    value = found->second;
    return true;
}

void RecordingActivity::setValueForKey(const std::string& key, const std::string& value)
{
    record("setValueForKey " + key + " " + value);
    // The call is recorded even when the store is unreachable; just the write is dropped.
    if (reachable) values[key] = value;
}
