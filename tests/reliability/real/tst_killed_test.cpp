// A test killed midway leaves nothing running: the X servers, the sound server, the window
// manager, the games and the recording that a stalled real-program test started (stalled_test)
// end with it, those on servers that outlive it (as the test command's do) too, and no D-Bus
// daemon was started for its displays. Its processes are told by a mark in their environment,
// which every one of them inherits.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

#include "ChildOfTest.h"
#include "PrivateServers.h"

namespace {

// The live processes whose environment holds the mark (NAME=VALUE), by pid: the name of the
// program each runs.
QMap<qint64, QString> marked(const QByteArray& mark) {
    QMap<qint64, QString> found;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& pid : pids) {
        bool number = false;
        const qint64 id = pid.toLongLong(&number);
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!number || !environ.open(QIODevice::ReadOnly) ||
            !environ.readAll().split('\0').contains(mark)) {
            continue;
        }
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        cmdline.open(QIODevice::ReadOnly);
        const QByteArray program = cmdline.readAll().split('\0').value(0);
        found[id] = QString::fromLocal8Bit(program).section('/', -1);
    }
    return found;
}

QString listed(const QMap<qint64, QString>& processes) {
    QStringList lines;
    for (auto it = processes.begin(); it != processes.end(); ++it) {
        lines << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    }
    return lines.join(QStringLiteral(", "));
}

}  // namespace

class KilledTest : public QObject {
    Q_OBJECT
    // As the test command's, for the stalled test's game and recording.
    PrivateDisplay display_;
    PrivateSoundServer sound_;

  private slots:
    void initTestCase() {
        // Without it no program could start a bus for a display, and none would be seen left.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty(),
                 "dbus-launch (Debian's dbus-x11) is missing");
        std::string why;
        QVERIFY2(display_.start(&why) && sound_.start(&why), why.c_str());
    }

    void nothingOfAKilledTestIsLeft_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("aborted") << int(SIGABRT);
        QTest::newRow("killed") << int(SIGKILL);
        QTest::newRow("interrupted") << int(SIGINT);
    }
    void nothingOfAKilledTestIsLeft() {
        QFETCH(int, signal);
        const QByteArray mark = "KIVO_KILLED_TEST=" + QUuid::createUuid().toByteArray();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // As a developer's shell without a session bus has it, where libdbus would start one.
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display_.name()));
        env.insert(QStringLiteral("PULSE_SERVER"), QString::fromStdString(sound_.address()));
        env.insert(QStringLiteral("TEST_SOUND_SINK"), PrivateSoundServer::sinkName);
        env.insert(QString::fromLatin1(mark.left(mark.indexOf('='))),
                   QString::fromLatin1(mark.mid(mark.indexOf('=') + 1)));
        QProcess stalled;
        stalled.setProcessEnvironment(env);
        stalled.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endWithTest(stalled);
        stalled.start(QStringLiteral(STALLED_TEST), {});
        QVERIFY(stalled.waitForStarted());
        QByteArray said;
        QTRY_VERIFY2_WITH_TIMEOUT((said += stalled.readAllStandardOutput()).contains("ready\n"),
                                  said.constData(), 60000);

        QTest::qWait(500);  // for what the programs start as they come up
        const QMap<qint64, QString> running = marked(mark);
        const QStringList names = running.values();
        QVERIFY2(names.count(QStringLiteral("Xvfb")) == 2 && names.contains("pulseaudio") &&
                     names.count(QStringLiteral("killer-kivotrin")) == 3 &&
                     names.contains("openbox") && names.contains("parec"),
                 qPrintable(listed(running)));
        QVERIFY2(!names.contains("dbus-launch") && !names.contains("dbus-daemon"),
                 qPrintable("a D-Bus daemon was started for a display: " + listed(running)));
        kill(static_cast<pid_t>(stalled.processId()), signal);
        QVERIFY(stalled.waitForFinished(10000));

        QMap<qint64, QString> left = marked(mark);
        for (int waited = 0; !left.isEmpty() && waited < 5000; waited += 100) {
            QTest::qWait(100);
            left = marked(mark);
        }
        for (auto it = left.begin(); it != left.end(); ++it) {
            kill(static_cast<pid_t>(it.key()), SIGKILL);
        }
        QVERIFY2(left.isEmpty(), qPrintable("left running: " + listed(left)));
    }
};

QTEST_GUILESS_MAIN(KilledTest)
#include "tst_killed_test.moc"
