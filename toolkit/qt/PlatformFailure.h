#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace toolkit {

// What Qt said while it started its display platform: its lines on looking for the platform
// plugins (category qt.qpa.plugin) and everything else it said.
struct PlatformTalk {
    QStringList pluginLines;
    QStringList otherLines;
};

// One line saying why the display platform that QT_QPA_PLATFORM names (platforms, as given)
// did not start, from what Qt said and its fatal message (empty when it gave none, as when the
// platform started without a screen): no plugin for it, its plugin found but not starting, or
// no screen, with Qt's own reasons.
QString platformFailure(const QByteArray& platforms, const PlatformTalk& said,
                        const QString& fatal);

}  // namespace toolkit
