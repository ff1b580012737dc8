// The real program and the sound component meeting a missing display or sound server.
#include <QProcess>
#include <QTest>

namespace {

// Starts the game without a display, and the sound probe without a sound server, and checks that
// each reports it in a single line on standard error. run() prepares the child's environment and
// returns a Run, whose initial crash status and code -1 stand if the child never finished, so the
// first check fails.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray out, err;
};

Run run(const QString& program, const QStringList& unset, const QStringList& set) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset) {
        env.remove(name);
    }
    for (const QString& pair : set) {
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {});
    Run r;
    // waitForFinished is also false when the program could not be started, so the defaults are
    // returned then too.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    r.status = p.exitStatus();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

}  // namespace

class ProgramFaults : public QObject {
    Q_OBJECT
  private slots:
    void withoutADisplayTheGameSaysSoInOneLineAndExits_data() {
        QTest::addColumn<QStringList>("set");
        QTest::newRow("no display named") << QStringList{};
        QTest::newRow("X display not running") << QStringList{"DISPLAY=:7319"};
        QTest::newRow("Wayland display not running") << QStringList{"WAYLAND_DISPLAY=wayland-7319"};
    }
    void withoutADisplayTheGameSaysSoInOneLineAndExits() {
        QFETCH(QStringList, set);
        // All three are removed before the row's pairs go in, so an inherited display cannot hide
        // the fault.
        const Run r = run(GAME_PROGRAM, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, set);
        QCOMPARE(r.status, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.startsWith("Cannot open a display"), r.err.constData());
    }

    void withoutASoundServerPlayingGoesOnSilentlyWithOneLine() {
        const Run r = run(WAVE_PROBE, {}, {"PULSE_SERVER=unix:/nonexistent/pulse"});
        QCOMPARE(r.status, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 0);
        // Equality, not a prefix: any further output from the probe's repeated plays would fail.
        QCOMPARE(r.err, QByteArray("No sound output is available; the game plays silently.\n"));
    }
};

QTEST_GUILESS_MAIN(ProgramFaults)
#include "tst_program_faults.moc"
