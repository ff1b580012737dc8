// The real program under a real Wayland compositor (Weston, shown in a window of an X server
// of the test's own): the maximise button of the title bar that Qt draws, clicked as a player
// would, and a drag on the window's corner.
#include <QTest>

#include "DesktopSession.h"

namespace {

constexpr QRgb kBlue = 0xff0000ff;

// The size of the game's window as drawn: its blue ground measured from the client area's
// top-left along a row and a column that nothing else covers.
QSize drawnSize(const QImage& shot, QPoint origin) {
    const auto blue = [&](int x, int y) {
        return shot.rect().contains(x, y) && (shot.pixel(x, y) | 0xff000000) == kBlue;
    };
    int width = 0;
    while (blue(origin.x() + width, origin.y() + 170)) {
        ++width;
    }
    int height = 149;
    while (blue(origin.x() + 388, origin.y() + height)) {
        ++height;
    }
    return {width, height};
}

// Qt's title bar puts its maximise button 37 pixels left of the window's right edge, 15 above
// the client area.
QPoint maximiseButton(QPoint origin, QSize size) {
    return origin + QPoint(size.width() - 37, -15);
}

}  // namespace

class WaylandCompositor : public QObject {
    Q_OBJECT
  private:
    DesktopSession session_;

    void xdotool(const QStringList& arguments) { session_.run("xdotool", arguments); }
    void parkPointer() { xdotool({"mousemove", "700", "12"}); }

    // Clicks, then parks the pointer on Weston's panel, away from what the test looks at.
    void clickAt(QPoint at) {
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        parkPointer();
    }

    // Waits until the screen shows the game's layout drawn at the size; returns the client
    // area's top-left.
    QPoint waitForDrawn(DesktopGame& game, QSize size, bool* ok) {
        *ok = false;
        QPoint origin;
        QImage shot;
        for (int i = 0; i < 50; ++i) {
            shot = session_.screenshot();
            origin = findClientArea(shot);
            if (!origin.isNull() && drawnSize(shot, origin) == size) {
                break;
            }
            QTest::qWait(100);
        }
        [&] {
            QVERIFY2(game.running(), "the game ended");
            QVERIFY2(!origin.isNull(), "the screen does not show the game");
            QCOMPARE(drawnSize(shot, origin), size);
            QString why;
            QVERIFY2(showsLayout(shot, origin, &why), qPrintable(why));
            *ok = true;
        }();
        return origin;
    }

  private slots:
    void initTestCase() {
        QString why;
        QVERIFY2(session_.start(DesktopSession::Kind::Weston, {1280, 1024}, &why), qPrintable(why));
    }

    void theTitleBarMaximisesAndRestoresTheGame() {
        DesktopGame game(session_);
        QString why;
        QVERIFY2(game.start({"QT_QPA_PLATFORM=wayland"}, &why), qPrintable(why));
        parkPointer();
        bool ok = false;
        QPoint origin = waitForDrawn(game, {595, 423}, &ok);
        QVERIFY(ok);

        clickAt(maximiseButton(origin, {595, 423}));
        QSize maximised;
        for (int i = 0; i < 50 && maximised.width() <= 595; ++i) {
            QTest::qWait(100);
            const QImage shot = session_.screenshot();
            const QPoint at = findClientArea(shot);
            maximised = at.isNull() ? QSize() : drawnSize(shot, at);
        }
        // Weston's output is 1200 x 900, less its panel and Qt's title bar and borders.
        QVERIFY2(
            maximised.width() > 1150 && maximised.height() > 800,
            qPrintable(QStringLiteral("%1 x %2").arg(maximised.width()).arg(maximised.height())));
        origin = waitForDrawn(game, maximised, &ok);
        QVERIFY(ok);
        const QImage shot = session_.screenshot();
        QVERIFY2(allBlue(shot, QRect(origin + QPoint(595, 0), QSize(maximised.width() - 595, 423))),
                 "not blue right of the client area");
        QVERIFY2(allBlue(shot, QRect(origin + QPoint(0, 423),
                                     QSize(maximised.width(), maximised.height() - 423))),
                 "not blue below the client area");

        clickAt(maximiseButton(origin, maximised));
        waitForDrawn(game, {595, 423}, &ok);
        QVERIFY(ok);
    }

    void draggingTheCornerLeavesTheWindowAsItIs() {
        DesktopGame game(session_);
        QString why;
        QVERIFY2(game.start({"QT_QPA_PLATFORM=wayland"}, &why), qPrintable(why));
        parkPointer();
        bool ok = false;
        const QPoint origin = waitForDrawn(game, {595, 423}, &ok);
        QVERIFY(ok);
        const QPoint corner = origin + QPoint(596, 424);
        const auto at = [&](QPoint p) {
            return QStringList{QString::number(p.x()), QString::number(p.y())};
        };
        xdotool(QStringList{"mousemove"} + at(corner) + QStringList{"mousedown", "1"});
        for (int step = 1; step <= 5; ++step) {
            xdotool(QStringList{"mousemove"} + at(corner + QPoint(30, 20) * step));
            QTest::qWait(50);
        }
        xdotool({"mouseup", "1"});
        parkPointer();
        QTest::qWait(500);
        waitForDrawn(game, {595, 423}, &ok);
        QVERIFY(ok);
    }
};

QTEST_GUILESS_MAIN(WaylandCompositor)
#include "tst_wayland_compositor.moc"
