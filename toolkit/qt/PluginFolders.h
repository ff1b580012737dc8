#pragma once

namespace toolkit {

// Qt loads plugins only from its own folders (and from those the player names in
// QT_PLUGIN_PATH), never from the program's folder, where another user may have put code of
// theirs; and it reads no qt.conf there either, as the program carries its own (qt.conf,
// which keeps Qt's paths as Qt was built with them).
//
// Call before the application object is made and before the program starts other threads:
// Qt adds the program's folder to its list while the application object is made, and loads
// its platform plugins then.
void keepPluginsToQtsFolders();

// Once the application object is made: drops the program's folder, should Qt have added it
// all the same.
void checkPluginFolders();

}  // namespace toolkit
