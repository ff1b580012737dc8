/*
 * Takes screenshots of the game at intervals until something shows or the time runs out. Both
 * functions only look, so any click on what they find is the caller's.
 */
#include "Watch.h"

#include <QElapsedTimer>
#include <QTest>
#include <array>

#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "RealGame.h"

int waitForAHeadAtFullHeight(const RealGame& game, int timeoutMs, int only) {
    const QImage full = generatedPicture(facts::kRisePicture[facts::kFirstHittableStep]);
    const QImage below = generatedPicture(facts::kRisePicture[facts::kFirstHittableStep - 1]);
    std::array<bool, facts::kSlotCount + 1> rising{};
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QImage shot = game.grab();
        for (int k = 1; k <= facts::kSlotCount; ++k) {
            if (only != 0 && k != only) {
                continue;
            }
            if (rising[k] && RealGame::shows(shot, k, full)) {
                return k;
            }
            // Set after the check above, so there it still holds what the previous screenshot
            // showed. A head already at full height when the watch begins is passed over, as its
            // lower picture was never seen.
            rising[k] = RealGame::shows(shot, k, below);
        }
        QTest::qWait(20);
    }
    return 0;
}

bool slotsMoveWithin(const RealGame& game, int ms) {
    const QImage before = game.grab(facts::kSlotRows);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QTest::qWait(100);
        if (game.grab(facts::kSlotRows) != before) {
            return true;
        }
    }
    return false;
}
