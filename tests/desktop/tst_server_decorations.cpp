// The real program under a real Wayland compositor that decorates windows itself (sway, on
// its headless back end): the compositor draws the title bar, and the window draws none of
// its own, so its surface is the client area alone.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "ChildOfTest.h"
#include "RealGame.h"

namespace {

// The node of the compositor's tree that shows the process's window; empty when none does.
QJsonObject windowOf(const QJsonObject& node, qint64 pid) {
    if (node.value("pid").toInteger() == pid) {
        return node;
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue child : node.value(children).toArray()) {
            const QJsonObject found = windowOf(child.toObject(), pid);
            if (!found.isEmpty()) {
                return found;
            }
        }
    }
    return {};
}

void stop(QProcess& p) {
    if (p.state() != QProcess::NotRunning) {
        p.terminate();
        if (!p.waitForFinished(3000)) {
            p.kill();
            p.waitForFinished();
        }
    }
}

}  // namespace

class ServerDecorations : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir swayRuntime_;
    QTemporaryDir gameRuntime_;
    QProcess sway_;
    QString waylandSocket_;
    QString ipcSocket_;

    QJsonObject tree() {
        QProcess p;
        p.start("swaymsg", {"-s", ipcSocket_, "-t", "get_tree", "-r"});
        p.waitForFinished(10000);
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

  private slots:
    void initTestCase() {
        QVERIFY(swayRuntime_.isValid() && gameRuntime_.isValid());
        const QString dir = swayRuntime_.path();
        QFile config(dir + "/config");
        QVERIFY(config.open(QIODevice::WriteOnly));
        // Floating, as a stacking desktop shows it: a tile would size the window as sway likes.
        config.write(
            "output HEADLESS-1 resolution 1280x1024\nxwayland disable\n"
            "for_window [title=\".*\"] floating enable\n");
        config.close();
        chmod(qPrintable(gameRuntime_.path()), 0700);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("XDG_RUNTIME_DIR", dir);
        env.insert("HOME", dir);
        env.insert("WLR_BACKENDS", "headless");
        env.insert("WLR_LIBINPUT_NO_DEVICES", "1");
        env.insert("WLR_RENDERER", "pixman");
        sway_.setProcessEnvironment(env);
        sway_.setStandardErrorFile(gameRuntime_.filePath("sway.log"));
        endWithTest(sway_);
        QStringList command{"sway", "-c", config.fileName()};
        // sway refuses to run as root: as root it runs as nobody, in a directory of nobody's
        // (a change of user that clears endWithTest's setting, which setpriv makes again).
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            QVERIFY2(nobody != nullptr, "no user nobody");
            QVERIFY(chown(qPrintable(dir), nobody->pw_uid, nobody->pw_gid) == 0);
            command = QStringList{"setpriv", QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                                  QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                                  "--clear-groups", "--pdeathsig=KILL"} +
                      command;
        }
        chmod(qPrintable(dir), 0700);
        sway_.start(command.takeFirst(), command);
        QVERIFY2(sway_.waitForStarted(), "sway did not start");
        // Up once both its sockets listen.
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                const QDir d(dir);
                const QStringList wayland = d.entryList({"wayland-?"}, QDir::System);
                const QStringList ipc = d.entryList({"sway-ipc.*.sock"}, QDir::System);
                if (wayland.isEmpty() || ipc.isEmpty()) {
                    return false;
                }
                waylandSocket_ = d.filePath(wayland.first());
                ipcSocket_ = d.filePath(ipc.first());
                return !tree().isEmpty();
            }(),
            "sway did not start", 15000);
    }

    void theCompositorDrawsTheTitleBarAndTheWindowNone() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("QT_WAYLAND_DISABLE_WINDOWDECORATION");
        env.insert("WAYLAND_DISPLAY", waylandSocket_);
        env.insert("XDG_RUNTIME_DIR", gameRuntime_.path());
        env.insert("HOME", gameRuntime_.path());
        RealGame game(env, QStringLiteral("wayland"));
        QString why;
        QVERIFY2(game.launch(&why), qPrintable(why));
        QJsonObject window;
        const auto surfaceSize = [&] {
            window = windowOf(tree(), game.pid());
            const QJsonObject surface = window.value("geometry").toObject();
            return QSize(surface.value("width").toInt(), surface.value("height").toInt());
        };
        QTRY_VERIFY2_WITH_TIMEOUT(surfaceSize().height() > 0, "the game's window did not come",
                                  10000);
        // The first configure may come before the window has settled at its own size.
        QTRY_COMPARE_WITH_TIMEOUT(surfaceSize(), QSize(595, 423), 3000);
        // "csd" where the window had asked to decorate itself.
        QCOMPARE(window.value("border").toString(), QStringLiteral("normal"));
        QVERIFY2(game.running(),
                 qPrintable("the game ended: " + QString::fromLocal8Bit(game.said())));
    }

    void cleanupTestCase() { stop(sway_); }
};

QTEST_GUILESS_MAIN(ServerDecorations)
#include "tst_server_decorations.moc"
