// The framework's VST2 hosting for the project's own hosts. The shared code
// is built without it, so that the plug-in module carries no VST2 host; this
// file compiles just the VST2 format on top of it, with what the framework's
// module file sets up before it includes the format.
#define JUCE_CORE_INCLUDE_NATIVE_HEADERS 1
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/utsname.h>
#undef KeyPress

#if ! JUCE_PLUGINHOST_VST
 #error "lumetra_vst2_hosting is built with JUCE_PLUGINHOST_VST=1"
#endif

namespace juce
{
static bool arrayContainsPlugin (const OwnedArray<PluginDescription>& list, const PluginDescription& desc)
{
    for (auto* p : list)
        if (p->isDuplicateOf (desc))
            return true;
    return false;
}

template <typename Callback>
void callOnMessageThread (Callback&& callback)
{
    if (MessageManager::getInstance()->existsAndIsLockedByCurrentThread())
    {
        callback();
        return;
    }

    WaitableEvent completionEvent;
    MessageManager::callAsync ([&callback, &completionEvent] {
        callback();
        completionEvent.signal();
    });
    completionEvent.wait();
}
} // namespace juce

#include <juce_audio_processors/format_types/juce_VSTPluginFormat.cpp>
