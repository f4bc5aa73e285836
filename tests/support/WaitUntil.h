#pragma once
#include <chrono>
#include <thread>

// Waits for what another program or thread brings about (a file, a window, a pixel, a
// line of a log): looks at `condition` every `interval` until it holds, giving up once
// `timeout` has passed, with a last look at the deadline. True when it held. A slow
// machine only makes the wait longer, never the test wrong.
template <typename Condition>
bool WaitUntil(Condition&& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = std::chrono::milliseconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(interval);
    }
    return true;
}
