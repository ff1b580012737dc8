// The random source.
#include <QTest>
#include <array>
#include <cstdlib>

#include "RandomSource.h"

// Checks the random source on two points: that draws below a limit are spread evenly, and that
// sources seeded a moment apart give different sequences. Each source is randomized before its
// first draw.
class Random : public QObject {
    Q_OBJECT
  private slots:
    void theRandomSourceDrawsEveryValueEvenly() {
        toolkit::SystemRandom random;
        random.Randomize();
        std::array<int, 10> counts{};
        constexpr int draws = 100000;
        for (int i = 0; i < draws; ++i) {
            const int v = random.Random(10);
            QVERIFY(v >= 0 && v <= 9);
            ++counts[static_cast<std::size_t>(v)];
        }
        // Each value is expected 10000 times and must come within 2000 of that, so counts from
        // 8001 to 11999 pass. Chance alone strays by about a hundred.
        for (int c : counts) {
            QVERIFY2(std::abs(c - draws / 10) < draws / 50, qPrintable(QString::number(c)));
        }
        QCOMPARE(random.Random(1), 0);
    }

    // Seeded from the time of day, two games started at different moments draw different
    // numbers.
    void gamesStartedAtDifferentMomentsDrawDifferentNumbers() {
        toolkit::SystemRandom first;
        first.Randomize();
        // Lets the clock move on between the two seedings.
        QTest::qSleep(25);
        toolkit::SystemRandom second;
        second.Randomize();
        int same = 0;
        for (int i = 0; i < 40; ++i) {
            same += first.Random(10) == second.Random(10);
        }
        QVERIFY2(same < 40, "both games drew the same forty numbers");
    }
};

QTEST_APPLESS_MAIN(Random)
#include "tst_random.moc"
