// The real program and the sound component meeting a missing display or sound server.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "GameFacts.h"
#include "PrivateServers.h"

namespace {

// Runs the game or the sound probe as a child process in a prepared environment and checks its
// exit status, standard output and standard error when a display, a platform plugin or sound is
// missing. Each test hands run() the variables to remove and the NAME=value pairs to set, and
// judges the Run that comes back. The _data functions supply the pairs or file contents and the
// expected text, row by row. A Run starts as a crash with code -1, so a child that never finished
// fails the first status check.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray out, err;
};

// Removal comes first, so a name in both lists ends with the value from set; all other variables
// are inherited from the test.
Run run(const QString& program, const QStringList& unset, const QStringList& set) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset) {
        env.remove(name);
    }
    for (const QString& pair : set) {
        // Everything after the first equals sign is the value, so
        // "QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb" sets QT_QPA_PLATFORM to
        // "linuxfb:fb=/nonexistent/fb".
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {});
    Run r;
    // False after 20 s, and also when the program could not be started; either way the untouched
    // Run is returned.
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

// An X server of the test's own that refuses every client without its cookie, as a desktop
// does a program started without the desktop's authorisation. Its name is empty if it did
// not start.
class RefusingDisplay {
  public:
    // Leaves name_ empty on each failure, which the caller checks. The cookie file must be
    // complete before the server starts with it, hence the wait for xauth.
    RefusingDisplay() {
        const QString cookies = dir_.filePath(QStringLiteral("cookies"));
        QProcess xauth;
        xauth.start(QStringLiteral("xauth"), {"-f", cookies, "add", ":0", "MIT-MAGIC-COOKIE-1",
                                              "0123456789abcdef0123456789abcdef"});
        if (!xauth.waitForFinished(10000) || xauth.exitCode() != 0) {
            return;
        }
        std::string why;
        if (xvfb_.start(&why, {.cookies = cookies.toStdString()})) {
            name_ = QString::fromStdString(xvfb_.name());
        } else {
            qWarning("%s", why.c_str());
        }
    }
    const QString& name() const { return name_; }

  private:
    // Members are destroyed in reverse order, so the folder with the cookie file outlives xvfb_.
    QTemporaryDir dir_;
    PrivateDisplay xvfb_;
    QString name_;
};

}  // namespace

class ProgramFaults : public QObject {
    Q_OBJECT
  private slots:
    void withoutADisplayTheGameSaysSoInOneLineAndExits_data() {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<bool>("refusing");  // DISPLAY names an X server that refuses the game
        QTest::addColumn<QByteArray>("said");
        // An empty text is contained in any output, so a row with an empty said adds nothing to
        // the check of the line's start.
        QTest::newRow("no display named") << QStringList{} << false << QByteArray();
        QTest::newRow("X display not running")
            << QStringList{"DISPLAY=:7319"} << false << QByteArray();
        QTest::newRow("Wayland display not running")
            << QStringList{"WAYLAND_DISPLAY=wayland-7319"} << false << QByteArray();
        QTest::newRow("DISPLAY not a display's name")
            << QStringList{"DISPLAY=nonsense"} << false << QByteArray();
        // The server's name is known only once it runs, so the row carries a flag and the test
        // adds DISPLAY.
        QTest::newRow("X display refusing the connection")
            << QStringList{} << true << QByteArray("The X server said: Authorization required");
    }
    void withoutADisplayTheGameSaysSoInOneLineAndExits() {
        QFETCH(QStringList, set);
        QFETCH(bool, refusing);
        QFETCH(QByteArray, said);
        std::optional<RefusingDisplay> display;
        if (refusing) {
            display.emplace();
            QVERIFY2(!display->name().isEmpty(), "the refusing X server did not start");
            // Pointing XAUTHORITY at a file that does not exist leaves the game without the
            // cookie.
            set << "DISPLAY=" + display->name() << "XAUTHORITY=/nonexistent";
        }
        // An inherited QT_QPA_PLATFORM such as offscreen would let the game start without a
        // display.
        const Run r = run(GAME_PROGRAM, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, set);
        QCOMPARE(r.status, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.startsWith(facts::kNoDisplayLineStart.toUtf8()), r.err.constData());
        QVERIFY2(r.err.contains(said), r.err.constData());
    }

    // On a working display, a display platform that does not start is said as what it is, in
    // one line with Qt's own reasons, and the game exits with status 1.
    void aDisplayPlatformThatDoesNotStartIsSaidAsSuch_data() {
        QTest::addColumn<QStringList>("set");
        QTest::addColumn<QStringList>("said");
        const QString dud = QStringLiteral("QT_PLUGIN_PATH=" DUD_PLATFORM_PLUGINS);
        // The plugin list differs between installations, so the row gives the text before it and
        // one entry after a comma, not the whole line.
        QTest::newRow("no plugin for it")
            << QStringList{"QT_QPA_PLATFORM=xcbb"}
            << QStringList{
                   "Cannot start the display platform (QT_QPA_PLATFORM=\"xcbb\"): Qt has "
                   "no plugin for \"xcbb\" (Qt's platform plugins: ",
                   ", xcb"};
        QTest::newRow("no plugin for any of them")
            << QStringList{"QT_QPA_PLATFORM=xcbb;waylandd"}
            << QStringList{"Qt has no plugin for \"xcbb\"; Qt has no plugin for \"waylandd\""};
        QTest::newRow("its plugin found but not starting")
            << QStringList{"QT_QPA_PLATFORM=kivo-dud", dud}
            << QStringList{
                   "Cannot start the display platform (QT_QPA_PLATFORM=\"kivo-dud\"): "
                   "the plugin for \"kivo-dud\" was found but did not start."};
        // The line break in the reason must come out as a space, or the count of one line feed in
        // the test would fail.
        QTest::newRow("its plugin stopping with its reason")
            << QStringList{"QT_QPA_PLATFORM=kivo-dud", dud,
                           "KIVO_DUD_PLATFORM_FAILS=No device\nfor the test"}
            << QStringList{": its plugin stopped. Qt said: No device for the test."};
        QTest::newRow("started without a screen")
            << QStringList{"QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb"}
            << QStringList{": it started without a screen. Qt said: ", "/nonexistent/fb"};
    }
    void aDisplayPlatformThatDoesNotStartIsSaidAsSuch() {
        QFETCH(QStringList, set);
        QFETCH(QStringList, said);
        PrivateDisplay display;
        std::string why;
        QVERIFY2(display.start(&why), why.c_str());
        set << QStringLiteral("DISPLAY=") + QString::fromStdString(display.name());
        // DISPLAY is not in the removal list because set replaces it; QT_PLUGIN_PATH is, so only
        // rows naming the dud folder have one.
        const Run r =
            run(GAME_PROGRAM, {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_PLUGIN_PATH"}, set);
        QCOMPARE(r.status, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.out.isEmpty());
        const QString err = QString::fromLocal8Bit(r.err);
        QCOMPARE(err.count('\n'), 1);
        for (const QString& part : said) {
            QVERIFY2(err.contains(part), qPrintable(err));
        }
    }

    // The probe plays three times, yet its whole error output must equal the one line, so a
    // message repeated for each play would fail.
    void withoutASoundServerPlayingGoesOnSilentlyWithOneLine() {
        const Run r = run(WAVE_PROBE, {}, {"PULSE_SERVER=unix:/nonexistent/pulse"});
        QCOMPARE(r.status, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, facts::kNoSoundLine.toUtf8());
    }

    // A copy of the probe where no sound module lies beside it or in the library directory
    // next to its own, or where the file there is no module: silent, said in one line, as
    // when there is no sound output (the module is looked for before the sound server).
    void withoutItsSoundModulePlayingGoesOnSilentlyWithOneLine_data() {
        QTest::addColumn<QByteArray>("besideIt");  // the file beside the probe, if any
        QTest::addColumn<QString>("said");
        // %1 stands for the path in the library directory and %2 for the one beside the probe; the
        // test fills them in, as its temporary folder does not exist yet.
        QTest::newRow("no module") << QByteArray() << "The sound module is missing (%1); ";
        QTest::newRow("not a module")
            << QByteArray("not a shared object") << "The sound module cannot be loaded (%2: ";
    }
    void withoutItsSoundModulePlayingGoesOnSilentlyWithOneLine() {
        QFETCH(QByteArray, besideIt);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString probe = bin + QStringLiteral("/wave_probe");
        QVERIFY(QFile::copy(WAVE_PROBE, probe));
        const QString module = bin + QStringLiteral("/" SOUND_MODULE);
        // A null array means no file at all, which isNull tells apart from an empty file; the
        // block closes the file before the probe runs.
        if (!besideIt.isNull()) {
            QFile file(module);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(besideIt);
        }
        const Run r = run(probe, {}, {});
        QCOMPARE(r.status, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 0);
        const QString installed =
            QDir::cleanPath(bin + QStringLiteral("/" SOUND_MODULE_DIR "/" SOUND_MODULE));
        const QString err = QString::fromLocal8Bit(r.err);
        said.replace(QLatin1String("%1"), installed).replace(QLatin1String("%2"), module);
        // Only the start and end are fixed, since the loader's own reason may stand between them.
        QVERIFY2(err.startsWith(said), qPrintable(err));
        QVERIFY2(err.endsWith(QLatin1String("the game plays silently.\n")), qPrintable(err));
        QCOMPARE(err.count('\n'), 1);
    }
};

// The test needs no display itself: this macro creates a QCoreApplication, not a GUI one.
QTEST_GUILESS_MAIN(ProgramFaults)
#include "tst_program_faults.moc"
