#pragma once

#include <string>

// What a screen implements to have slow work (a download) done on the worker thread and its
// result used on the main thread. The work queue keeps the object alive, through
// retainObject and releaseObject, from the moment a work for it is queued until the work is
// cancelled or has run and its result was delivered or dropped.
class ThreadWorkCallback {
public:
    // On the worker thread: the slow part.
    virtual void onRunWork(const std::string& param) = 0;
    // On the main thread, after onRunWork finished: use the result.
    virtual void onAfterRunWork(const std::string& param) = 0;
    // On the main thread: the work was taken out of the queue before it ran.
    virtual void onCancelWork(const std::string& param) = 0;
    // Main thread only.
    virtual void retainObject() = 0;
    virtual void releaseObject() = 0;

protected:
    ~ThreadWorkCallback() = default;
};
