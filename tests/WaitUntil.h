#pragma once

// Waiting in tests for a condition rather than for a time: a loaded machine
// may take many times longer than usual, and a fixed pause then fails a
// test that would have passed. The deadline is generous so that it is only
// ever reached when the condition will never come; a fast machine leaves as
// soon as it holds.
//
// Free of JUCE on purpose: the X-level test helpers use it too, and Xlib's
// type names clash with JUCE's.
#include <chrono>

namespace testwait
{
constexpr std::chrono::milliseconds generous { 30000 };

// Calls step() (a turn of a message loop, a short sleep) until ready() holds
// or the deadline has passed; returns ready().
template <typename Ready, typename Step>
bool until (Ready ready, Step step, std::chrono::milliseconds deadline = generous)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (! ready())
    {
        if (std::chrono::steady_clock::now() >= end)
            return ready();
        step();
    }
    return true;
}
} // namespace testwait
