// The real program under a real Wayland compositor that leaves decorations to its clients
// (Weston, shown in a window of an X server of the test's own): the title bar that the window
// draws itself, its buttons clicked and the bar dragged as a player would, and a drag on the
// window's corner.
#include <QImageReader>
#include <QPainter>
#include <QTest>

#include "DesktopSession.h"
#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "RealGame.h"
#include "Xdotool.h"

namespace {

constexpr QRgb kBlue = facts::kWindowColour;
const QSize kSize = facts::kClientArea.size();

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
    int height = facts::kSlotRows.height();
    while (blue(origin.x() + 388, origin.y() + height)) {
        ++height;
    }
    return {width, height};
}

// The window's own title bar: 28 pixels above the client area, dark grey, with its buttons
// (minimise, maximise, close) 42 pixels wide each at its right end.
constexpr int kBarHeight = 28;
constexpr QRgb kBarGrey = 0xff3a3a3a;
enum BarButton { Minimise = 3, Maximise = 2, Close = 1 };  // the place counted from the right

QPoint barButton(QPoint origin, int width, BarButton button) {
    return origin + QPoint(width - 42 * button + 21, -kBarHeight / 2);
}

// Pixels of the bar's light ink (caption and button drawings) within rect.
int inkIn(const QImage& shot, const QRect& rect) {
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            ink += qRed(c) > 140 && qGreen(c) > 140 && qBlue(c) > 140 ? 1 : 0;
        }
    }
    return ink;
}

// The window's icon at 16 pixels on the bar's grey, as the bar draws it at its left end.
QImage iconOnTheBar() {
    QImageReader file(generatedPath(QStringLiteral("MAINICON.ico")));
    QImage sixteen;
    do {
        sixteen = file.read();
    } while (sixteen.size() != QSize(16, 16) && file.jumpToNextImage());
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(kBarGrey);
    QPainter p(&image);
    p.drawImage(0, 0, sixteen);
    return image;
}

// Whether the screenshot shows the window's title bar across the window's width above the
// client area at origin: grey at its left end and along its top, the window's icon and the
// caption written in it, and each button drawn.
bool showsTitleBar(const QImage& shot, QPoint origin, int width, QString* why) {
    const QRect bar(origin - QPoint(0, kBarHeight), QSize(width, kBarHeight));
    if (!shot.rect().contains(bar)) {
        *why = QStringLiteral("no room for a title bar above the client area");
        return false;
    }
    const QRect captionRoom(bar.topLeft(), QSize(width - 3 * 42, kBarHeight));
    for (int y = bar.top(); y <= bar.bottom(); ++y) {
        for (const int x : {bar.left(), bar.left() + 3}) {
            if ((shot.pixel(x, y) | 0xff000000) != kBarGrey) {
                *why =
                    QStringLiteral("no grey bar at the window's top-left (%1, %2)").arg(x).arg(y);
                return false;
            }
        }
    }
    for (int x = captionRoom.left(); x <= captionRoom.right(); ++x) {
        if ((shot.pixel(x, bar.top()) | 0xff000000) != kBarGrey) {
            *why = QStringLiteral("the bar's top is not grey at x = %1").arg(x);
            return false;
        }
    }
    static const QImage icon = iconOnTheBar();
    const QRect iconRoom(bar.topLeft() + QPoint(8, (kBarHeight - 16) / 2), icon.size());
    // Pixel by pixel: the screenshot's PNG names a colour space, the drawn icon none.
    const QImage seen = shot.copy(iconRoom);
    bool same = seen.size() == icon.size();
    for (int y = 0; same && y < icon.height(); ++y) {
        for (int x = 0; same && x < icon.width(); ++x) {
            same = (seen.pixel(x, y) | 0xff000000) == icon.pixel(x, y);
        }
    }
    if (!same) {
        *why = QStringLiteral("the window's icon is not at the title bar's left end");
        return false;
    }
    if (inkIn(shot, captionRoom) < 150) {
        *why = QStringLiteral("no caption in the title bar");
        return false;
    }
    for (const BarButton b : {Minimise, Maximise, Close}) {
        const QRect button(barButton(origin, width, b) - QPoint(21, kBarHeight / 2),
                           QSize(42, kBarHeight));
        if (inkIn(shot, button) < 8) {
            *why = QStringLiteral("button %1 from the right is not drawn").arg(int(b));
            return false;
        }
    }
    return true;
}

}  // namespace

class WaylandCompositor : public QObject {
    Q_OBJECT
  private:
    DesktopSession session_;

    void xdotool(const QStringList& arguments) { xdo::output(arguments, session_.environment()); }

    // Weston's X11 back end moves its pointer by the X pointer's relative motion, and takes the
    // X pointer's place only as it enters Weston's window: so the pointer leaves the window
    // (right of and below Weston's output) and comes back in at the place.
    void pointAt(QPoint at) {
        xdotool({"mousemove", "1250", "1000", "sleep", "0.05", "mousemove", QString::number(at.x()),
                 QString::number(at.y())});
        QTest::qWait(200);
    }
    void parkPointer() { pointAt({700, 2}); }

    // Clicks, then parks the pointer on Weston's panel, away from what the test looks at.
    void clickAt(QPoint at) {
        pointAt(at);
        xdotool({"click", "1"});
        parkPointer();
    }

    // Waits until the screen shows the game's layout drawn at the size; returns the client
    // area's top-left.
    QPoint waitForDrawn(RealGame& game, QSize size, bool* ok) {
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
            QVERIFY2(game.running(),
                     qPrintable("the game ended: " + QString::fromLocal8Bit(game.said())));
            QVERIFY2(!origin.isNull(), "the screen does not show the game");
            QCOMPARE(drawnSize(shot, origin), size);
            QString why;
            QVERIFY2(showsLayout(shot, origin, &why), qPrintable(why));
            *ok = true;
        }();
        return origin;
    }

    // Starts the game and waits for its window at its normal size; returns the client area's
    // top-left.
    QPoint startGame(RealGame& game, bool* ok) {
        // Weston fades a closed window out: the last test's must be gone first.
        for (int i = 0; i < 50 && !findClientArea(session_.screenshot()).isNull(); ++i) {
            QTest::qWait(100);
        }
        QString why;
        *ok = game.launch(&why);
        [&] { QVERIFY2(*ok, qPrintable(why)); }();
        if (!*ok) {
            return {};
        }
        parkPointer();
        return waitForDrawn(game, kSize, ok);
    }

    void expectTitleBar(QPoint origin, int width, bool* ok) {
        *ok = false;
        QString why;
        QVERIFY2(showsTitleBar(session_.screenshot(), origin, width, &why), qPrintable(why));
        *ok = true;
    }

  private slots:
    void initTestCase() {
        QString why;
        QVERIFY2(session_.start(DesktopSession::Kind::Weston, {1280, 1024}, &why), qPrintable(why));
    }

    void theTitleBarMaximisesAndRestoresTheGame() {
        RealGame game(session_.environment(), QStringLiteral("wayland"));
        bool ok = false;
        QPoint origin = startGame(game, &ok);
        QVERIFY(ok);
        expectTitleBar(origin, kSize.width(), &ok);
        QVERIFY(ok);

        clickAt(barButton(origin, kSize.width(), Maximise));
        QSize maximised;
        for (int i = 0; i < 50 && maximised.width() <= kSize.width(); ++i) {
            QTest::qWait(100);
            const QImage shot = session_.screenshot();
            const QPoint at = findClientArea(shot);
            maximised = at.isNull() ? QSize() : drawnSize(shot, at);
        }
        // Weston's output is 1200 x 900, less its panel and the window's title bar.
        QVERIFY2(
            maximised.width() == 1200 && maximised.height() > 800,
            qPrintable(QStringLiteral("%1 x %2").arg(maximised.width()).arg(maximised.height())));
        origin = waitForDrawn(game, maximised, &ok);
        QVERIFY(ok);
        expectTitleBar(origin, maximised.width(), &ok);
        QVERIFY(ok);
        const QImage shot = session_.screenshot();
        QVERIFY2(allBlue(shot, QRect(origin + QPoint(kSize.width(), 0),
                                     QSize(maximised.width() - kSize.width(), kSize.height()))),
                 "not blue right of the client area");
        QVERIFY2(
            allBlue(shot, QRect(origin + QPoint(0, kSize.height()),
                                QSize(maximised.width(), maximised.height() - kSize.height()))),
            "not blue below the client area");

        clickAt(barButton(origin, maximised.width(), Maximise));
        origin = waitForDrawn(game, kSize, &ok);
        QVERIFY(ok);
        expectTitleBar(origin, kSize.width(), &ok);
        QVERIFY(ok);

        // A double click on the bar maximises too.
        const QPoint onBar = origin + QPoint(300, -kBarHeight / 2);
        pointAt(onBar);
        xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
        parkPointer();
        waitForDrawn(game, maximised, &ok);
        QVERIFY(ok);
    }

    void aDragOnTheTitleBarMovesTheWindowAndItsCloseButtonEndsTheGame() {
        RealGame game(session_.environment(), QStringLiteral("wayland"));
        bool ok = false;
        const QPoint origin = startGame(game, &ok);
        QVERIFY(ok);
        const QPoint from = origin + QPoint(250, -kBarHeight / 2);
        const QPoint step(20, 15);
        pointAt(from);
        xdotool({"mousedown", "1"});
        for (int n = 1; n <= 5; ++n) {
            const QPoint at = from + step * n;
            xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
            QTest::qWait(50);
        }
        xdotool({"mouseup", "1"});
        parkPointer();
        QTest::qWait(500);  // the window settles where the drag left it
        const QPoint moved = waitForDrawn(game, kSize, &ok);
        QVERIFY(ok);
        QVERIFY2((moved - origin - step * 5).manhattanLength() <= 20,
                 qPrintable(QStringLiteral("from (%1, %2) to (%3, %4)")
                                .arg(origin.x())
                                .arg(origin.y())
                                .arg(moved.x())
                                .arg(moved.y())));
        expectTitleBar(moved, kSize.width(), &ok);
        QVERIFY(ok);

        clickAt(barButton(moved, kSize.width(), Close));
        QTRY_VERIFY2_WITH_TIMEOUT(!game.running(), "the game did not end", 5000);
        QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.process().exitCode(), 0);
    }

    void theMinimiseButtonTakesTheWindowOffTheScreen() {
        RealGame game(session_.environment(), QStringLiteral("wayland"));
        bool ok = false;
        const QPoint origin = startGame(game, &ok);
        QVERIFY(ok);
        clickAt(barButton(origin, kSize.width(), Minimise));
        bool gone = false;
        for (int i = 0; i < 30 && !gone; ++i) {
            QTest::qWait(100);
            gone = findClientArea(session_.screenshot()).isNull();
        }
        QVERIFY2(gone, "the window is still on the screen");
        QVERIFY2(game.running(),
                 qPrintable("the game ended: " + QString::fromLocal8Bit(game.said())));
    }

    void draggingTheCornerLeavesTheWindowAsItIs() {
        RealGame game(session_.environment(), QStringLiteral("wayland"));
        QString why;
        QVERIFY2(game.launch(&why), qPrintable(why));
        parkPointer();
        bool ok = false;
        const QPoint origin = waitForDrawn(game, kSize, &ok);
        QVERIFY(ok);
        const QPoint corner = origin + QPoint(596, 424);
        const auto at = [&](QPoint p) {
            return QStringList{QString::number(p.x()), QString::number(p.y())};
        };
        pointAt(corner);
        xdotool({"mousedown", "1"});
        for (int step = 1; step <= 5; ++step) {
            xdotool(QStringList{"mousemove"} + at(corner + QPoint(30, 20) * step));
            QTest::qWait(50);
        }
        xdotool({"mouseup", "1"});
        parkPointer();
        QTest::qWait(500);
        waitForDrawn(game, kSize, &ok);
        QVERIFY(ok);
    }
};

QTEST_GUILESS_MAIN(WaylandCompositor)
#include "tst_wayland_compositor.moc"
