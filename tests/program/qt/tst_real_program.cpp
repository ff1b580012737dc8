// The real program in a real X server, seen through screenshots and clicked with xdotool;
// its bang recorded from the test's sound server.
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "EmbeddedFont.h"
#include "Fonts.h"
#include "RealGame.h"
#include "RecordedBangs.h"

namespace {

const QRect kTopRows(0, 0, 595, 149);  // the twelve slots
const QRect kHitText(30, 200, 355, 26);
const QRect kPauseButton(2, 392, 153, 25);

QImage frame(const QString& name) {
    return QImage(":/assets/" + name + ".bmp");
}

// The hit text as the window's label draws it.
QImage hitText(int hits) {
    QImage image(kHitText.size(), QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    QPainter p(&image);
    p.setFont(toolkit::qt::qtFont(sansFont(20)));
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), QSize(355, 27)),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               QStringLiteral("Вы разможили бошку - %1 Дрымбасо").arg(hits));
    return image;
}

// The bang as the program embeds it.
QByteArray bangFile() {
    QFile file(QStringLiteral(":/assets/boom.wav"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Waits until a screenshot shows some slot at full height; returns the slot, or 0.
int waitForAHeadAtFullHeight(const RealGame& game, int timeoutMs) {
    const QImage full = frame(QStringLiteral("Image8"));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QImage shot = game.grab();
        for (int k = 1; k <= 12; ++k) {
            if (RealGame::shows(shot, k, full)) {
                return k;
            }
        }
        QTest::qWait(30);
    }
    return 0;
}

bool slotsMoveWithin(const RealGame& game, int ms) {
    const QImage before = game.grab().copy(kTopRows);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QTest::qWait(100);
        if (game.grab().copy(kTopRows) != before) {
            return true;
        }
    }
    return false;
}

}  // namespace

class RealProgram : public QObject {
    Q_OBJECT
    RealGame game;

  private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER") &&
                     qEnvironmentVariableIsSet("TEST_SOUND_SINK"),
                 "run by the test command, which starts the X and sound servers");
        QString why;
        QVERIFY2(game.start(&why), qPrintable(why));
    }

    void theWindowAppearsWithItsCaptionAndSize() {
        QCOMPARE(xdotool({"getwindowname", game.windowId()}),
                 QStringLiteral("Убейте Кивотрин Дрымбасо!!!"));
        QVERIFY(xdotool({"getwindowgeometry", game.windowId()}).contains("595x423"));
        const QImage shot = game.grab();
        QCOMPARE(shot.size(), QSize(595, 423));
        QCOMPARE(shot.pixelColor(20, 300), QColor(0, 0, 255));
        for (int k = 1; k <= 12; ++k) {
            QVERIFY(RealGame::shows(shot, k, frame(QStringLiteral("Image1"))) ||
                    RealGame::shows(shot, k, frame(QStringLiteral("Image2"))));
        }
    }

    // Right after start, once the window has the keyboard focus (as a window manager gives it
    // to a new window), the space bar pauses and resumes: the button has the focus from the
    // start, without a click.
    void theSpaceBarPausesAsSoonAsTheWindowHasTheFocus() {
        xdotool({"windowfocus", "--sync", game.windowId()});
        QTest::qWait(300);  // the button drawn as in an active window
        const QImage running = game.grab().copy(kPauseButton);
        xdotool({"key", "space"});
        QTRY_VERIFY_WITH_TIMEOUT(game.grab().copy(kPauseButton) != running, 1000);
        QTest::qWait(300);
        QVERIFY2(game.grab().copy(kPauseButton) != running, "the caption did not stay changed");
        QVERIFY(!slotsMoveWithin(game, 2500));
        xdotool({"key", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(game.grab().copy(kPauseButton), running, 1000);
    }

    // Two hits, each heard with the whole bang: playing the sound again starts it afresh.
    void realClicksOnHeadsAtFullHeightScoreHitsEachWithItsBang() {
        QProcess recorder;
        recorder.start(QStringLiteral("parec"),
                       {"--device=" + qEnvironmentVariable("TEST_SOUND_SINK") + ".monitor",
                        "--format=s16le", "--rate=11025", "--channels=1", "--latency-msec=20"});
        QVERIFY(recorder.waitForStarted());

        for (int hit = 1; hit <= 2; ++hit) {
            const int k = waitForAHeadAtFullHeight(game, 30000);
            QVERIFY2(k != 0, "no head reached full height in 30 s");
            game.clickSlot(k);

            // The splat follows within a step of 300 ms.
            QTRY_VERIFY_WITH_TIMEOUT(
                RealGame::shows(game.grab(), k, frame(QStringLiteral("Image10"))) ||
                    RealGame::shows(game.grab(), k, frame(QStringLiteral("Image11"))),
                1500);
            QTRY_COMPARE_WITH_TIMEOUT(game.grab().copy(kHitText), hitText(hit), 2500);
            QTest::qWait(3500);  // the whole bang
        }
        recorder.terminate();
        QVERIFY(recorder.waitForFinished(5000));
        const QByteArray raw = recorder.readAllStandardOutput();
        const std::vector<double> recorded = recordedSamples(raw);
        // The best match is one bang; silenced there, the recording must hold the other.
        for (const BangMatch& m : twoBangs(recorded, bangSamples(bangFile()))) {
            qInfo("a recorded bang matches the embedded one with a correlation of %.3f",
                  m.correlation);
            QVERIFY2(m.correlation > 0.9, qPrintable(QString("correlation %1 over %2 samples")
                                                         .arg(m.correlation)
                                                         .arg(recorded.size())));
        }
    }

    void thePauseButtonFreezesTheSlots() {
        QVERIFY2(slotsMoveWithin(game, 10000), "no slot moved before the pause");
        const QImage button = game.grab().copy(kPauseButton);
        game.clickPause();
        QTRY_VERIFY_WITH_TIMEOUT(game.grab().copy(kPauseButton) != button, 1000);
        const QImage paused = game.grab().copy(kPauseButton);
        QVERIFY(!slotsMoveWithin(game, 2500));
        game.clickPause();
        QTRY_VERIFY_WITH_TIMEOUT(game.grab().copy(kPauseButton) != paused, 1000);
        QVERIFY(slotsMoveWithin(game, 10000));
    }
};

QTEST_MAIN(RealProgram)
#include "tst_real_program.moc"
