/*
 * Builds the host's test signals. generate sizes and clears a buffer of at least one sample, then
 * a kind's writer fills it; every writer but noise puts the same samples in each channel, and
 * noise draws fresh values per channel. A fixed seed makes every kind repeatable; "silence" and
 * any unknown kind stay cleared.
 */
#include "tools/host/TestSignals.h"

#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// A minor triad with an octave below, each voice fading in and out so that
// the start and end are click-free.
void writeChord (juce::AudioBuffer<float>& buffer, int start, int length, double sampleRate)
{
    const double frequencies[] = { 110.0, 220.0, 261.63, 329.63 };
    // The fade is a quarter of the length or 50 ms, whichever is shorter: at 44100 Hz a
    // 1000-sample chord fades over 250 samples, and below four samples there is no fade.
    const int fade = juce::jmin (length / 4, (int) (0.05 * sampleRate));
    for (int i = 0; i < length; ++i)
    {
        const double t = i / sampleRate;
        double v = 0.0;
        for (double f : frequencies)
            v += std::sin (twoPi * f * t) + 0.3 * std::sin (twoPi * 2.0 * f * t);
        double gain = 0.12;
        if (i < fade)
            gain *= (double) i / fade;
        else if (i >= length - fade)
            gain *= (double) (length - 1 - i) / fade;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.setSample (ch, start + i, (float) (v * gain));
    }
}

void writeNoise (juce::AudioBuffer<float>& buffer, int start, int length, float gain, juce::Random& random)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < length; ++i)
            buffer.setSample (ch, start + i, gain * (2.0f * random.nextFloat() - 1.0f));
}

// 120 ms bursts of noise every 400 ms.
void writeBursts (juce::AudioBuffer<float>& buffer, int start, int length, double sampleRate, juce::Random& random)
{
    // At 44100 Hz, bursts of 5292 samples start every 17640, and the last is cut to what remains.
    const int period = (int) (0.4 * sampleRate);
    const int burst = (int) (0.12 * sampleRate);
    for (int pos = 0; pos < length; pos += period)
        writeNoise (buffer, start + pos, juce::jmin (burst, length - pos), 0.5f, random);
}

// A full-scale 110 Hz square wave.
void writeSquare (juce::AudioBuffer<float>& buffer, int start, int length, double sampleRate)
{
    for (int i = 0; i < length; ++i)
    {
        // Time restarts at each call's start, so the wave always begins high there.
        const double phase = std::fmod (110.0 * i / sampleRate, 1.0);
        const float v = phase < 0.5 ? 1.0f : -1.0f;
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            buffer.setSample (ch, start + i, v);
    }
}
} // namespace

namespace TestSignals
{
juce::StringArray kindNames()
{
    return { "chord", "bursts", "noise", "square", "silence", "demo" };
}

bool isKnownKind (const juce::String& kind)
{
    // The match is exact and case-sensitive.
    return kindNames().contains (kind);
}

juce::AudioBuffer<float> generate (const juce::String& kind, double sampleRate, double seconds, int numChannels)
{
    const int length = juce::jmax (1, (int) std::lround (seconds * sampleRate));
    juce::AudioBuffer<float> buffer (numChannels, length);
    buffer.clear();
    juce::Random random (4471);

    if (kind == "chord")
        writeChord (buffer, 0, length, sampleRate);
    else if (kind == "bursts")
        writeBursts (buffer, 0, length, sampleRate, random);
    else if (kind == "noise")
        writeNoise (buffer, 0, length, 0.5f, random);
    else if (kind == "square")
        writeSquare (buffer, 0, length, sampleRate);
    else if (kind == "demo")
    {
        // An odd length gives the extra sample to the bursts: 11 samples split as 5 of chord and 6
        // of bursts, whose 400 ms grid starts at half.
        const int half = length / 2;
        writeChord (buffer, 0, half, sampleRate);
        writeBursts (buffer, half, length - half, sampleRate, random);
    }
    return buffer;
}
} // namespace TestSignals
