// The real program meeting the faults a player can meet: the display going away, no sound
// server or one that dies (and comes back), a storm of clicks, and a signal to end it. Each case
// runs the game on this test's own X server, with servers of its own where it must kill them.
#include <signal.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <random>

#include "GameFacts.h"
#include "Play.h"
#include "PrivateDisplayMain.h"
#include "RealGame.h"
#include "RecordedBangs.h"
#include "WindowReader.h"

namespace {

// Waits for the next score tick (once a second) to have drawn the counts, and reads them.
struct Counts {
    int hits = -1;
    int misses = -1;
};
Counts readCounts(WindowReader& reader, Counts from = {0, 0}) {
    QTest::qWait(1100);
    const QImage shot = reader.grab();
    return {reader.hits(shot, from.hits), reader.misses(shot, from.misses)};
}

// Changes of picture that each slot showed while watched for ms, with their times.
struct Change {
    qint64 at;
    int frame;
};
using SlotChanges = std::array<std::vector<Change>, facts::kSlotCount>;
SlotChanges watchSlots(WindowReader& reader, int ms) {
    SlotChanges changes;
    std::array<int, facts::kSlotCount> shown{};
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        const qint64 before = clock.elapsed();
        const QImage shot = reader.grab();
        const qint64 at = (before + clock.elapsed()) / 2;
        for (int k = 1; k <= facts::kSlotCount; ++k) {
            const int frame = reader.frame(shot, k);
            auto& last = shown[static_cast<std::size_t>(k - 1)];
            if (frame != 0 && frame != last) {
                if (last != 0) {
                    changes[static_cast<std::size_t>(k - 1)].push_back({at, frame});
                }
                last = frame;
            }
        }
        QTest::qWait(10);
    }
    return changes;
}

// The streams that programs play on a sound server, one line each.
QByteArray soundStreams(const PrivateSoundServer& server) {
    QProcess pactl;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), QString::fromStdString(server.address()));
    pactl.setProcessEnvironment(env);
    pactl.start(QStringLiteral("pactl"), {"list", "short", "sink-inputs"});
    pactl.waitForFinished(10000);
    return pactl.readAllStandardOutput().trimmed();
}

// Records what a sound server's silent sink plays, as parec writes it, until terminated.
void startRecording(QProcess& recorder, const PrivateSoundServer& server) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), QString::fromStdString(server.address()));
    startRecording(recorder, QString::fromLatin1(PrivateSoundServer::sinkName), env);
}

// Whether store frame n is among the pictures of a sequence other than the water.
template <std::size_t N>
bool among(const std::array<const char*, N>& pictures, int frame) {
    const QString name = QStringLiteral("Image%1").arg(frame);
    return name != QLatin1String(facts::kRisePicture[0]) &&
           std::any_of(pictures.begin(), pictures.end(),
                       [&](const char* p) { return p != nullptr && name == QLatin1String(p); });
}
bool rising(int frame) {
    return among(facts::kRisePicture, frame);
}
bool dying(int frame) {
    return among(facts::kDeathPicture, frame);
}

}  // namespace

class RealFaults : public QObject {
    Q_OBJECT
    QTemporaryDir runtime_;
    PrivateSoundServer sound_;

    QProcessEnvironment withSound() const {
        return gameEnvironment(runtime_.path(), QString::fromStdString(sound_.address()));
    }

  private slots:
    void initTestCase() {
        std::string why;
        QVERIFY2(sound_.start(&why), why.c_str());
    }

    void whenTheDisplayGoesAwayTheGameEndsWithoutACrash_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("paused");
        QTest::newRow("the X server ends") << int(SIGTERM) << false;
        QTest::newRow("the X server is killed") << int(SIGKILL) << false;
        QTest::newRow("the X server is killed during a pause") << int(SIGKILL) << true;
    }
    void whenTheDisplayGoesAwayTheGameEndsWithoutACrash() {
        QFETCH(int, signal);
        QFETCH(bool, paused);
        PrivateDisplay display;  // of this case alone, since it dies
        std::string why;
        QVERIFY2(display.start(&why), why.c_str());
        QProcessEnvironment env = withSound();
        env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display.name()));
        RealGame game(env);
        QString failed;
        QVERIFY2(game.start(&failed), qPrintable(failed));
        if (paused) {
            const QPoint pause = facts::component(QStringLiteral("PauseButton")).box.center();
            QVERIFY(game.xdotoolScript({game.clickLine(pause)}, 10000));
        }
        QTest::qWait(500);
        display.process().signal(signal);
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(game.process().waitForFinished(5000), "the game hangs without its display");
        qInfo("the game ended %lld ms after its X server, saying: %s", clock.elapsed(),
              game.said().trimmed().constData());
        QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);  // no crash, no core
        QVERIFY(game.process().exitCode() != 0);
        QVERIFY2(game.linesSaid() <= 1, game.said().constData());
    }

    void withoutASoundServerTheGamePlaysSilentlyWithOneLine_data() {
        QTest::addColumn<bool>("named");
        QTest::newRow("PULSE_SERVER names no server") << true;
        QTest::newRow("no server at the usual place") << false;
    }
    void withoutASoundServerTheGamePlaysSilentlyWithOneLine() {
        QFETCH(bool, named);
        QTemporaryDir home;
        QProcessEnvironment env = gameEnvironment(home.path(), home.filePath("no-server"));
        if (!named) {
            // Nothing runs in the runtime directory, and the sound library may not start a
            // server of its own.
            env.remove(QStringLiteral("PULSE_SERVER"));
            QFile config(home.filePath(QStringLiteral("client.conf")));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write("autospawn = no\n");
            config.close();
            env.insert(QStringLiteral("PULSE_CLIENTCONFIG"), config.fileName());
            env.insert(QStringLiteral("HOME"), home.path());
        }
        RealGame game(env);
        QString failed;
        QVERIFY2(game.start(&failed), qPrintable(failed));
        WindowReader reader(game.windowId());
        std::mt19937 rng(1);
        QVERIFY(game.xdotoolScript(storm(game, 3000, 3, rng), 60000));
        const Counts counts = readCounts(reader);
        QVERIFY2(counts.hits > 0, "no hit, so no bang was tried");
        QVERIFY(game.running());
        qInfo("%d hits in silence", counts.hits);
        QCOMPARE(game.said(), facts::kNoSoundLine.toUtf8());
    }

    void whenTheSoundServerDiesPlayGoesOnWithOneLine() {
        PrivateSoundServer dying;
        std::string why;
        QVERIFY2(dying.start(&why), why.c_str());
        RealGame game(gameEnvironment(runtime_.path(), QString::fromStdString(dying.address())));
        QString failed;
        QVERIFY2(game.start(&failed), qPrintable(failed));
        WindowReader reader(game.windowId());
        std::mt19937 rng(2);
        QVERIFY(game.xdotoolScript(storm(game, 3000, 3, rng), 60000));
        const Counts before = readCounts(reader);
        QVERIFY2(before.hits > 0, "no hit, so no bang was played");
        QCOMPARE(game.linesSaid(), 0);
        QVERIFY2(!soundStreams(dying).isEmpty(), "the game has no stream on the sound server");

        dying.process().signal(SIGKILL);
        QVERIFY(dying.process().waitFor(5000));
        QVERIFY(game.xdotoolScript(storm(game, 3000, 3, rng), 60000));
        const Counts after = readCounts(reader, before);
        QVERIFY2(after.hits > before.hits, "no hit after the sound server died");
        QVERIFY(game.running());
        qInfo("%d hits before the sound server died, %d after", before.hits,
              after.hits - before.hits);
        QCOMPARE(game.said(), facts::kSoundLostLine.toUtf8());
        // And the window still closes cleanly.
        QVERIFY(game.closeWindow());
        QVERIFY2(game.process().waitForFinished(5000), "the game did not end");
        QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(game.process().exitCode() == 0, game.said().constData());
    }

    // The sound server comes back at its address after dying: the hits after its return are
    // heard from it again, and nothing more is said than the one line of the loss.
    void whenTheSoundServerComesBackTheBangsAreHeardAgain() {
        PrivateSoundServer server;
        std::string why;
        QVERIFY2(server.start(&why), why.c_str());
        RealGame game(gameEnvironment(runtime_.path(), QString::fromStdString(server.address())));
        QString failed;
        QVERIFY2(game.start(&failed), qPrintable(failed));
        WindowReader reader(game.windowId());
        std::mt19937 rng(3);
        QVERIFY(game.xdotoolScript(storm(game, 3000, 3, rng), 60000));
        const Counts heard = readCounts(reader);
        QVERIFY2(heard.hits > 0, "no hit, so no bang was played");

        server.process().signal(SIGKILL);
        QVERIFY(server.process().waitFor(5000));
        QVERIFY(game.xdotoolScript(storm(game, 3000, 3, rng), 60000));
        const Counts silent = readCounts(reader, heard);
        QVERIFY2(silent.hits > heard.hits, "no hit while the sound server was away");
        const QByteArray lost = facts::kSoundLostLine.toUtf8();
        QCOMPARE(game.said(), lost);

        QVERIFY2(server.start(&why), why.c_str());
        QProcess recorder;
        startRecording(recorder, server);
        QVERIFY(recorder.waitForStarted());
        QVERIFY(game.xdotoolScript(storm(game, 3000, 3, rng), 60000));
        const Counts back = readCounts(reader, silent);
        recorder.terminate();
        QVERIFY(recorder.waitForFinished(5000));
        QVERIFY2(back.hits > silent.hits, "no hit after the sound server came back");
        qInfo("%d hits before the sound server died, %d while it was away, %d after its return",
              heard.hits, silent.hits - heard.hits, back.hits - silent.hits);
        // A later hit may cut a bang short, so a stretch near its start is looked for: not the
        // very start, which mixes with what the server had already mixed of the bang it cuts.
        const std::vector<double> bang = bangSamples(bangFile());
        QVERIFY(bang.size() > 4000);
        const std::vector<double> stretch(bang.begin() + 1000, bang.begin() + 4000);
        const std::vector<double> recorded = recordedSamples(recorder.readAllStandardOutput());
        const BangMatch match = bestMatch(recorded, stretch);
        qInfo("the bang is heard with a correlation of %.3f", match.correlation);
        QVERIFY2(match.correlation > 0.9,
                 qPrintable(QStringLiteral("correlation %1 over %2 samples")
                                .arg(match.correlation)
                                .arg(recorded.size())));
        QCOMPARE(game.said(), lost);
    }

    // Hundreds of clicks a second for ten seconds on every slot: every head that comes up is
    // hit, the texts count on, and afterwards the slots still step every 300 ms.
    void aStormOfClicksKeepsTheCountsAndTheTicks() {
        RealGame game(withSound());
        QString failed;
        QVERIFY2(game.start(&failed), qPrintable(failed));
        WindowReader reader(game.windowId());
        const Counts start = readCounts(reader);
        QCOMPARE(start.hits, 0);
        QVERIFY(start.misses >= 0);

        std::mt19937 rng(3);
        const auto clicker = game.startXdotoolScript(storm(game, 4000, 2, rng));
        QElapsedTimer clock;
        clock.start();
        Counts seen = start;
        int readings = 0;
        while (clicker->state() != QProcess::NotRunning && clock.elapsed() < 60000) {
            QTest::qWait(250);
            const QImage shot = reader.grab();
            const Counts now{reader.hits(shot, seen.hits), reader.misses(shot, seen.misses)};
            // Mid-storm the texts may read anything the game has counted, never less than
            // before, and never a text that is no count.
            QVERIFY2(now.hits >= 0 && now.misses >= 0, "a score text shows no count, or less");
            seen = now;
            ++readings;
        }
        const double seconds = clock.elapsed() / 1000.0;
        QCOMPARE(clicker->exitCode(), 0);
        const double rate = 4000 / seconds;
        const Counts end = readCounts(reader, seen);
        qInfo("%.0f clicks a second for %.1f s: %d hits, misses from %d to %d, %d readings", rate,
              seconds, end.hits, start.misses, end.misses, readings);
        QVERIFY2(rate >= 100, "the storm was not one: fewer than 100 clicks a second");
        QVERIFY(game.running());
        QVERIFY(end.hits > 0);
        // A head is hit once as it reaches full height, and again on its fading splat at most
        // every 2.4 s, once the splat's steps reach the first hittable one: never more often.
        const double rehitSeconds = facts::kFirstHittableStep * facts::kStepMs / 1000.0;
        QVERIFY(end.hits <= facts::kSlotCount * (static_cast<int>(seconds / rehitSeconds) + 2));
        // Only heads already sinking when the storm began get away.
        QVERIFY(end.misses - start.misses <= facts::kSlotCount);
        QVERIFY2(game.linesSaid() == 0, game.said().constData());

        // After the storm the slots keep their steps: consecutive pictures of one rise or one
        // splat come whole steps apart.
        const auto changes = watchSlots(reader, 6000);
        int steps = 0;
        for (const auto& slot : changes) {
            for (std::size_t i = 1; i < slot.size(); ++i) {
                const Change& a = slot[i - 1];
                const Change& b = slot[i];
                if (!(rising(a.frame) && rising(b.frame)) && !(dying(a.frame) && dying(b.frame))) {
                    continue;
                }
                const qint64 gap = b.at - a.at;
                constexpr qint64 step = facts::kStepMs;
                const qint64 off = (gap + step / 2) % step - step / 2;
                QVERIFY2(gap >= 220 && std::abs(off) <= 80,
                         qPrintable(QStringLiteral("Image%1 to Image%2 took %3 ms")
                                        .arg(a.frame)
                                        .arg(b.frame)
                                        .arg(gap)));
                ++steps;
            }
        }
        qInfo("%d steps timed after the storm", steps);
        QVERIFY(steps >= 10);
    }

    // The window's close button ends the program at once and cleanly, whatever the sound
    // has been doing.
    void closingTheWindowEndsTheGameCleanly_data() {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<int>("clicks");
        QTest::newRow("at once") << true << 0;
        QTest::newRow("after bangs on the sound server") << true << 3000;
        QTest::newRow("after silent play") << false << 3000;
    }
    void closingTheWindowEndsTheGameCleanly() {
        QFETCH(bool, sound);
        QFETCH(int, clicks);
        RealGame game(sound
                          ? withSound()
                          : gameEnvironment(runtime_.path(), QStringLiteral("unix:/nonexistent")));
        QString failed;
        QVERIFY2(game.start(&failed), qPrintable(failed));
        std::mt19937 rng(4);
        if (clicks > 0) {
            QVERIFY(game.xdotoolScript(storm(game, clicks, 3, rng), 60000));
        }
        const QByteArray before = game.said();
        QVERIFY(game.closeWindow());
        QElapsedTimer clock;
        clock.start();
        QVERIFY2(game.process().waitForFinished(5000), "the game did not end");
        qInfo("ended %lld ms after the close", clock.elapsed());
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(game.process().exitCode() == 0, game.said().constData());
        QCOMPARE(game.said(), before);
    }

    void aSignalEndsTheGameAtOnce_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT (Ctrl+C in its terminal)") << int(SIGINT);
        QTest::newRow("SIGTERM (the session ends)") << int(SIGTERM);
        QTest::newRow("SIGHUP (its terminal closes)") << int(SIGHUP);
    }
    void aSignalEndsTheGameAtOnce() {
        QFETCH(int, signal);
        RealGame game(withSound());
        QString failed;
        QVERIFY2(game.start(&failed), qPrintable(failed));
        QTest::qWait(1000);
        QElapsedTimer clock;
        clock.start();
        ::kill(static_cast<pid_t>(game.pid()), signal);
        QVERIFY2(game.process().waitForFinished(2000), "the game did not end");
        qInfo("ended %lld ms after the signal", clock.elapsed());
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(game.process().exitStatus(), QProcess::CrashExit);
        QCOMPARE(game.process().exitCode(), signal);
    }
};

int main(int argc, char** argv) {
    return runOnPrivateDisplay<RealFaults>(argc, argv);
}
#include "tst_real_faults.moc"
