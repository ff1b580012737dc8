// The window as built by its design: start state, layout, and where clicks land.
#include <QTest>

#include "GameFixture.h"

namespace {

// Starts every slot at its first wait tick; by 3500 ms all twelve heads are at full height.
void raiseAll(GameFixture& g) {
    for (const SlotRow& row : kSlotTable) {
        g.random().plan(toolkit::Millis{row.waitPeriodMs}, row.triggerNumber);
    }
    g.advance(3500);
    for (int k = 1; k <= kSlotCount; ++k) {
        QCOMPARE(g.state().SlotFrame[k], 8);
    }
}

// The slot a click hit, or 0 if it hit none.
int slotHit(const GameFixture& g) {
    for (int k = 1; k <= kSlotCount; ++k) {
        if (g.state().SlotFrame[k] == 0) {
            return k;
        }
    }
    return 0;
}

}  // namespace

class Window : public QObject {
    Q_OBJECT
  private slots:
    void theGameStartsWithEmptyWaterAndZeroCounts() {
        GameFixture g;
        auto& f = g.form();
        for (int k = 1; k <= kSlotCount; ++k) {
            QCOMPARE(g.frameShown(k), 1);
            QCOMPARE(g.state().SlotFrame[k], 0);
        }
        QVERIFY(f.Zorp1->Visible());
        QVERIFY(!f.Zorp2->Visible());
        QCOMPARE(g.state().HitCount, 0);
        QCOMPARE(g.state().MissCount, 0);
        QVERIFY(!g.state().ShotLock && !g.state().Paused);
        QCOMPARE(g.random().seedings(), 1);
        QCOMPARE(f.PauseButton->Caption(), QStringLiteral("Пауза"));
        QCOMPARE(g.shotFrameShown(), 1);
        QVERIFY(!f.BaxAll->Picture().sameAs(f.Bax[1]->Picture()));  // its own copy
        QCOMPARE(f.TimerBax->Interval(), 0);
        QCOMPARE(f.Timer_chet->Interval(), 1000);
        for (const SlotRow& row : kSlotTable) {
            QCOMPARE(f.Timer[row.waitTimer]->Interval(), row.waitPeriodMs);
            QCOMPARE(f.Timer[row.riseTimer]->Interval(), 0);
            QCOMPARE(f.Timer[row.deathTimer]->Interval(), 0);
        }
    }

    void theWindowHasItsCaptionSizeAndColours() {
        GameFixture g;
        auto& f = g.form();
        QCOMPARE(f.windowTitle(), QStringLiteral("Убейте Кивотрин Дрымбасо!!!"));
        QCOMPARE(f.size(), QSize(595, 423));
        QCOMPARE(f.clientArea()->size(), QSize(595, 423));
        QCOMPARE(f.clientArea()->minimumSize(), f.clientArea()->maximumSize());
        QVERIFY(!f.windowIcon().isNull());
        const QImage shot = f.grab().toImage();
        QCOMPARE(shot.pixelColor(20, 300), QColor(0, 0, 255));
        QCOMPARE(shot.pixelColor(594, 160), QColor(0, 0, 255));
        QCOMPARE(f.Kivo[1]->geometry(), QRect(-2, 0, 100, 75));
        QCOMPARE(f.Kivo[12]->geometry(), QRect(496, 74, 100, 75));
        QCOMPARE(f.BaxAll->geometry(), QRect(156, 293, 200, 130));
        QCOMPARE(f.Zorp1->geometry(), QRect(392, 192, 201, 233));
        QCOMPARE(f.Zorp2->geometry(), QRect(392, 190, 201, 233));
        QCOMPARE(f.Label1->geometry(), QRect(30, 200, 355, 27));
        QCOMPARE(f.Label2->geometry(), QRect(30, 226, 347, 27));
        QCOMPARE(f.PauseButton->geometry(), QRect(2, 392, 153, 25));
        for (const auto* store : f.Image) {
            QVERIFY(!store->Visible());
        }
    }

    // Both texts fit their boxes for counts up to 9999.
    void theScoreTextsFitTheirLabels() {
        GameFixture g;
        auto& f = g.form();
        const QFontMetrics m(f.Label1->font());
        QVERIFY(m.horizontalAdvance(QStringLiteral("Вы разможили бошку - 9999 Дрымбасо")) <=
                f.Label1->width());
        QVERIFY(m.horizontalAdvance(QStringLiteral("Вы пожалели - 9999 Дрымбасо")) <=
                f.Label2->width());
        QVERIFY(m.height() <= f.Label1->height());
    }

    void slotsAndTheShotViewDrawTheirPicturesAtNaturalSize() {
        GameFixture g;
        auto& f = g.form();
        const QImage shot = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage water = QImage(":/assets/Image1.bmp").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.copy(196, 0, 100, 74), water.copy(0, 0, 100, 74));  // Kivo3, above row 2
        QCOMPARE(shot.copy(300, 74, 100, 75), water);                     // Kivo10
        const QImage gun = QImage(":/assets/Bax1.bmp").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.copy(156, 293, 200, 130), gun);
    }

    // The figure stands on the window's blue: its white ground is never drawn, and where it
    // meets the blue there is no pale fringe.
    void theFiguresWhiteGroundNeverShows() {
        GameFixture g;
        auto& f = g.form();
        for (int pose = 1; pose <= 2; ++pose) {
            if (pose == 2) {
                g.riseTo(1, 8);
                g.clickSlot(1);
                g.advance(160);
                QVERIFY(f.Zorp2->Visible());
            }
            const QRect box = (pose == 1 ? f.Zorp1 : f.Zorp2)->geometry().intersected(f.rect());
            const QImage shot = f.grab(box).toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb blue = qRgb(0, 0, 255);
            QCOMPARE(shot.pixel(0, 0), blue);
            QCOMPARE(shot.pixel(shot.width() - 1, 0), blue);
            int ground = 0, fringe = 0;
            for (int y = 1; y + 1 < shot.height(); ++y) {
                for (int x = 1; x + 1 < shot.width(); ++x) {
                    const QRgb c = shot.pixel(x, y);
                    if (c == blue) {
                        ++ground;
                        continue;
                    }
                    const bool edge = shot.pixel(x - 1, y) == blue ||
                                      shot.pixel(x + 1, y) == blue ||
                                      shot.pixel(x, y - 1) == blue || shot.pixel(x, y + 1) == blue;
                    fringe += edge && (qRed(c) > 100 || qGreen(c) > 100);
                }
            }
            QVERIFY2(ground > shot.width() * shot.height() / 3,
                     qPrintable(QString::number(ground)));
            QVERIFY2(fringe == 0,
                     qPrintable(QString("%1 pale edge pixels in pose %2").arg(fringe).arg(pose)));
        }
    }

    // Every frame of the shot melts into the window: its ground is the window's own blue to
    // the edges of the view.
    void theShotFramesBlueCannotBeToldFromTheBackground() {
        GameFixture g;
        auto& f = g.form();
        g.riseTo(2, 8);
        g.clickSlot(2);
        // Not to the left, where the pause button stands beside it.
        const QRect around = f.BaxAll->geometry().adjusted(0, -2, 2, 0);
        for (int tick = 1; tick <= 10; ++tick) {
            g.advance(16);
            const QImage shot = f.grab(around).toImage().convertToFormat(QImage::Format_RGB32);
            for (int x = 0; x < shot.width(); ++x) {
                for (int y : {0, 1, 2}) {  // two rows of window, the frame's top row
                    QCOMPARE(shot.pixel(x, y), qRgb(0, 0, 255));
                }
            }
            for (int y = 0; y < shot.height(); ++y) {
                for (int x : {0, shot.width() - 3, shot.width() - 2, shot.width() - 1}) {
                    QCOMPARE(shot.pixel(x, y), qRgb(0, 0, 255));
                }
            }
        }
    }

    void clicksWhereSlotsOverlapGoToTheUpperOne_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("slot");
        QTest::newRow("x=95 first row") << QPoint(95, 30) << 1;
        QTest::newRow("x=96 first row") << QPoint(96, 30) << 1;
        QTest::newRow("x=97 first row") << QPoint(97, 30) << 1;
        QTest::newRow("x=98 first row") << QPoint(98, 30) << 2;
        QTest::newRow("x=0 first row") << QPoint(0, 30) << 1;
        QTest::newRow("x=495 second row") << QPoint(495, 100) << 11;
        QTest::newRow("x=496 second row") << QPoint(496, 100) << 11;
        QTest::newRow("x=499 second row") << QPoint(499, 100) << 11;
        QTest::newRow("x=500 second row") << QPoint(500, 100) << 12;
        QTest::newRow("x=594 second row") << QPoint(594, 100) << 12;
        QTest::newRow("y=74 x=0") << QPoint(0, 74) << 7;
        QTest::newRow("y=74 x=150") << QPoint(150, 74) << 8;
        QTest::newRow("y=74 x=250") << QPoint(250, 74) << 9;
        QTest::newRow("y=74 x=350") << QPoint(350, 74) << 10;
        QTest::newRow("y=74 x=497") << QPoint(497, 74) << 11;
        QTest::newRow("y=74 x=500") << QPoint(500, 74) << 6;
        QTest::newRow("y=74 x=594") << QPoint(594, 74) << 6;
        QTest::newRow("y=73 x=350") << QPoint(350, 73) << 4;
        QTest::newRow("y=148 x=350") << QPoint(350, 148) << 10;
    }
    void clicksWhereSlotsOverlapGoToTheUpperOne() {
        QFETCH(QPoint, at);
        QFETCH(int, slot);
        GameFixture g;
        raiseAll(g);
        g.click(at);
        QCOMPARE(g.state().HitCount, 1);
        QCOMPARE(slotHit(g), slot);
    }

    void clicksOnAnythingButASlotDoNothing_data() {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("hit label") << QPoint(100, 210);
        QTest::newRow("miss label") << QPoint(100, 240);
        QTest::newRow("shot view") << QPoint(250, 380);
        QTest::newRow("figure") << QPoint(490, 300);
        QTest::newRow("figure's keyed-out corner") << QPoint(395, 195);
        QTest::newRow("background") << QPoint(20, 300);
        QTest::newRow("below the slots") << QPoint(300, 149);
    }
    void clicksOnAnythingButASlotDoNothing() {
        QFETCH(QPoint, at);
        GameFixture g;
        raiseAll(g);
        g.click(at);
        g.doubleClick(at);
        QCOMPARE(g.state().HitCount, 0);
        QCOMPARE(slotHit(g), 0);
        QCOMPARE(g.form().TimerBax->Interval(), 0);
        QVERIFY(!g.state().Paused);
    }
};

QTEST_MAIN(Window)
#include "tst_window.moc"
