#pragma once

#include <string>

class ThreadWorkCallback;

// One piece of work for the worker thread: its parameter (a picture's key, say) and the
// object that does it and takes its result.
struct ThreadWork {
    std::string mParam;
    ThreadWorkCallback* mCallback = nullptr; // never null in a queued work
};
