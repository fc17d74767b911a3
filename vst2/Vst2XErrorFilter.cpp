#include "vst2/Vst2XErrorFilter.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <JuceHeader.h>

namespace
{
using Handler = int (*) (::Display*, ::XErrorEvent*);

// Touched only on the thread that runs the framework's X calls.
int depth = 0;
Handler previous = nullptr;
::Display* ours = nullptr;

::Display* pluginDisplay()
{
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
    return system != nullptr && system->isX11Available() ? system->getDisplay() : nullptr;
}

int filter (::Display* display, ::XErrorEvent* error)
{
    if (display == ours && (error->error_code == BadWindow || error->error_code == BadDrawable))
        return 0;
    return previous != nullptr ? previous (display, error) : 0;
}
} // namespace

Vst2XErrorFilter::Vst2XErrorFilter()
{
    if (depth++ > 0)
        return;
    ours = pluginDisplay();
    if (ours != nullptr)
        previous = juce::X11Symbols::getInstance()->xSetErrorHandler (filter);
}

Vst2XErrorFilter::~Vst2XErrorFilter()
{
    if (--depth > 0 || ours == nullptr)
        return;
    auto* x = juce::X11Symbols::getInstance();
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        x->xSync (ours, False);
    }
    x->xSetErrorHandler (previous);
    previous = nullptr;
    ours = nullptr;
}

bool Vst2XErrorFilter::windowExists (unsigned long window)
{
    auto* display = pluginDisplay();
    if (display == nullptr)
        return true;
    const Vst2XErrorFilter gone;
    juce::XWindowSystemUtilities::ScopedXLock lock;
    ::XWindowAttributes attributes;
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (display, (::Window) window, &attributes) != 0;
}
