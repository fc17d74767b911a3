#include "editor/MenuPresenter.h"

#include "editor/QueuedXEventDispatcher.h"

namespace
{
    class SynchronousMenuPresenter final : public MenuPresenter
    {
    public:
        int show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options) override
        {
            // An empty popup would open nothing and still run a modal loop.
            if (menu.getNumItems() == 0)
                return 0;

            juce::PopupMenu shown (menu);
            // The menu's loop runs inside the framework, where a key read
            // into Xlib's queue by one of its round trips would otherwise
            // wait there for the next input.
            const QueuedXEventDispatcher queuedEvents;
            return shown.showMenu (options);
        }
    };
}

MenuPresenter& MenuPresenter::getDefault()
{
    static SynchronousMenuPresenter presenter;
    return presenter;
}
