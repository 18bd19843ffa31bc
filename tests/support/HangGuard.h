#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Fails the test program when the scope has not been left within Limit, for
// steps that could otherwise only fail by hanging until the test run's own
// time-out.
class HangGuard
{
public:
    HangGuard(std::chrono::milliseconds Limit, const char* What);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex mutex;
    std::condition_variable left;
    bool done = false;
    std::thread watcher;
};
