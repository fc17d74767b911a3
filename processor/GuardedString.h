#pragma once

#include <JuceHeader.h>

#include <ostream>
#include <utility>

// A string that one thread may replace while others read it, used like the
// plain juce::String it holds. Threads: see docs/threading.md. Each read
// takes a copy and each write swaps in a new value under a spin lock held
// only for that copy or swap (a reference count changes, nothing is
// allocated); the old text is freed after the lock is let go.
class GuardedString
{
public:
    GuardedString() = default;
    explicit GuardedString (juce::String initial) : value (std::move (initial)) {}
    GuardedString (const GuardedString& other) : value (other.get()) {}

    GuardedString& operator= (const GuardedString& other)
    {
        set (other.get());
        return *this;
    }

    GuardedString& operator= (juce::String newValue)
    {
        set (std::move (newValue));
        return *this;
    }

    operator juce::String() const { return get(); }

    juce::String get() const
    {
        const juce::SpinLock::ScopedLockType sl (lock);
        return value;
    }

    void set (juce::String newValue)
    {
        {
            const juce::SpinLock::ScopedLockType sl (lock);
            std::swap (value, newValue);
        }
        // newValue now holds the old text and lets it go here, outside the lock.
    }

    friend bool operator== (const GuardedString& a, const juce::String& b) { return a.get() == b; }
    friend bool operator!= (const GuardedString& a, const juce::String& b) { return a.get() != b; }
    friend std::ostream& operator<< (std::ostream& os, const GuardedString& s) { return os << s.get(); }

private:
    mutable juce::SpinLock lock;
    juce::String value;
};
