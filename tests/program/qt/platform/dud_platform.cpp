// A display platform plugin that Qt finds and loads but that makes no platform; it stops the
// program with its own fatal message when KIVO_DUD_PLATFORM_FAILS gives one.
#include <QObject>
#include <QtGlobal>

class DudPlatform : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "dud_platform.json")
  public:
    DudPlatform() {
        if (const QByteArray why = qgetenv("KIVO_DUD_PLATFORM_FAILS"); !why.isEmpty()) {
            qFatal("%s", why.constData());
        }
    }
};

#include "dud_platform.moc"
