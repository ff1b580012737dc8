// The Wine prefix of a Windows program test that sets the screen's DPI itself, driven through
// the test's Wine wrapper (WINE_RUN).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace wine {

// Runs the wrapper with the arguments; whether it ended with status 0 within the time.
inline bool run(const QStringList& arguments, int timeoutMs) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(WINE_RUN), arguments);
    return p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit &&
           p.exitCode() == 0;
}

// Makes the prefix and gives it the screen's DPI, which Wine reads when a program starts.
inline bool preparePrefix(int dpi) {
    return run({QStringLiteral("--make-prefix")}, 180000) &&
           run({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                "/d", QString::number(dpi), "/f"},
               60000);
}

// Ends the prefix's server and waits until it is gone, so that the next run in the prefix
// starts a server of its own.
inline void endServer() {
    run({QStringLiteral("--server"), QStringLiteral("-k")}, 10000);
    run({QStringLiteral("--server"), QStringLiteral("-w")}, 10000);
}

}  // namespace wine
