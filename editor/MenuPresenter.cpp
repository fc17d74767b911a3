#include "editor/MenuPresenter.h"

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
            return shown.showMenu (options);
        }
    };
}

MenuPresenter& MenuPresenter::getDefault()
{
    static SynchronousMenuPresenter presenter;
    return presenter;
}
