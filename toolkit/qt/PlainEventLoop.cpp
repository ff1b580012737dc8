/*
 * Turns GLib's event loop off through the environment, unless QT_NO_GLIB is already set, even to
 * nothing.
 */
#include "PlainEventLoop.h"

#include <QByteArray>
#include <QtGlobal>

namespace toolkit::qt {

void choosePlainEventLoop() {
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) {
        qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
    }
}

}  // namespace toolkit::qt
