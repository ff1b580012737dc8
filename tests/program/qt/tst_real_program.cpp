// The real program in a real X server, seen through screenshots and clicked with xdotool;
// its bang recorded from the test's sound server.
#include <QPainter>
#include <QProcess>
#include <QTest>

#include "EmbeddedFont.h"
#include "Fonts.h"
#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "RealGame.h"
#include "RecordedBangs.h"
#include "Watch.h"

namespace {

const QRect kHitText = facts::kHitsTextRows;
const QRect kPauseButton = facts::component(QStringLiteral("PauseButton")).box;

// The hit text as the window's label draws it.
QImage hitText(int hits) {
    QImage image(kHitText.size(), QImage::Format_RGB32);
    image.fill(QColor::fromRgb(facts::kWindowColour));
    QPainter p(&image);
    p.setFont(toolkit::qt::qtFont(sansFont(facts::kLabelFontPixels)));
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), facts::component(QStringLiteral("Label1")).box.size()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, facts::kHitsText.arg(hits));
    return image;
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
        const QSize size = facts::kClientArea.size();
        QCOMPARE(game.xdotool({"getwindowname", game.windowId()}), facts::kWindowCaption);
        QVERIFY(game.xdotool({"getwindowgeometry", game.windowId()})
                    .contains(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        const QImage shot = game.grab();
        QCOMPARE(shot.size(), size);
        QCOMPARE(shot.pixel(20, 300), facts::kWindowColour);
        // Water, or the first step of a rise.
        for (int k = 1; k <= facts::kSlotCount; ++k) {
            QVERIFY(RealGame::shows(shot, k, generatedPicture(facts::kRisePicture[0])) ||
                    RealGame::shows(shot, k, generatedPicture(facts::kRisePicture[2])));
        }
    }

    // Right after start, once the window has the keyboard focus (as a window manager gives it
    // to a new window), the space bar pauses and resumes: the button has the focus from the
    // start, without a click.
    void theSpaceBarPausesAsSoonAsTheWindowHasTheFocus() {
        game.xdotool({"windowfocus", "--sync", game.windowId()});
        QTest::qWait(300);  // the button drawn as in an active window
        const QImage running = game.grab(kPauseButton);
        game.xdotool({"key", "space"});
        QTRY_VERIFY_WITH_TIMEOUT(game.grab(kPauseButton) != running, 1000);
        QTest::qWait(300);
        QVERIFY2(game.grab(kPauseButton) != running, "the caption did not stay changed");
        QVERIFY(!slotsMoveWithin(game, 2500));
        game.xdotool({"key", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(game.grab(kPauseButton), running, 1000);
    }

    // Two hits, each heard with the whole bang: playing the sound again starts it afresh.
    void realClicksOnHeadsAtFullHeightScoreHitsEachWithItsBang() {
        QProcess recorder;
        startRecording(recorder, qEnvironmentVariable("TEST_SOUND_SINK"));
        QVERIFY(recorder.waitForStarted());

        for (int hit = 1; hit <= 2; ++hit) {
            const int k = waitForAHeadAtFullHeight(game, 30000);
            QVERIFY2(k != 0, "no head reached full height in 30 s");
            game.clickSlot(k);

            // The splat follows within a step of 300 ms.
            QTRY_VERIFY_WITH_TIMEOUT(
                RealGame::shows(game.grab(), k, generatedPicture(facts::kDeathPicture[1])) ||
                    RealGame::shows(game.grab(), k, generatedPicture(facts::kDeathPicture[2])),
                1500);
            QTRY_COMPARE_WITH_TIMEOUT(game.grab(kHitText), hitText(hit), 2500);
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

    // A press on a head at full height, dragged into the strip of its box that the slot above
    // covers and released there, hits the pressed slot: the release lies in its own box.
    void aPressDraggedUnderTheSlotAboveAndReleasedThereHitsThePressedSlot() {
        const int k = 2;
        const QRect pressed = RealGame::slotBox(k);
        const QRect above = RealGame::slotBox(1);
        const QRect strip = pressed.intersected(above);
        QVERIFY2(!strip.isEmpty(), "the slot above covers no part of the pressed one");
        const QPoint release(strip.right(), pressed.center().y());
        const QPoint press(pressed.center());
        QVERIFY(!above.contains(press));
        const int k2 = waitForAHeadAtFullHeight(game, 90000, k);
        QVERIFY2(k2 == k, "no head of the pressed slot reached full height in 90 s");
        game.drag(press, release);
        QTRY_VERIFY_WITH_TIMEOUT(
            RealGame::shows(game.grab(), k, generatedPicture(facts::kDeathPicture[1])) ||
                RealGame::shows(game.grab(), k, generatedPicture(facts::kDeathPicture[2])),
            1500);
        QTRY_COMPARE_WITH_TIMEOUT(game.grab(kHitText), hitText(3), 2500);
    }

    void thePauseButtonFreezesTheSlots() {
        QVERIFY2(slotsMoveWithin(game, 10000), "no slot moved before the pause");
        const QImage button = game.grab(kPauseButton);
        game.clickPause();
        QTRY_VERIFY_WITH_TIMEOUT(game.grab(kPauseButton) != button, 1000);
        const QImage paused = game.grab(kPauseButton);
        QVERIFY(!slotsMoveWithin(game, 2500));
        game.clickPause();
        QTRY_VERIFY_WITH_TIMEOUT(game.grab(kPauseButton) != paused, 1000);
        QVERIFY(slotsMoveWithin(game, 10000));
    }
};

QTEST_MAIN(RealProgram)
#include "tst_real_program.moc"
