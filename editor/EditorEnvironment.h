#pragma once

#include "editor/PluginFolders.h"

class MenuPresenter;
class ShellLauncher;

// What an editor needs of the world outside the plug-in: the folders it reads
// and writes, the presenter that shows its popup menus and the launcher that
// opens folders, documents and web addresses. The plug-in's own editor gets
// the system's; tests hand in temporary folders and stand-ins, so an editor
// under test touches neither the user's documents nor the desktop.
struct EditorEnvironment
{
    PluginFolders folders;
    MenuPresenter* menus = nullptr;   // null: the real popup presenter
    ShellLauncher* shell = nullptr;   // null: the process-wide launcher

    // The user's and the machine's folders, real popups, the desktop opener.
    static EditorEnvironment fromSystem() { return { PluginFolders::fromSystem(), nullptr, nullptr }; }
};
