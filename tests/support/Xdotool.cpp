/*
 * Runs xdotool as a child process in the given environment and reports its output or its success.
 * Single commands go in as arguments, scripts through standard input, and windowOf is a search of
 * which the first line is kept.
 */
#include "Xdotool.h"

namespace xdo {

namespace {

constexpr int kRunTimeoutMs = 20000;

void start(QProcess& p, const QStringList& arguments, const QProcessEnvironment& env) {
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), arguments);
}

bool succeeded(QProcess& p, int timeoutMs) {
    if (!p.waitForFinished(timeoutMs)) {
        // The second wait lets the killed process be collected before its QProcess is destroyed.
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

QString output(const QStringList& arguments, const QProcessEnvironment& env) {
    QProcess p;
    start(p, arguments, env);
    // The exit status is not looked at here: a run that fails without printing gives an empty
    // string.
    p.waitForFinished(kRunTimeoutMs);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool succeeds(const QStringList& arguments, const QProcessEnvironment& env) {
    QProcess p;
    start(p, arguments, env);
    return succeeded(p, kRunTimeoutMs);
}

std::unique_ptr<QProcess> startScript(const QStringList& lines, const QProcessEnvironment& env) {
    auto p = std::make_unique<QProcess>();
    // The argument "-" makes xdotool read its commands from standard input.
    start(*p, {QStringLiteral("-")}, env);
    if (p->waitForStarted()) {
        p->write((lines.join('\n') + '\n').toUtf8());
        // Closing the channel marks the end of the script; until then xdotool would go on waiting
        // for commands.
        p->closeWriteChannel();
    }
    return p;
}

bool script(const QStringList& lines, int timeoutMs, const QProcessEnvironment& env) {
    const auto p = startScript(lines, env);
    return succeeded(*p, timeoutMs);
}

QString windowOf(qint64 pid, const QProcessEnvironment& env) {
    // --all: a window must meet every condition (by default any one will do, so another
    // program's window with a name would be found too).
    return output({QStringLiteral("search"), QStringLiteral("--all"),
                   QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid),
                   QStringLiteral("--name"), QStringLiteral(".")},
                  env)
        .section('\n', 0, 0);
}

}  // namespace xdo
