#pragma once

#include <chrono>
#include <thread>

namespace awacam::test {

// Checks cond until it holds; false if it still does not after the limit. The limit is
// generous: it only stops a hung test, it never decides an outcome.
template <class F> bool WaitUntil(F cond, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace awacam::test
