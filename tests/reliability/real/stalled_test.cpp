// A real-program test that stalls, for tst_killed_test to kill. On an X server of its own it
// starts what such tests start: a sound server and the game on them; the game on the test
// command's servers (DISPLAY, PULSE_SERVER and TEST_SOUND_SINK as it starts this), which
// outlive it, with its bang recorded there; and a desktop of its own with a window manager and
// the game on it. Then it prints "ready" and waits to be killed.
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "DesktopSession.h"
#include "Play.h"
#include "PrivateDisplayMain.h"
#include "RealGame.h"
#include "RecordedBangs.h"

namespace {

// The test command's servers, from the environment this started with, and no session bus, as
// the test command gives them (scripts/test-servers.sh).
QProcessEnvironment commandServers;

}  // namespace

class StalledTest : public QObject {
    Q_OBJECT

  private slots:
    void startsWhatTheTestsStartAndWaits() {
        QVERIFY2(commandServers.contains(QStringLiteral("DISPLAY")) &&
                     commandServers.contains(QStringLiteral("TEST_SOUND_SINK")),
                 "the test command's servers are not named");
        QTemporaryDir runtime;
        PrivateSoundServer sound;
        std::string failed;
        QVERIFY2(sound.start(&failed), failed.c_str());
        RealGame game(gameEnvironment(runtime.path(), QString::fromStdString(sound.address())));
        QString why;
        QVERIFY2(game.start(&why), qPrintable(why));

        RealGame outer(commandServers);
        QVERIFY2(outer.start(&why), qPrintable(why));
        QProcess recorder;
        startRecording(recorder, commandServers.value(QStringLiteral("TEST_SOUND_SINK")),
                       commandServers);
        QVERIFY(recorder.waitForStarted());

        // As a desktop test has it, with no application on a display and no bus named.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        DesktopSession desktop;
        QVERIFY2(desktop.start(DesktopSession::Kind::Openbox, {1024, 768}, &why), qPrintable(why));
        RealGame framed(desktop.environment());
        QVERIFY2(framed.start(&why), qPrintable(why));

        std::printf("ready\n");
        std::fflush(stdout);
        QTest::qWait(120000);
        QFAIL("not killed within two minutes");
    }
};

int main(int argc, char** argv) {
    commandServers = QProcessEnvironment::systemEnvironment();
    commandServers.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(kNoDBus));
    return runOnPrivateDisplay<StalledTest>(argc, argv);
}

#include "stalled_test.moc"
