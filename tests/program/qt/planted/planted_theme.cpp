// A platform theme plugin of another user's, for the desktops' names that Qt asks for while
// the application object is made.
#include <QObject>

#define PLANTED_NAME "theme"
#include "PlantedProof.h"

class PlantedTheme : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE
                          "planted_theme.json")
};

#include "planted_theme.moc"
