/*
 * Builds the registration description from a temporary processor. build() copies the identity
 * strings into owned members, then tests every input/output format pair against the processor's
 * layout check to produce the components. linkPointers() then points the C structure's string and
 * array fields at that owned storage. Any pointer taken from get() is valid only while the object
 * lives.
 */
#include "aax/AaxDescription.h"

#include "aax/AaxChannelFormats.h"
#include "aax/AaxProcessors.h"
#include "processor/ProductFacts.h"

std::unique_ptr<AaxDescription> AaxDescription::build()
{
    auto processor = AaxProcessors::create();
    if (processor == nullptr)
        return nullptr;

    // Plain new is used because the constructor is private, so make_unique cannot reach it.
    std::unique_ptr<AaxDescription> d (new AaxDescription());
    d->effectId = ProductFacts::identifier;
    d->manufacturerName = JucePlugin_Manufacturer;
    d->names.push_back (JucePlugin_Name);
    // The alternate display names follow the main plug-in name, so names[0] is always
    // JucePlugin_Name.
    for (const auto& name : processor->getAlternateDisplayNames())
        d->names.push_back (name.toStdString());
    d->packageNames = { JucePlugin_Desc, JucePlugin_Name };

    auto& description = d->description;
    description.packageVersion = JucePlugin_VersionCode;
    description.category = JucePlugin_AAXCategory;
    description.manufacturerId = JucePlugin_AAXManufacturerCode;
    description.productId = JucePlugin_AAXProductId;

    // Every pair of formats, inputs outermost, as hosts list them; only the
    // layouts the processor accepts become components.
    for (uint32_t in = 0; in < LUMETRA_AAX_FORMAT_COUNT; ++in)
        for (uint32_t out = 0; out < LUMETRA_AAX_FORMAT_COUNT; ++out)
        {
            const auto inSet = AaxChannelFormats::toChannelSet (in);
            const auto outSet = AaxChannelFormats::toChannelSet (out);
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (inSet);
            layout.outputBuses.add (outSet);
            // A processor without exactly one input bus and one output bus yields no components at
            // all, because each layout built here has one bus of each.
            if (processor->getBusCount (true) != 1 || processor->getBusCount (false) != 1
                || ! processor->checkBusesLayoutSupported (layout))
                continue;

            LumetraAaxComponentDescription c {};
            c.inputFormat = in;
            c.outputFormat = out;
            c.numInputChannels = (uint32_t) inSet.size();
            c.numOutputChannels = (uint32_t) outSet.size();
            c.manufacturerId = description.manufacturerId;
            c.productId = description.productId;
            // The same layout is asked for twice, once for native and once for AudioSuite, to get
            // the two plug-in IDs.
            c.nativePluginId = (uint32_t) processor->getAAXPluginIDForMainBusConfig (inSet, outSet, false);
            c.audioSuitePluginId = (uint32_t) processor->getAAXPluginIDForMainBusConfig (inSet, outSet, true);
            c.canBypass = 1;
            c.multiMono = 1;
            d->components.push_back (c);
        }

    // The temporary processor is deleted here, so it no longer counts in AaxProcessors::numAlive
    // once build() returns.
    processor.reset();
    // This runs last because push_back may reallocate the vectors, and linking any earlier would
    // leave the description pointing at freed storage.
    d->linkPointers();
    return d;
}

void AaxDescription::linkPointers()
{
    // Each pointer refers into a string held in names, and nothing is added to that vector after
    // this point.
    for (const auto& n : names)
        namePointers.push_back (n.c_str());
    for (const auto& n : packageNames)
        packageNamePointers.push_back (n.c_str());

    description.effectId = effectId.c_str();
    description.manufacturerName = manufacturerName.c_str();
    description.names = namePointers.data();
    description.numNames = (uint32_t) namePointers.size();
    description.packageNames = packageNamePointers.data();
    description.numPackageNames = (uint32_t) packageNamePointers.size();
    description.components = components.data();
    description.numComponents = (uint32_t) components.size();
}
