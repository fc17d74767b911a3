/*
 * Maps the header's channel-format enumeration onto JUCE channel sets, and isValid accepts a
 * format only if it lies below the count entry.
 */
#include "aax/AaxChannelFormats.h"

#include "aax/LumetraAax.h"

namespace AaxChannelFormats
{
bool isValid (uint32_t format)
{
    // The value is unsigned, so one upper bound is enough: mono (0) up to the last 7.1 entry
    // passes, and the count itself fails.
    return format < LUMETRA_AAX_FORMAT_COUNT;
}

juce::AudioChannelSet toChannelSet (uint32_t format)
{
    using Set = juce::AudioChannelSet;
    switch (format)
    {
        case LUMETRA_AAX_FORMAT_MONO:     return Set::mono();
        case LUMETRA_AAX_FORMAT_STEREO:   return Set::stereo();
        case LUMETRA_AAX_FORMAT_LCR:      return Set::createLCR();
        case LUMETRA_AAX_FORMAT_LCRS:     return Set::createLCRS();
        case LUMETRA_AAX_FORMAT_QUAD:     return Set::quadraphonic();
        case LUMETRA_AAX_FORMAT_5_0:      return Set::create5point0();
        case LUMETRA_AAX_FORMAT_5_1:      return Set::create5point1();
        case LUMETRA_AAX_FORMAT_6_0:      return Set::create6point0();
        case LUMETRA_AAX_FORMAT_6_1:      return Set::create6point1();
        case LUMETRA_AAX_FORMAT_7_0_SDDS: return Set::create7point0SDDS();
        case LUMETRA_AAX_FORMAT_7_1_SDDS: return Set::create7point1SDDS();
        // The DTS entries map to JUCE's plain 7.0 and 7.1 sets, while the SDDS entries use the
        // SDDS-named sets.
        case LUMETRA_AAX_FORMAT_7_0_DTS:  return Set::create7point0();
        case LUMETRA_AAX_FORMAT_7_1_DTS:  return Set::create7point1();
        // Anything else, including the count, gives a disabled set with zero channels.
        default:                          return Set::disabled();
    }
}
} // namespace AaxChannelFormats
