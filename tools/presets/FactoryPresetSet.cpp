/*
 * Defines the factory preset list and turns each entry into a file by driving the real processor.
 * createDocument sets a fresh processor's parameters from a preset's settings and asks it for its
 * patch XML. writeAll clears each set folder and writes every preset of the list into it, under
 * the preset's relative path plus the product's extension. The init entry carries no settings and
 * so saves the processor's defaults.
 */
#include "FactoryPresetSet.h"

#include "editor/XmlFileWriter.h"
#include "processor/LumetraTZ4471AudioProcessor.h"
#include "processor/ProductFacts.h"

namespace FactoryPresetSet
{

// Rate positions and what they run at: 0.1 ~ 0.14 Hz, 0.15 ~ 0.24 Hz,
// 0.25 ~ 0.5 Hz, 0.4 ~ 1.2 Hz, 0.5 = 2 Hz, 0.75 ~ 6.5 Hz. Level 0.5 is unity
// gain; deep feedback presets sit a little lower to keep their peaks in line.
// Sync divisions: 3 "1/1", 8 "1/4", 10 "1/8D", 11 "1/8".
const std::vector<Preset>& presets()
{
    //                                                       model rate  sync  depth  feedb  mix    level  stereo sync
    static const std::vector<Preset> all {
        { ProductFacts::initPreset, std::nullopt },

        { "Phase One/Slow Sweep",                       Settings { 0, 0.15f,  9, 0.80f, 0.35f, 0.50f, 0.50f, false, false } },
        { "Phase One/Gentle Shimmer",                   Settings { 0, 0.40f,  9, 0.40f, 0.20f, 0.35f, 0.50f, false, false } },
        { "Phase One/Fast Wobble",                      Settings { 0, 0.75f,  9, 0.60f, 0.50f, 0.50f, 0.50f, false, false } },
        { "Phase One/Quarter Sync",                     Settings { 0, 0.50f,  8, 0.70f, 0.45f, 0.50f, 0.50f, false, true  } },

        { "Dual Phase/Wide Stereo",                     Settings { 1, 0.25f,  9, 0.75f, 0.40f, 0.50f, 0.50f, true,  false } },
        { "Dual Phase/Deep Resonance",                  Settings { 1, 0.20f,  9, 0.90f, 0.85f, 0.50f, 0.45f, false, false } },
        { "Dual Phase/Eighth Pulse",                    Settings { 1, 0.50f, 11, 0.60f, 0.55f, 0.50f, 0.50f, true,  true  } },
        { "Dual Phase/Subtle Motion",                   Settings { 1, 0.30f,  9, 0.30f, 0.15f, 0.30f, 0.50f, false, false } },

        { "Multi Phase/Jet Sweep",                      Settings { 2, 0.10f,  9, 1.00f, 0.80f, 0.50f, 0.45f, false, false } },
        { "Multi Phase/Bar Sweep",                      Settings { 2, 0.50f,  3, 0.85f, 0.60f, 0.50f, 0.50f, true,  true  } },
        { "Multi Phase/Dotted Eighth",                  Settings { 2, 0.50f, 10, 0.65f, 0.50f, 0.50f, 0.50f, false, true  } },
        { "Multi Phase/Swirl",                          Settings { 2, 0.45f,  9, 0.70f, 0.65f, 0.55f, 0.50f, true,  false } },
    };
    // The list is built once, on the first call, and the same vector is returned after that.
    return all;
}

std::unique_ptr<juce::XmlElement> createDocument (const Preset& preset)
{
    // A new processor per preset, so no value from an earlier preset carries over.
    LumetraTZ4471AudioProcessor processor;

    // Nothing is set for the init entry; every other entry also sets onBypassParam_ true.
    if (const auto& s = preset.settings)
    {
        *processor.onBypassParam_ = true;
        *processor.phaserTypeParam_ = s->model;
        *processor.rateParam_ = s->rate;
        *processor.rateSyncParam_ = s->rateSync;
        *processor.depthParam_ = s->depth;
        *processor.feedbackParam_ = s->feedback;
        *processor.mixParam_ = s->mix;
        *processor.levelParam_ = s->level;
        *processor.stereoParam_ = s->stereo;
        *processor.syncParam_ = s->sync;
    }

    auto document = std::make_unique<juce::XmlElement> (ProductFacts::patchRootTag);
    processor.createPatchXml (*document, true);
    return document;
}

juce::String relativeFile (const Preset& preset)
{
    // For example "Phase One/Slow Sweep" plus the extension; getChildFile turns each '/' into a
    // subfolder of the set.
    return preset.path + juce::String (ProductFacts::presetExtension);
}

juce::StringArray setNames()
{
    return { ProductFacts::factorySetFirst, ProductFacts::factorySetAll };
}

bool writeAll (const juce::File& presetsFolder)
{
    bool ok = true;

    for (const auto& name : setNames())
    {
        const auto set = presetsFolder.getChildFile (name);
        // A set folder is removed before it is written, so presets no longer listed do not linger;
        // a failed removal makes the result false, but writing still goes on.
        ok = (! set.exists() || set.deleteRecursively()) && ok;

        // Both sets receive every preset of the list.
        for (const auto& preset : presets())
        {
            const auto file = set.getChildFile (relativeFile (preset));
            // ok comes last in each conjunction so that an earlier failure does not short-circuit
            // the later writes.
            ok = file.getParentDirectory().createDirectory().wasOk() && XmlFileWriter::write (*createDocument (preset), file) && ok;
        }
    }

    return ok;
}

} // namespace FactoryPresetSet
