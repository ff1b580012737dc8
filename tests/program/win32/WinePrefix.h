// The Wine prefix of a Windows program test, driven through the test's Wine wrapper
// (WINE_RUN): made, and given the screen's DPI where the test sets it itself.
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

// Makes the prefix if it is not there yet (Wine takes a while to set one up).
inline bool makePrefix() {
    return run({QStringLiteral("--make-prefix")}, 180000);
}

// Makes the prefix and gives it the screen's DPI, which Wine reads when a program starts.
inline bool preparePrefix(int dpi) {
    return makePrefix() && run({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels",
                                "/t", "REG_DWORD", "/d", QString::number(dpi), "/f"},
                               60000);
}

// Ends the prefix's server and waits until it is gone, so that the next run in the prefix
// starts a server of its own.
inline void endServer() {
    run({QStringLiteral("--server"), QStringLiteral("-k")}, 10000);
    run({QStringLiteral("--server"), QStringLiteral("-w")}, 10000);
}

}  // namespace wine
