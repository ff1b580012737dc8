// A day of play in seconds: a random player for 24 hours of game time on the real window,
// every rule checked at every moment, and the window's objects and the heap flat after the
// first hour.
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>

#include "Lockstep.h"
#include "MemoryUse.h"
#include "RandomPlayer.h"

namespace {

using std::chrono::hours;
using std::chrono::milliseconds;

// Room for the allocator's own bookkeeping to settle; a leak of a few bytes per event would
// pass it hundreds of times over in a day.
constexpr std::size_t kHeapSlack = 512 * 1024;

}  // namespace

class Soak : public QObject {
    Q_OBJECT
  private slots:
    void aDayOfRandomPlayKeepsEveryRuleAndMemoryFlat() {
        constexpr quint64 kSeed = 86400;
        Lockstep run(DrawTape(kSeed), QStringLiteral("tape seed %1, player seed %1").arg(kSeed));
        RandomPlayer player(kSeed);
        QElapsedTimer elapsed;
        elapsed.start();

        const auto playUntil = [&](milliseconds end) {
            while (!run.failed() && run.game().clock().now() < end) {
                run.apply(player.next(run.model().observation().paused));
            }
        };
        playUntil(hours(1));
        QVERIFY_CHECKED_RUN(run);
        // The components and the Qt objects behind them.
        const auto objects = [&] {
            return objectCount(run.game().window()) +
                   static_cast<long long>(run.game().form().Components().size());
        };
        const long long objectsWarm = objects();
        const std::size_t heapWarm = heapInUse();

        // Sampled every hour, so that growth which is given back later shows too.
        std::size_t heapMost = heapWarm;
        for (int h = 2; h <= 24 && !run.failed(); ++h) {
            playUntil(hours(h));
            heapMost = std::max(heapMost, heapInUse());
        }
        QVERIFY_CHECKED_RUN(run);
        const long long objectsEnd = objects();

        const Observation& end = run.model().observation();
        qInfo(
            "%.1f hours of game time in %.1f s: %lld events, %lld moments checked, %d hits, "
            "%d misses, %d bangs",
            run.game().clock().now().count() / 3.6e6, elapsed.elapsed() / 1000.0, run.events(),
            run.moments(), end.hits, end.misses, end.bangs);
        qInfo(
            "window objects %lld after the first hour, %lld at the end; heap in use %zu bytes "
            "after the first hour, at most %zu after that",
            objectsWarm, objectsEnd, heapWarm, heapMost);
        QVERIFY(end.hits > 1000 && end.misses > 1000);
        QCOMPARE(objectsEnd, objectsWarm);
        QVERIFY2(heapMost <= heapWarm + kHeapSlack,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes").arg(heapMost - heapWarm)));
    }
};

QTEST_MAIN(Soak)
#include "tst_soak.moc"
