#pragma once

// Waiting for a condition on the framework's message loop: the loop runs
// while the test waits, so that what the test waits for can happen.
#include "WaitUntil.h"

#include <JuceHeader.h>

#include <atomic>
#include <functional>
#include <memory>

namespace testwait
{
inline void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Pumps until the condition holds or the deadline passes; returns whether it
// holds.
template <typename Condition>
bool pumpUntil (Condition condition, std::chrono::milliseconds deadline = generous)
{
    return until (condition, [] { pump (10); }, deadline);
}

// Pumps until every message posted so far has been delivered, such as the
// click that triggerClick posts, so that a test can tell nothing happened
// rather than that nothing happened yet.
inline bool pumpPosted()
{
    auto delivered = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    return pumpUntil ([&] { return delivered->load(); });
}

// Runs action on the message thread once ready() holds, or once the deadline
// has passed so that the test still ends: for acting from inside a modal
// loop the test cannot leave, such as a popup menu's. The action can tell
// which by asking ready() again.
class WhenReady : private juce::Timer
{
public:
    WhenReady (std::function<bool()> r, std::function<void()> a, std::chrono::milliseconds deadline = generous)
        : ready (std::move (r)), action (std::move (a)), end (std::chrono::steady_clock::now() + deadline)
    {
        startTimer (10);
    }

    ~WhenReady() override { stopTimer(); }

private:
    void timerCallback() override
    {
        if (! ready() && std::chrono::steady_clock::now() < end)
            return;
        stopTimer();
        action();
    }

    std::function<bool()> ready;
    std::function<void()> action;
    std::chrono::steady_clock::time_point end;
};
} // namespace testwait
