// The Windows program with a winmm.dll planted beside it, as one that came with a download
// might lie in the same folder, under Wine told to prefer a program's own copy of that library
// to its built-in one (WINEDLLOVERRIDES winmm=n,b): the program takes the system's library
// from the system folder alone, so the planted one never loads (it would leave a mark beside
// itself), and a hit's bang still plays, recorded from the test command's sound server.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "RealGame.h"
#include "RecordedBangs.h"
#include "Watch.h"
#include "WinePrefix.h"

namespace {

// What the planted library leaves beside itself once loaded.
const QString kMark = QStringLiteral("winmm.dll.loaded");

QProcessEnvironment preferringALibraryBesideTheProgram() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("winmm=n,b"));
    return env;
}

}  // namespace

class WindowsDllSearch : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    RealGame game{preferringALibraryBesideTheProgram()};

    bool marked() const { return !QDir(dir_.path()).entryList({kMark}, QDir::Files).isEmpty(); }

  private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER") &&
                     qEnvironmentVariableIsSet("TEST_SOUND_SINK"),
                 "run by the test command, which starts the X and sound servers");
        QVERIFY2(QFile::exists(QStringLiteral(PLANTED_LIBRARY)), PLANTED_LIBRARY
                 " is missing: the test command builds it (cmake --build "
                 "build/windows --target windows-test-helpers)");
        const QString copy = dir_.filePath(QStringLiteral("killer-kivotrin.exe"));
        QVERIFY(QFile::copy(QStringLiteral(WINDOWS_PROGRAM), copy));
        QVERIFY(QFile::copy(QStringLiteral(PLANTED_LIBRARY), dir_.filePath("winmm.dll")));
        QVERIFY2(wine::makePrefix(), "no Wine prefix for the program");
        // The copy started from its folder, in place of the program (sh's $0, unused).
        QString why;
        QVERIFY2(game.start(&why,
                            {QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("cd '%1' && exec '%2' '%3'")
                                 .arg(dir_.path(), QStringLiteral(WINE_RUN), copy)},
                            60000),
                 qPrintable(why));
        QTRY_VERIFY_WITH_TIMEOUT(game.grab(facts::component(QStringLiteral("BaxAll")).box) ==
                                     generatedPicture(facts::kShotPicture[0]),
                                 10000);
    }

    void cleanupTestCase() {
        game.process().kill();
        game.process().waitForFinished(10000);
    }

    void theLibraryBesideTheProgramNeverLoadsAndTheBangPlays() {
        QVERIFY2(!marked(), "the program loaded the winmm.dll beside it when it started");
        QProcess recorder;
        startRecording(recorder, qEnvironmentVariable("TEST_SOUND_SINK"));
        QVERIFY(recorder.waitForStarted());
        // Recording once its first samples come, so that no bang starts before it.
        QVERIFY2(recorder.waitForReadyRead(10000), "the sound server's sink is not recorded");
        const int k = waitForAHeadAtFullHeight(game, 30000);
        QVERIFY2(k != 0, "no head reached full height in 30 s");
        game.clickSlot(k);
        QTRY_VERIFY_WITH_TIMEOUT(
            RealGame::shows(game.grab(), k, generatedPicture(facts::kDeathPicture[3])), 2000);
        QTest::qWait(3500);  // the whole bang
        recorder.terminate();
        QVERIFY(recorder.waitForFinished(5000));
        QVERIFY2(!marked(), "the program loaded the winmm.dll beside it to play the bang");
        QVERIFY(game.running());
        const std::vector<double> recorded = recordedSamples(recorder.readAllStandardOutput());
        const BangMatch m = bestMatch(recorded, bangSamples(bangFile()));
        qInfo("the recorded bang matches the embedded one with a correlation of %.3f",
              m.correlation);
        QVERIFY2(
            m.correlation > 0.9,
            qPrintable(
                QString("correlation %1 over %2 samples").arg(m.correlation).arg(recorded.size())));
    }
};

QTEST_MAIN(WindowsDllSearch)
#include "tst_windows_dll_search.moc"
