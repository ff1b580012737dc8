#pragma once

// xdotool, through which the tests click, key and move windows on an X server as a player's
// pointer, keyboard and window manager do, and find the windows there. It runs on the display
// of the environment given: the test's own unless told otherwise.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>

namespace xdo {

// Runs it with the arguments to its end and returns what it printed, trimmed.
QString output(const QStringList& arguments,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// Runs it with the arguments to its end; whether it succeeded.
bool succeeds(const QStringList& arguments,
              const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// Starts a script (one command a line), or runs one to its end within the time and says
// whether it succeeded.
std::unique_ptr<QProcess> startScript(
    const QStringList& lines,
    const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
bool script(const QStringList& lines, int timeoutMs,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// The first window of the process that the display shows; empty while it shows none.
QString windowOf(qint64 pid,
                 const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

}  // namespace xdo
