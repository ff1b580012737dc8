// The window as built by its design: start state, layout, and where clicks land.
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "GameFixture.h"
#include "QtFrontEnd.h"
#include "TButton.h"
#include "TLabel.h"
#include "TWave.h"

namespace {

// Starts every slot at its first wait tick; by 3500 ms all twelve heads are at full height.
void raiseAll(GameFixture& g) {
    // Planning the trigger number at the moment of each slot's first wait tick makes that tick
    // start the rise.
    for (const facts::Slot& s : facts::kSlots) {
        g.random().plan(toolkit::Millis{s.waitPeriodMs}, s.triggerNumber);
    }
    // Step 8 comes 8 x 300 = 2400 ms after a slot starts, so a slot that starts at 1100 reaches it
    // exactly at 3500, and one that starts after 800 has not yet gone on to step 9. Different wait
    // periods may need a different time here.
    g.advance(3500);
    for (int k = 1; k <= facts::kSlotCount; ++k) {
        // A failing QCOMPARE returns from this helper only; the calling test is marked as failed
        // but runs on.
        QCOMPARE(g.state().SlotFrame[k], 8);
    }
}

// The slot a click hit, or 0 if it hit none.
int slotHit(const GameFixture& g) {
    // This works only after raiseAll, when each slot is at step 8 and a hit is what sets one back
    // to 0. On a fresh window it would return 1, as all slots are at 0.
    for (int k = 1; k <= facts::kSlotCount; ++k) {
        if (g.state().SlotFrame[k] == 0) {
            return k;
        }
    }
    return 0;
}

}  // namespace

// The tests hold the running window against the tables in facts and against the generated
// pictures. Some ask the components and their Qt widgets for their properties, others grab the
// window and compare pixels, and the click tests send mouse clicks to window coordinates so that
// Qt itself decides which widget receives them. Each test has its own GameFixture and starts from
// a fresh window.
class Window : public QObject {
    Q_OBJECT
  private slots:
    void theGameStartsWithEmptyWaterAndZeroCounts() {
        GameFixture g;
        auto& f = g.form();
        for (int k = 1; k <= facts::kSlotCount; ++k) {
            QCOMPARE(g.pictureShown(facts::slot(k).picture), QStringLiteral("Image1"));
            QCOMPARE(g.state().SlotFrame[k], 0);
        }
        QVERIFY(g.image("Zorp1").Visible());
        QVERIFY(!g.image("Zorp2").Visible());
        QCOMPARE(g.state().HitCount, 0);
        QCOMPARE(g.state().MissCount, 0);
        QVERIFY(!g.state().ShotLock && !g.state().Paused);
        // The generator is seeded exactly once, during start-up.
        QCOMPARE(g.random().seedings(), 1);
        QCOMPARE(shownCaption(*f.PauseButton), facts::kPauseCaption);
        // The shot view shows the same picture as Bax1 without sharing its pixel data; only after
        // a shot does it share the stored one.
        QCOMPARE(g.pictureShown("BaxAll"), QStringLiteral("Bax1"));
        QVERIFY(!g.image("BaxAll").Picture().sharesPixelsWith(
            g.image("Bax1").Picture()));  // its own copy
    }

    // All 38 timers, by name: the slots' wait timers at their periods, the rise and death
    // timers stopped, the shot stopped and the score at a second, all enabled.
    void theTimersStartAtTheirIntervals() {
        GameFixture g;
        const auto& all = g.form().Components();
        // Three timers for each of the twelve slots, plus the shot and the score, make 38.
        // Counting by type catches an extra timer, which the checks by name below would not
        // notice.
        QCOMPARE(
            std::count_if(all.begin(), all.end(),
                          [](const auto& c) { return dynamic_cast<toolkit::TTimer*>(c.get()); }),
            38);
        // A failure inside the lambda leaves only the lambda, so the remaining timers are still
        // checked and reported by name.
        const auto check = [&](const char* name, int interval) {
            const auto& t = g.timer(name);
            QVERIFY2(t.Interval() == interval && t.Enabled(),
                     qPrintable(QStringLiteral("%1: Interval %2, Enabled %3")
                                    .arg(name)
                                    .arg(t.Interval())
                                    .arg(t.Enabled())));
        };
        for (const facts::Slot& s : facts::kSlots) {
            check(s.waitTimer, s.waitPeriodMs);
            // A stopped timer has interval 0 but stays enabled; setting an interval is then all it
            // takes to start it.
            check(s.riseTimer, 0);
            check(s.deathTimer, 0);
        }
        check("TimerBax", 0);
        check("Timer_chet", facts::kScoreMs);
    }

    void theWindowHasItsCaptionSizeAndColours() {
        GameFixture g;
        auto& f = toolkit::qt::widget(g.form());
        QCOMPARE(f.windowTitle(), facts::kWindowCaption);
        QCOMPARE(f.size(), facts::kClientArea.size());
        QCOMPARE(f.clientArea()->size(), facts::kClientArea.size());
        // Equal minimum and maximum sizes mean that the client area cannot be resized.
        QCOMPARE(f.clientArea()->minimumSize(), f.clientArea()->maximumSize());
        QVERIFY(!f.windowIcon().isNull());
        QCOMPARE(f.font().pixelSize(), facts::kWindowFontPixels);
        QCOMPARE(g.widget("PauseButton").font().pixelSize(), facts::kWindowFontPixels);
        const QImage shot = g.screen();
        // Two points clear of the components: one at the left, one in the last column tested for
        // clicks, below the second row of slots.
        QCOMPARE(shot.pixelColor(20, 300), QColor(0, 0, 255));
        QCOMPARE(shot.pixelColor(594, 160), QColor(0, 0, 255));
    }

    // Each component by name: its kind, place, size, visibility and stacking order; the hidden
    // store lies outside the client area.
    void everyComponentHasItsKindPlaceAndVisibility() {
        GameFixture g;
        // Qt keeps child widgets in stacking order, the lowest first, so a later index means
        // further up.
        const QObjectList order = toolkit::qt::widget(g.form()).clientArea()->children();
        // Starting at -1 lets the first component be at index 0. It also makes a widget that is no
        // child of the client area fail, since indexOf then gives -1, which is not above any
        // earlier position.
        qsizetype below = -1;
        for (const facts::Component& c : facts::components()) {
            auto* widget = g.window().findChild<QWidget*>(c.name);
            QVERIFY2(widget != nullptr, c.name);
            // Each component is looked up twice, as the Qt widget that draws it and as the toolkit
            // object the game uses, and both must be of the expected kind.
            switch (c.kind) {
                case facts::Kind::Picture:
                    QVERIFY2(qobject_cast<toolkit::qt::ImageWidget*>(widget) &&
                                 g.form().find<toolkit::TImage>(c.name),
                             c.name);
                    break;
                case facts::Kind::Label:
                    QVERIFY2(qobject_cast<toolkit::qt::LabelWidget*>(widget) &&
                                 g.form().find<toolkit::TLabel>(c.name),
                             c.name);
                    break;
                case facts::Kind::Button:
                    QVERIFY2(qobject_cast<QPushButton*>(widget) &&
                                 g.form().find<toolkit::TButton>(c.name),
                             c.name);
                    break;
            }
            // An empty box in the table means that no place is prescribed: the widget only has to
            // lie wholly outside the client area.
            if (c.box.isEmpty()) {
                QVERIFY2(!widget->geometry().intersects(facts::kClientArea), c.name);
            } else {
                QVERIFY2(widget->geometry() == c.box, qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                                     .arg(c.name)
                                                                     .arg(widget->x())
                                                                     .arg(widget->y())
                                                                     .arg(widget->width())
                                                                     .arg(widget->height())));
            }
            // isVisibleTo asks whether the widget would show if the window did, so the result does
            // not depend on the window being on screen.
            QVERIFY2(widget->isVisibleTo(&g.window()) == c.visible, c.name);
            const qsizetype at = order.indexOf(widget);
            QVERIFY2(at > below,
                     qPrintable(QStringLiteral("%1 out of stacking order").arg(c.name)));
            below = at;
        }
    }

    // Every store picture, the shot view and both poses hold the generator's picture of their
    // own name, and the sound component the bang.
    void everyPictureComponentHoldsTheGeneratedPictureOfItsName_data() {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("file");
        for (int n = 1; n <= 18; ++n) {
            QTest::addRow("Image%d", n)
                << QStringLiteral("Image%1").arg(n) << QStringLiteral("Image%1").arg(n);
        }
        for (int n = 1; n <= 10; ++n) {
            QTest::addRow("Bax%d", n)
                << QStringLiteral("Bax%1").arg(n) << QStringLiteral("Bax%1").arg(n);
        }
        // The one row whose component and file names differ: the shot view starts with the gun at
        // rest.
        QTest::newRow("BaxAll") << QStringLiteral("BaxAll") << QStringLiteral("Bax1");
        QTest::newRow("Zorp1") << QStringLiteral("Zorp1") << QStringLiteral("Zorp1");
        QTest::newRow("Zorp2") << QStringLiteral("Zorp2") << QStringLiteral("Zorp2");
    }
    void everyPictureComponentHoldsTheGeneratedPictureOfItsName() {
        QFETCH(QString, component);
        QFETCH(QString, file);
        GameFixture g;
        const auto& picture = g.image(component).Picture();
        QVERIFY(!picture.isEmpty());
        // QImage compares unequal when the formats differ, so the component's picture is brought
        // to RGB32 first; this also leaves alpha out of the comparison.
        QVERIFY(toolkit::qt::pixmap(picture).toImage().convertToFormat(QImage::Format_RGB32) ==
                generatedPicture(file));
    }

    void theSoundComponentHoldsTheBang() {
        GameFixture g;
        auto* boom = g.form().find<toolkit::TWave>("boom");
        QVERIFY(boom != nullptr);
        QVERIFY(boom->hasSound());
    }

    // The two texts are drawn in white, in the labels' 20-pixel font, from each box's top-left
    // corner straight onto the window's blue, cut at the box; Label1 lies over Label2's top
    // row. The test draws the same by hand and compares the pixels.
    void theScoreTextsAreWhiteOnTheBlueFromTheirBoxesTopLeft() {
        GameFixture g;
        // Up to the first score tick the labels still hold their design captions.
        g.advance(facts::kScoreMs);
        const auto& hits = g.label("Label1");
        const auto& misses = g.label("Label2");
        QCOMPARE(g.widget("Label1").font().pixelSize(), facts::kLabelFontPixels);
        QCOMPARE(g.widget("Label2").font().pixelSize(), facts::kLabelFontPixels);
        QCOMPARE(shownCaption(hits), facts::kHitsText.arg(0));

        QImage expected(facts::kClientArea.size(), QImage::Format_RGB32);
        expected.fill(QColor(0, 0, 255));
        {
            // The painter has its own scope so that it has finished with the image before the
            // pixels are copied out below.
            QPainter p(&expected);
            p.setPen(Qt::white);
            // Label1 is painted last because it lies over Label2 where their boxes share a row;
            // the other order would give different pixels there.
            for (const auto* label : {&misses, &hits}) {  // bottom to top
                const QString name = QString::fromStdString(label->Name());
                const QRect box = facts::component(name).box;
                p.setFont(toolkit::qt::qtFont(label->Font()));
                // Each call replaces the clip before it, so a text is cut at its own box and not
                // at the overlap of the two.
                p.setClipRect(box);
                p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                           QString::fromStdString(label->Caption()));
            }
        }
        const QRect both = facts::component("Label1").box.united(facts::component("Label2").box);
        const QImage shot = g.screen().copy(both);
        const QImage want = expected.copy(both);
        // Counting all the differing pixels tells a slight shift from a text that is missing
        // altogether.
        int differ = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                differ += shot.pixel(x, y) != want.pixel(x, y);
            }
        }
        QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differ)));
    }

    // The game's own texts fit their boxes with counts of up to four digits.
    void theScoreTextsFitTheirLabels() {
        GameFixture g;
        g.advance(facts::kScoreMs);
        for (const char* name : {"Label1", "Label2"}) {
            const auto& label = g.label(name);
            const QFontMetrics m(g.widget(name).font());
            QString text = shownCaption(label);
            QVERIFY(text.contains(QLatin1Char('0')));
            // The count is 0 at this point, so replacing that digit gives the caption with 9999 in
            // its place. The check before it makes sure there was a digit to replace; without one,
            // the short text would pass unnoticed.
            text.replace(QLatin1Char('0'), QStringLiteral("9999"));
            QVERIFY2(m.horizontalAdvance(text) <= facts::component(name).box.width(), name);
            QVERIFY(m.height() <= facts::component(name).box.height());
        }
    }

    // Both poses are scaled into their whole 201 x 233 box, not drawn at natural size nor
    // kept to their proportions: the figure spans the same share of its box as of its file.
    void theFigureIsStretchedIntoItsBox() {
        GameFixture g;
        for (const char* pose : {"Zorp1", "Zorp2"}) {
            // The second pose is hidden at the start and comes up only at the end of a shot, so
            // one hit and all the shot's ticks are played first.
            if (QLatin1String(pose) == QLatin1String("Zorp2")) {
                g.riseTo(1, 8);
                g.clickSlot(1);
                g.advance(facts::kShotTicks * facts::kShortestTickMs);
                QVERIFY(g.image("Zorp2").Visible());
            }
            const QImage file = generatedPicture(pose);
            // The rectangle starts out null, and uniting a null rectangle with a pixel gives just
            // that pixel. It grows to the smallest box around everything that is not pure white.
            QRect inFile;
            for (int y = 0; y < file.height(); ++y) {
                for (int x = 0; x < file.width(); ++x) {
                    if (file.pixel(x, y) != qRgb(255, 255, 255)) {
                        inFile |= QRect(x, y, 1, 1);
                    }
                }
            }
            const QRect box = facts::component(pose).box;
            const QImage shot = g.screen();
            QRect drawn;
            // The pose's box may reach below the window, so the scan also stops at the last row of
            // the grabbed image.
            for (int y = box.top(); y <= box.bottom() && y < shot.height(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (shot.pixel(x, y) != qRgb(0, 0, 255)) {
                        drawn |= QRect(x, y, 1, 1);
                    }
                }
            }
            // Width and height have separate factors because the picture is stretched, not kept in
            // proportion. With a factor of 1.5, for example, a figure that begins 10 pixels into
            // its file must begin 15 pixels into its box.
            const double sx = double(box.width()) / file.width();
            const double sy = double(box.height()) / file.height();
            const QRect want(box.left() + qRound(inFile.left() * sx),
                             box.top() + qRound(inFile.top() * sy), qRound(inFile.width() * sx),
                             qRound(inFile.height() * sy));
            // Scaling can round an edge to either side, so a difference of one pixel is accepted.
            const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
            // The bottom edge is compared only if it should lie above the window's last row; from
            // there on the window cuts the figure and its true end cannot be seen.
            QVERIFY2(
                near(drawn.left(), want.left()) && near(drawn.right(), want.right()) &&
                    near(drawn.top(), want.top()) &&
                    (want.bottom() >= shot.height() - 1 || near(drawn.bottom(), want.bottom())),
                qPrintable(QStringLiteral("%1 drawn over %2,%3 to %4,%5, not %6,%7 to %8,%9")
                               .arg(pose)
                               .arg(drawn.left())
                               .arg(drawn.top())
                               .arg(drawn.right())
                               .arg(drawn.bottom())
                               .arg(want.left())
                               .arg(want.top())
                               .arg(want.right())
                               .arg(want.bottom())));
        }
    }

    void slotsAndTheShotViewDrawTheirPicturesAtNaturalSize() {
        GameFixture g;
        const QImage shot = g.window().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage water = generatedPicture(QStringLiteral("Image1"));
        // Only the top 74 rows are compared, as the second row of slots starts at y = 74 and
        // covers the last row of this picture.
        QCOMPARE(shot.copy(196, 0, 100, 74), water.copy(0, 0, 100, 74));  // Kivo3, above row 2
        QCOMPARE(shot.copy(300, 74, 100, 75), water);                     // Kivo10
        const QImage gun = generatedPicture(QStringLiteral("Bax1"));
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
                // Ten shot ticks of 16 ms, after which the second pose is showing.
                g.advance(160);
                QVERIFY(f.Zorp2->Visible());
            }
            // The box is cut to the window so that the loops below judge only pixels the window
            // really draws.
            const QRect box = toolkit::qt::widget(*(pose == 1 ? f.Zorp1 : f.Zorp2))
                                  .geometry()
                                  .intersected(g.window().rect());
            const QImage shot =
                g.window().grab(box).toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb blue = qRgb(0, 0, 255);
            QCOMPARE(shot.pixel(0, 0), blue);
            QCOMPARE(shot.pixel(shot.width() - 1, 0), blue);
            int ground = 0, fringe = 0;
            // The outermost pixels are left out because each pixel is compared with its four
            // neighbours.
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
                    // White blended into the blue raises red and green together: an even mix is
                    // about (127, 127, 255) and counts as fringe, while a dark outline stays below
                    // 100 in both. Pale pixels that do not touch blue belong to the figure and are
                    // not counted.
                    fringe += edge && (qRed(c) > 100 || qGreen(c) > 100);
                }
            }
            // The fringe count alone could pass with the ground still drawn: inside a solid white
            // box no pixel touches blue. Asking for more than a third of the area in blue rules
            // that out.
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
        const QRect around = toolkit::qt::widget(*f.BaxAll).geometry().adjusted(0, -2, 2, 0);
        // The grab reaches two rows above the view and two columns to its right, so the frame's
        // borders are seen together with the window next to them at each of the ten ticks.
        for (int tick = 1; tick <= 10; ++tick) {
            g.advance(16);
            const QImage shot =
                g.window().grab(around).toImage().convertToFormat(QImage::Format_RGB32);
            for (int x = 0; x < shot.width(); ++x) {
                for (int y : {0, 1, 2}) {  // two rows of window, the frame's top row
                    QCOMPARE(shot.pixel(x, y), qRgb(0, 0, 255));
                }
            }
            for (int y = 0; y < shot.height(); ++y) {
                // Column 0 is the frame's own left edge and width - 3 its right edge; the last two
                // columns are window.
                for (int x : {0, shot.width() - 3, shot.width() - 2, shot.width() - 1}) {
                    QCOMPARE(shot.pixel(x, y), qRgb(0, 0, 255));
                }
            }
        }
    }

    void clicksWhereSlotsOverlapGoToTheUpperOne_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("slot");
        // In the first row slot 1 keeps the shared columns up to x = 97 and slot 2 begins at 98;
        // in the second row slot 11 keeps them up to 499 and slot 12 begins at 500.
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
        // At y = 74 the two rows of slots overlap. The lower row takes the click in slots 7 to 11,
        // but at the right end slot 6 lies over slot 12, so x = 500 and x = 594 go to 6.
        QTest::newRow("y=74 x=0") << QPoint(0, 74) << 7;
        QTest::newRow("y=74 x=150") << QPoint(150, 74) << 8;
        QTest::newRow("y=74 x=250") << QPoint(250, 74) << 9;
        QTest::newRow("y=74 x=350") << QPoint(350, 74) << 10;
        QTest::newRow("y=74 x=497") << QPoint(497, 74) << 11;
        QTest::newRow("y=74 x=500") << QPoint(500, 74) << 6;
        QTest::newRow("y=74 x=594") << QPoint(594, 74) << 6;
        QTest::newRow("y=73 x=350") << QPoint(350, 73) << 4;
        // The last pixel row of the second row of slots; one further down, at 149, a click hits
        // nothing.
        QTest::newRow("y=148 x=350") << QPoint(350, 148) << 10;
    }
    void clicksWhereSlotsOverlapGoToTheUpperOne() {
        QFETCH(QPoint, at);
        QFETCH(int, slot);
        GameFixture g;
        // With all twelve heads up, any slot that receives the click shows it, including a wrong
        // one.
        raiseAll(g);
        g.click(at);
        // Exactly one hit also shows that the click is not passed on to the slot underneath.
        QCOMPARE(g.state().HitCount, 1);
        QCOMPARE(slotHit(g), slot);
    }

    void clicksOnAnythingButASlotDoNothing_data() {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("hit label") << QPoint(100, 210);
        QTest::newRow("miss label") << QPoint(100, 240);
        QTest::newRow("shot view") << QPoint(250, 380);
        QTest::newRow("figure") << QPoint(490, 300);
        // The figure's white ground is not drawn here and the blue shows through, yet a click must
        // do no more than one on the figure itself.
        QTest::newRow("figure's keyed-out corner") << QPoint(395, 195);
        QTest::newRow("background") << QPoint(20, 300);
        QTest::newRow("below the slots") << QPoint(300, 149);
    }
    void clicksOnAnythingButASlotDoNothing() {
        QFETCH(QPoint, at);
        GameFixture g;
        // Without the raised heads this test would prove little, since a click that strayed onto a
        // waiting slot has no effect either.
        raiseAll(g);
        g.click(at);
        // A double click is sent as well, as it reaches widgets as a separate kind of event and
        // must not count either.
        g.doubleClick(at);
        QCOMPARE(g.state().HitCount, 0);
        QCOMPARE(slotHit(g), 0);
        QCOMPARE(g.form().TimerBax->Interval(), 0);
        QVERIFY(!g.state().Paused);
    }
};

QTEST_MAIN(Window)
#include "tst_window.moc"
