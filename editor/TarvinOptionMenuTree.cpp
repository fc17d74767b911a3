#include "editor/TarvinOptionMenuTree.h"

#include "processor/PresetPath.h"

#include <algorithm>
#include <cstdlib>

namespace
{
    // The folder a path finally leads to, links resolved, so that two routes
    // to one folder (a link back to a parent, two links to the same place)
    // are recognised as the same folder.
    juce::String canonicalFolderPath (const juce::File& folder)
    {
       #if JUCE_LINUX || JUCE_BSD || JUCE_MAC
        if (char* resolved = ::realpath (folder.getFullPathName().toRawUTF8(), nullptr))
        {
            const auto path = juce::String::fromUTF8 (resolved);
            std::free (resolved);
            return path;
        }
       #endif
        return folder.getFullPathName();
    }

    // Every real folder of the tree down to the depth cap, links not
    // followed: the walk then follows no link to a folder it reaches anyway.
    void collectRealFolders (const juce::File& folder, int depth, std::set<juce::String>& folders)
    {
        if (depth >= TarvinOptionMenuTree::maxFolderDepth)
            return;

        for (const auto& sub : folder.findChildFiles (juce::File::findDirectories, false, "*"))
            if (! sub.isSymbolicLink() && folders.insert (canonicalFolderPath (sub)).second)
                collectRealFolders (sub, depth + 1, folders);
    }
}

TarvinOptionMenuTree::TarvinOptionMenuTree (const juce::String& name)
    : juce::Label (name, {}),
      rootFolder_ (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName()),
      presenter_ (&MenuPresenter::getDefault())
{
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::textColourId, juce::Colours::white);
    setEditable (false, false, false);
}

TarvinOptionMenuTree::~TarvinOptionMenuTree()
{
    // A popup still open would otherwise return into a deleted label.
    juce::PopupMenu::dismissAllActiveMenus();
}

//==============================================================================
void TarvinOptionMenuTree::setRootFolder (const juce::String& folderPath)
{
    rootFolder_ = folderPath;
}

void TarvinOptionMenuTree::setCurrentItem (const juce::String& path)
{
    const auto found = makeCurrent (path);
    setText (found ? nameForItem (currentIndex_) : nameForPath (currentItem_), juce::dontSendNotification);
}

void TarvinOptionMenuTree::selectItem (int itemId)
{
    if (! isItemId (itemId))
        return;

    currentIndex_ = itemId;
    currentItem_ = PresetPath::relative (rootFile(), juce::File (itemPaths_[itemId - 1]));
    setText (nameForItem (itemId), juce::dontSendNotification);
}

void TarvinOptionMenuTree::setShowSubFolders (bool shouldShowSubFolders)
{
    showSubFolders_ = shouldShowSubFolders;
}

void TarvinOptionMenuTree::setWildcard (const juce::String& pattern)
{
    wildcard_ = pattern;
}

juce::String TarvinOptionMenuTree::getCurrentItem() const   { return currentItem_; }
int TarvinOptionMenuTree::getCurrentIndex() const           { return currentIndex_; }
juce::String TarvinOptionMenuTree::getItemPath (int index) const { return itemPaths_[index]; }
juce::String TarvinOptionMenuTree::getItemName (int index) const { return itemNames_[index]; }
int TarvinOptionMenuTree::getNextItemId() const             { return nextItemId_; }

void TarvinOptionMenuTree::selectNextItem()
{
    const int numItems = nextItemId_ - 1;
    selectItem (currentIndex_ < numItems ? currentIndex_ + 1 : 1);
}

void TarvinOptionMenuTree::selectPreviousItem()
{
    const int numItems = nextItemId_ - 1;
    selectItem (currentIndex_ > 1 ? currentIndex_ - 1 : numItems);
}

void TarvinOptionMenuTree::setMenuPresenter (MenuPresenter& presenter)
{
    presenter_ = &presenter;
}

void TarvinOptionMenuTree::mouseDown (const juce::MouseEvent&)
{
    if (showMenuAndApplyPick().isNew)
        callChangeListeners();
}

//==============================================================================
bool TarvinOptionMenuTree::makeCurrent (const juce::String& path)
{
    currentItem_ = PresetPath::canonical (path);
    return rebuildMenu();
}

juce::String TarvinOptionMenuTree::nameForPath (const juce::String& path) const
{
    const auto file = fileForItem (path);

    if (file != juce::File())
        return file.getFileNameWithoutExtension();

    return path.fromLastOccurrenceOf ("\\", false, false)
               .fromLastOccurrenceOf ("/", false, false)
               .upToLastOccurrenceOf (".", false, false);
}

TarvinOptionMenuTree::Pick TarvinOptionMenuTree::showMenuAndApplyPick()
{
    rebuildMenu();

    if (menus_.empty())
        return {};

    // The refresh timer may rescan while the menu is open, so the pick is
    // resolved against what the menu showed, never against the arrays as
    // they stand when it closes.
    const auto root = rootFile();
    const auto shownMenu = menus_.back();
    const auto shownPaths = itemPaths_;
    const auto shownNames = itemNames_;

    juce::Component::SafePointer<TarvinOptionMenuTree> self (this);
    const int result = presenter_->show (shownMenu, juce::PopupMenu::Options()
                                                        .withTargetComponent (this)
                                                        .withStandardItemHeight (20));

    if (self == nullptr || result <= 0 || result > shownPaths.size())
        return {};

    const auto pickedPath = shownPaths[result - 1];
    const auto pickedName = shownNames[result - 1];
    const auto picked = PresetPath::relative (root, juce::File (pickedPath));

    // Compared with the current item as it is when the menu closes (the timer
    // may have moved it meanwhile), not with an earlier pick: the steppers and
    // the owner move the current item too, and two items of different folders
    // can share a name.
    const bool isNew = picked != currentItem_ || getText() != pickedName;

    // The id in today's numbering (none when the file went away meanwhile),
    // so the steppers continue from the picked item.
    currentIndex_ = itemPaths_.indexOf (pickedPath) + 1;
    currentItem_ = picked;
    setText (pickedName, juce::dontSendNotification);

    return { result, isNew };
}

bool TarvinOptionMenuTree::isItemId (int itemId) const
{
    return itemId > 0 && itemId <= nextItemId_ - 1 && itemPaths_[0].isNotEmpty();
}

juce::File TarvinOptionMenuTree::rootFile() const
{
    return juce::File::isAbsolutePath (rootFolder_) ? juce::File (rootFolder_) : juce::File();
}

juce::File TarvinOptionMenuTree::fileForItem (const juce::String& path) const
{
    const auto root = rootFile();

    if (root == juce::File() && ! PresetPath::isAbsolute (path))
        return {};

    return PresetPath::toFile (root, path);
}

juce::String TarvinOptionMenuTree::nameForItem (int itemId) const
{
    return itemNames_[itemId - 1];
}

//==============================================================================
bool TarvinOptionMenuTree::rebuildMenu()
{
    menus_.clear();
    itemPaths_.clear();
    itemNames_.clear();
    nextItemId_ = 1;

    Scan scan;
    scan.patterns = wildcardPatterns();
    scan.currentItemPath = fileForItem (currentItem_).getFullPathName();

    const auto root = rootFile();
    const auto rootPlace = canonicalFolderPath (root);
    scan.visitedFolders.insert (rootPlace);
    scan.walkedRealFolders.insert (rootPlace);

    if (showSubFolders_ && root.isDirectory())
        collectRealFolders (root, 0, scan.visitedFolders);

    buildMenu (root, 0, false, scan);
    return scan.found;
}

int TarvinOptionMenuTree::buildMenu (const juce::File& folder, int depth, bool throughLink, Scan& scan)
{
    juce::PopupMenu menu;
    const bool readable = folder != juce::File() && folder.isDirectory();

    if (readable && showSubFolders_ && depth < maxFolderDepth)
    {
        auto subFolders = folder.findChildFiles (juce::File::findDirectories, false, "*");
        sortNaturally (subFolders);

        // A real folder of the tree is walked where it lies. A link is walked
        // only to a folder reached no other way (neither a real folder of the
        // tree nor an earlier link's): a link back up the tree or a second
        // link to one place is not followed, and a link never hides the
        // folder it points to. All of this level is claimed before any walk
        // below, so the sorted order decides between two links.
        std::vector<bool> walked ((size_t) subFolders.size(), false);
        std::vector<bool> viaLink ((size_t) subFolders.size(), false);

        for (int i = 0; i < subFolders.size(); ++i)
        {
            const auto place = canonicalFolderPath (subFolders[i]);
            viaLink[(size_t) i] = throughLink || subFolders[i].isSymbolicLink();
            walked[(size_t) i] = viaLink[(size_t) i] ? scan.visitedFolders.insert (place).second
                                                     : scan.walkedRealFolders.insert (place).second;
        }

        // Every sub-folder's menu is complete before this folder's is begun,
        // so sub-menus come first and the ids run in post-order.
        std::vector<std::pair<juce::String, int>> subMenus;

        for (int i = 0; i < subFolders.size(); ++i)
            if (walked[(size_t) i])
                subMenus.emplace_back (subFolders[i].getFileName(),
                                       buildMenu (subFolders[i], depth + 1, viaLink[(size_t) i], scan));

        // The framework shows an entry whose sub-menu is empty as disabled.
        for (const auto& [name, index] : subMenus)
            menu.addSubMenu (name, menus_[(size_t) index], true);
    }

    if (readable)
    {
        auto files = folder.findChildFiles (juce::File::findFiles, false, "*");
        // Names match ignoring case, as in the file browser, so "X.LMTP" is
        // a preset here too.
        files.removeIf ([&scan] (const juce::File& f)
        {
            for (const auto& pattern : scan.patterns)
                if (f.getFileName().matchesWildcard (pattern, true))
                    return false;

            return true;
        });
        sortNaturally (files);

        for (const auto& file : files)
        {
            const auto fullPath = file.getFullPathName();
            const bool isCurrent = fullPath == scan.currentItemPath;

            if (isCurrent)
            {
                scan.found = true;
                currentIndex_ = nextItemId_;
            }

            menu.addItem (nextItemId_, file.getFileName(), true, isCurrent);
            itemPaths_.add (fullPath);
            itemNames_.add (file.getFileNameWithoutExtension());
            ++nextItemId_;
        }
    }

    menus_.push_back (std::move (menu));
    return (int) menus_.size() - 1;
}

juce::StringArray TarvinOptionMenuTree::wildcardPatterns() const
{
    juce::StringArray patterns;
    patterns.addTokens (wildcard_, ";,", "\"'");
    patterns.trim();
    patterns.removeEmptyStrings();

    if (patterns.isEmpty())
        patterns.add ("*");

    return patterns;
}

int TarvinOptionMenuTree::compareFileNamesNatural (const juce::File& a, const juce::File& b)
{
    const auto nameA = a.getFileName();
    const auto nameB = b.getFileName();
    const int order = nameA.compareNatural (nameB, false);
    return order != 0 ? order : nameA.compare (nameB);
}

void TarvinOptionMenuTree::sortNaturally (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return compareFileNamesNatural (a, b) < 0;
    });
}
