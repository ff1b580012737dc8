// Ten minutes of the real program under a random player: it plays on, its score texts keep
// counting, and its resident memory stays where it was after the first two minutes.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <random>

#include "Play.h"
#include "PrivateDisplayMain.h"
#include "RealGame.h"
#include "WindowReader.h"

namespace {

constexpr int kPlaySeconds = 600;
constexpr int kWarmUpSeconds = 120;
// Room for the allocator and Qt's caches to settle; a leak of a hundred bytes a click would
// pass it within the run.
constexpr long kSlackKiB = 2048;

// How the game ended, for the failure message: its exit status and what it said.
QString stopped(RealGame& game) {
    QProcess& p = game.process();
    p.waitForFinished(1000);
    return QStringLiteral("the game stopped (%1 %2); it said: %3")
        .arg(p.exitStatus() == QProcess::CrashExit ? QStringLiteral("killed by signal")
                                                   : QStringLiteral("exit code"))
        .arg(p.exitCode())
        .arg(QString::fromLocal8Bit(game.said()));
}

}  // namespace

class LongPlay : public QObject {
    Q_OBJECT
    QTemporaryDir runtime_;
    PrivateSoundServer sound_;

  private slots:
    void tenMinutesOfPlayKeepResidentMemorySteady() {
        std::string why;
        QVERIFY2(sound_.start(&why), why.c_str());
        RealGame game(gameEnvironment(runtime_.path(), QString::fromStdString(sound_.address())));
        QString failed;
        QVERIFY2(game.start(&failed), qPrintable(failed));
        WindowReader reader(game.windowId());
        std::mt19937 rng(600);
        const auto player = game.startXdotoolScript(randomClicks(game, kPlaySeconds, rng));

        QElapsedTimer clock;
        clock.start();
        long warm = 0;
        long most = 0;
        int hits = 0;
        int misses = 0;
        QStringList samples;
        while (player->state() != QProcess::NotRunning &&
               clock.elapsed() < (kPlaySeconds + 60) * 1000) {
            QTest::qWait(10000);
            QVERIFY2(game.running(), qPrintable(stopped(game)));
            const long rss = game.residentKiB();
            samples << QString::number(rss);
            if (clock.elapsed() >= kWarmUpSeconds * 1000) {
                if (warm == 0) {
                    warm = rss;
                }
                most = std::max(most, rss);
            }
            const QImage shot = reader.grab();
            hits = reader.hits(shot, hits);
            misses = reader.misses(shot, misses);
            QVERIFY2(hits >= 0 && misses >= 0, "a score text shows no count, or less than before");
        }
        QCOMPARE(player->exitCode(), 0);
        QVERIFY2(game.running(), qPrintable(stopped(game)));
        qInfo("%.0f s of play, %d hits, %d misses; resident KiB every 10 s: %s",
              clock.elapsed() / 1000.0, hits, misses, qPrintable(samples.join(' ')));
        qInfo("resident %ld KiB after the warm-up, at most %ld KiB after that", warm, most);
        QVERIFY(hits > 0 && misses > 0);
        QVERIFY2(most <= warm + kSlackKiB,
                 qPrintable(QStringLiteral("resident memory grew by %1 KiB").arg(most - warm)));
        QVERIFY2(game.linesSaid() == 0, game.said().constData());
    }
};

int main(int argc, char** argv) {
    return runOnPrivateDisplay<LongPlay>(argc, argv);
}
#include "tst_long_play.moc"
