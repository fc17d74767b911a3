#pragma once

#include <JuceHeader.h>

#include "editor/MenuPresenter.h"

#include <set>
#include <vector>

// A label showing one file out of a folder tree. A click pops up a menu of
// every matching file below the root folder, one sub-menu per sub-folder.
//
// Files get consecutive item ids in post-order: a folder's sub-folders (sorted
// naturally, each with its own sub-folders first) before its own files, so
// the root's own files carry the highest ids; the steppers walk the tree in
// that order with wrap-around. The current item is kept as a path relative to
// the root with '\' separators, the form program slots store.
//
// The class never loads or writes a file: a pick updates its own state and
// fires the label's change notification, on which the owner acts. The tree is
// rescanned from disk whenever the menu is shown and whenever the current item
// is set; nothing is cached.
class TarvinOptionMenuTree : public juce::Label
{
public:
    // Folders further below the root than this are not listed: it bounds the
    // walk through trees of any depth.
    static constexpr int maxFolderDepth = 32;

    explicit TarvinOptionMenuTree (const juce::String& name);
    ~TarvinOptionMenuTree() override;

    // Takes effect at the next rescan. The path is a native absolute path;
    // anything else (an empty path, a relative one) gives an empty tree.
    virtual void setRootFolder (const juce::String& folderPath);

    // Makes the path (relative to the root, '\' or '/' separators; an absolute
    // path stands for itself) current, rescans and shows its name, without
    // change notification. When the tree does not hold the file (compared
    // case-sensitively) the label shows the path's file name and the current
    // index keeps its previous value.
    virtual void setCurrentItem (const juce::String& path);

    // Makes an item of the last scan current without rescanning; ids outside
    // 1..n are ignored.
    virtual void selectItem (int itemId);

    virtual void setShowSubFolders (bool shouldShowSubFolders);

    // File patterns separated by ';' or ','; names match them ignoring case.
    virtual void setWildcard (const juce::String& pattern);

    virtual juce::String getCurrentItem() const;
    virtual int getCurrentIndex() const;                 // 0 = none
    virtual juce::String getItemPath (int index) const;  // 0-based; empty when out of range
    virtual juce::String getItemName (int index) const;  // 0-based; empty when out of range
    virtual int getNextItemId() const;                   // number of items + 1

    // Next from the last item (or none) wraps to the first; previous from the
    // first (or none) wraps to the last. Both step in the numbering of the
    // last scan and go through selectItem.
    virtual void selectNextItem();
    virtual void selectPreviousItem();

    // The presenter that shows the popup; it must outlive this label.
    void setMenuPresenter (MenuPresenter& presenter);

    // Any button: rescans and pops up the tree. A pick becomes the current
    // item with its plain name on the label; the owner is then notified unless
    // the label already showed exactly that item, plain (picking an item other
    // than the current one always notifies, whatever the label showed). A
    // dismissed menu changes nothing.
    void mouseDown (const juce::MouseEvent& event) override;

protected:
    // Stores the path as the current item and rescans; returns whether the
    // tree holds it. The label is left to the caller.
    bool makeCurrent (const juce::String& path);

    // What the label shows for a path the tree does not hold: its file name
    // without extension (the root folder's own name for an empty path).
    juce::String nameForPath (const juce::String& path) const;

    // What showMenuAndApplyPick made of the popup. itemId is 0 when nothing
    // was picked or when this label was deleted while the menu was open (then
    // nothing of it may be touched). isNew: the label did not show exactly the
    // picked item, plain, before the pick, so the owner has something to do.
    struct Pick
    {
        int itemId = 0;
        bool isNew = false;
    };

    // Rescans, shows the root menu and makes a pick current with its plain
    // name on the label, without notifying: the owner is told by the caller,
    // once the label is final, so that the owner can still decorate it.
    Pick showMenuAndApplyPick();

    // True when the id names an item of the last scan.
    bool isItemId (int itemId) const;

    // The root as a folder; an invalid file when the root path is unusable.
    juce::File rootFile() const;

    // The file a path relative to the root names (an absolute path stands
    // for itself).
    juce::File fileForItem (const juce::String& path) const;

    // The label's plain name for the item with this id of the last scan.
    juce::String nameForItem (int itemId) const;

private:
    struct Scan
    {
        juce::StringArray patterns;
        juce::String currentItemPath;
        std::set<juce::String> visitedFolders;      // the tree's real folders, then links' targets
        std::set<juce::String> walkedRealFolders;   // a folder mounted inside the tree is met twice
        bool found = false;
    };

    // throughLink: the folder was reached through a link, so none of the
    // folders below it is where it really lies in the tree.
    int buildMenu (const juce::File& folder, int depth, bool throughLink, Scan& scan);
    bool rebuildMenu();
    juce::StringArray wildcardPatterns() const;

    // Orders two files by their names with extension: digit runs by value,
    // letters ignoring case; names equal but for case are ordered
    // case-sensitively so the numbering never depends on the order the folder
    // was read in. Negative, zero or positive, like a string comparison.
    static int compareFileNamesNatural (const juce::File& a, const juce::File& b);

    // Files and folders in ascending order of compareFileNamesNatural.
    static void sortNaturally (juce::Array<juce::File>& files);

    // One menu per listed folder, the root's last; rebuilt by every rescan.
    std::vector<juce::PopupMenu> menus_;
    int nextItemId_ = 1;
    juce::StringArray itemPaths_;
    juce::StringArray itemNames_;
    juce::String rootFolder_;
    juce::String currentItem_;
    int currentIndex_ = 0;
    juce::String wildcard_ { "*" };
    bool showSubFolders_ = true;
    MenuPresenter* presenter_ = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvinOptionMenuTree)
};
