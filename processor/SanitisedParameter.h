#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <cmath>
#include <optional>

// What a parameter keeps of a value from outside: a host may send anything a
// float can hold. A NaN or an infinity changes nothing; anything else is
// clamped to the normalised range, so a value inside it passes bit for bit.
inline std::optional<float> saneParameterValue (float value) noexcept
{
    if (! std::isfinite (value))
        return std::nullopt;
    return juce::jlimit (0.0f, 1.0f, value);
}

namespace sanitised_parameter_detail
{
// The framework's parameter classes keep setValue and the value it stores
// private, and every public way to store a value ends in the virtual setValue
// that SanitisedParameter overrides. Names in an explicit instantiation are
// exempt from access checking, so the instantiations below hand out a pointer
// to each class's stored value.
template <class Tag, typename Tag::Member member>
struct StoredValueAccess
{
    friend typename Tag::Member storedValue (Tag) noexcept { return member; }
};

struct FloatValue  { using Member = std::atomic<float> juce::AudioParameterFloat::*;  friend Member storedValue (FloatValue) noexcept; };
struct ChoiceValue { using Member = std::atomic<float> juce::AudioParameterChoice::*; friend Member storedValue (ChoiceValue) noexcept; };
struct BoolValue   { using Member = std::atomic<float> juce::AudioParameterBool::*;   friend Member storedValue (BoolValue) noexcept; };

template struct StoredValueAccess<FloatValue, &juce::AudioParameterFloat::value>;
template struct StoredValueAccess<ChoiceValue, &juce::AudioParameterChoice::value>;
template struct StoredValueAccess<BoolValue, &juce::AudioParameterBool::value>;
} // namespace sanitised_parameter_detail

// One of the framework's float, choice or boolean parameters that takes only
// sane values (saneParameterValue) on every path a host or the processor sets
// it by, so what it reports, and what its listeners are told to store, is
// never NaN, infinite or out of range. A sane value is stored exactly as the
// framework's own class stores it, except that a switch keeps only on or off.
template <class Parameter>
class SanitisedParameter final : public Parameter
{
public:
    using Parameter::Parameter;

private:
    void setValue (float newValue) override
    {
        if (const auto sane = saneParameterValue (newValue))
            store (*sane);
    }

    void store (float sane)
    {
        using namespace sanitised_parameter_detail;

        if constexpr (std::is_same_v<Parameter, juce::AudioParameterBool>)
        {
            // A switch is on or off: stored as sent, 0.25 would be reported
            // to the host while the switch (and every document) says off.
            this->*storedValue (BoolValue {}) = sane >= 0.5f ? 1.0f : 0.0f;
            this->valueChanged (this->get());
        }
        else if constexpr (std::is_same_v<Parameter, juce::AudioParameterChoice>)
        {
            this->*storedValue (ChoiceValue {}) = this->convertFrom0to1 (sane);
            this->valueChanged (this->getIndex());
        }
        else
        {
            static_assert (std::is_same_v<Parameter, juce::AudioParameterFloat>);
            this->*storedValue (FloatValue {}) = this->convertFrom0to1 (sane);
            this->valueChanged (this->get());
        }
    }
};
