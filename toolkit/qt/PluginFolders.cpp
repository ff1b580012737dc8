#include "PluginFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace toolkit {

namespace {

// The program's folder as Qt adds it to the plugin folders: canonical.
QString programFolder() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
        .canonicalPath();
}

}  // namespace

// Qt makes its list of plugin folders (QT_PLUGIN_PATH's, then its own) when first asked, and
// again with the application object, adding the program's folder; it then drops from the new
// list any folder that was on the first and is missing from a list set before. So the
// program's folder goes on the first list, through QT_PLUGIN_PATH for the moment, and is
// missing from the list set.
void keepPluginsToQtsFolders() {
    const QString folder = programFolder();
    if (folder.isEmpty()) {
        return;
    }
    const bool named = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
    const QByteArray playersFolders = qgetenv("QT_PLUGIN_PATH");
    QByteArray withProgramFolder = QFile::encodeName(folder);
    if (!playersFolders.isEmpty()) {
        withProgramFolder.prepend(playersFolders + ':');
    }
    qputenv("QT_PLUGIN_PATH", withProgramFolder);
    QStringList folders = QCoreApplication::libraryPaths();
    if (named) {
        qputenv("QT_PLUGIN_PATH", playersFolders);
    } else {
        qunsetenv("QT_PLUGIN_PATH");
    }
    folders.removeAll(folder);
    QCoreApplication::setLibraryPaths(folders);
}

void checkPluginFolders() {
    QCoreApplication::removeLibraryPath(programFolder());
}

}  // namespace toolkit
