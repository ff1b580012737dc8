// The real program under a real X11 window manager (openbox) on an X server of the test's own:
// where its frame comes up, what the window manager may do with it and what the game draws
// then, and its title as window managers that read the old-style WM_NAME show it.
#include <QRegularExpression>
#include <QTest>

#include "DesktopSession.h"
#include "GameFacts.h"
#include "RealGame.h"

namespace {

const QString& kTitle = facts::kWindowCaption;
const QSize kSize = facts::kClientArea.size();

// The window's client area on the screen and the frame the window manager draws around it.
struct Placement {
    QRect client;
    QMargins frame;
    QRect outer() const { return client.marginsAdded(frame); }
};

int field(const QString& text, const QString& name) {
    const QRegularExpression re(QRegularExpression::escape(name) + QStringLiteral(":\\s*(-?\\d+)"));
    return re.match(text).captured(1).toInt();
}

Placement placementOf(const DesktopSession& s, const QString& window) {
    const QString info = s.run("xwininfo", {"-id", window});
    Placement p;
    p.client = QRect(field(info, "Absolute upper-left X"), field(info, "Absolute upper-left Y"),
                     field(info, "Width"), field(info, "Height"));
    const QStringList e =
        s.run("xprop", {"-id", window, "-notype", "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
    if (e.size() == 4) {
        p.frame = QMargins(e[0].toInt(), e[2].toInt(), e[1].toInt(), e[3].toInt());
    }
    return p;
}

// The part of the screen that the window manager leaves to windows (_NET_WORKAREA).
QRect workArea(const DesktopSession& s) {
    const QStringList v =
        s.run("xprop", {"-root", "-notype", "_NET_WORKAREA"}).section('=', 1).split(',');
    return v.size() >= 4 ? QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt()) : QRect();
}

// Whether a box lies in the middle of an area, within a pixel each way.
bool centredIn(const QRect& box, const QRect& area) {
    const auto off = [](int start, int size, int areaStart, int areaSize) {
        return std::abs(2 * (start - areaStart) - (areaSize - size));
    };
    return off(box.left(), box.width(), area.left(), area.width()) <= 2 &&
           off(box.top(), box.height(), area.top(), area.height()) <= 2;
}

}  // namespace

class WindowManager : public QObject {
    Q_OBJECT
  private:
    DesktopSession session_;

    // After a window manager's step: the game runs, its client area has the size, and the
    // screen shows its layout at the client area's top-left, blue beyond.
    void checkDrawn(RealGame& game, const QString& window, QSize size) {
        QTRY_COMPARE_WITH_TIMEOUT(placementOf(session_, window).client.size(), size, 5000);
        QVERIFY2(game.running(),
                 qPrintable("the game ended: " + QString::fromLocal8Bit(game.said())));
        QTest::qWait(300);  // the repaint after the resize
        const Placement p = placementOf(session_, window);
        const QImage shot = session_.screenshot();
        QString why;
        QVERIFY2(showsLayout(shot, p.client.topLeft(), &why), qPrintable(why));
        if (size.width() > kSize.width()) {
            const QRect right(p.client.left() + kSize.width(), p.client.top(),
                              size.width() - kSize.width(), size.height());
            QVERIFY2(allBlue(shot, right), "not blue right of the client area");
        }
        if (size.height() > kSize.height()) {
            const QRect below(p.client.left(), p.client.top() + kSize.height(), size.width(),
                              size.height() - kSize.height());
            QVERIFY2(allBlue(shot, below), "not blue below the client area");
        }
    }

  private slots:
    void initTestCase() {
        QString why;
        QVERIFY2(session_.start(DesktopSession::Kind::Openbox, {1280, 1024}, &why),
                 qPrintable(why));
    }

    void theFramedWindowIsCentredOnTheScreen() {
        RealGame game(session_.environment());
        QString why;
        QVERIFY2(game.start(&why), qPrintable(why));
        const QString window = game.windowId();
        const Placement p = placementOf(session_, window);
        QVERIFY2(p.frame.top() > 0, "openbox drew no title bar");
        const QRect outer = p.outer();
        QVERIFY2(std::abs(outer.left() - (1280 - outer.width()) / 2) <= 1,
                 qPrintable(QStringLiteral("frame left at %1").arg(outer.left())));
        QVERIFY2(std::abs(outer.top() - (1024 - outer.height()) / 2) <= 1,
                 qPrintable(QStringLiteral("frame top at %1").arg(outer.top())));
    }

    // fluxbox says how big its frame is only once the window is mapped, and puts the frame
    // where the window was to be: the window is then centred again for its frame, once.
    void underAWindowManagerThatSaysItsFrameLateTheFramedWindowIsCentred() {
        DesktopSession fluxbox;
        QString why;
        QVERIFY2(fluxbox.start(DesktopSession::Kind::Fluxbox, {1280, 1024}, &why), qPrintable(why));
        RealGame game(fluxbox.environment());
        QVERIFY2(game.start(&why), qPrintable(why));
        const QString window = game.windowId();
        const QRect area = workArea(fluxbox);
        QVERIFY2(area.isValid(), "fluxbox gives no work area");
        QTRY_VERIFY_WITH_TIMEOUT(placementOf(fluxbox, window).frame.top() > 0, 3000);
        QTRY_VERIFY2_WITH_TIMEOUT(
            centredIn(placementOf(fluxbox, window).outer(), area),
            qPrintable(QStringLiteral("frame at %1,%2 in a work area of %3 x %4 from %5,%6")
                           .arg(placementOf(fluxbox, window).outer().left())
                           .arg(placementOf(fluxbox, window).outer().top())
                           .arg(area.width())
                           .arg(area.height())
                           .arg(area.left())
                           .arg(area.top())),
            3000);
        // Moved by the user, it stays where it was put.
        const QRect before = placementOf(fluxbox, window).client;
        fluxbox.run("xdotool", {"windowmove", window, "40", "60"});
        QTRY_VERIFY_WITH_TIMEOUT(placementOf(fluxbox, window).client.topLeft() != before.topLeft(),
                                 3000);
        const QRect moved = placementOf(fluxbox, window).client;
        QTest::qWait(1000);
        QCOMPARE(placementOf(fluxbox, window).client.topLeft(), moved.topLeft());
    }

    // 1280 x 800 at scale 2 leaves 640 x 400 for a window of 595 x 423 and its frame: too
    // high for it, so its frame starts at the top of the screen, and centred across.
    void onAScreenSmallerThanTheWindowTheTitleBarStaysOnIt() {
        DesktopSession small;
        QString why;
        QVERIFY2(small.start(DesktopSession::Kind::Openbox, {1280, 800}, &why), qPrintable(why));
        RealGame game(small.environment({"QT_SCALE_FACTOR=2"}));
        QVERIFY2(game.start(&why), qPrintable(why));
        const QString window = game.windowId();
        QTest::qWait(300);
        const Placement p = placementOf(small, window);
        QCOMPARE(p.client.size(), kSize * 2);
        QVERIFY2(p.frame.top() > 0, "openbox drew no title bar");
        QCOMPARE(p.outer().top(), 0);
        QVERIFY(std::abs(p.outer().left() - (1280 - p.outer().width()) / 2) <= 1);
    }

    void theWindowManagerMaximisesRestoresAndFullScreensTheGame() {
        RealGame game(session_.environment());
        QString why;
        QVERIFY2(game.start(&why), qPrintable(why));
        const QString window = game.windowId();
        const QString actions = session_.run("xprop", {"-id", window, "_NET_WM_ALLOWED_ACTIONS"});
        for (const char* action : {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT", "FULLSCREEN"}) {
            QVERIFY2(actions.contains(QStringLiteral("_NET_WM_ACTION_") + action),
                     qPrintable(actions));
        }
        checkDrawn(game, window, kSize);
        const auto wmctrl = [&](const QStringList& arguments) {
            session_.run("wmctrl", QStringList{"-i", "-r", window} + arguments);
        };

        wmctrl({"-b", "add,maximized_vert,maximized_horz"});
        QTRY_VERIFY_WITH_TIMEOUT(placementOf(session_, window).client.width() > kSize.width(),
                                 5000);
        QTest::qWait(300);
        const Placement maximised = placementOf(session_, window);
        QCOMPARE(maximised.outer().size(), QSize(1280, 1024));
        checkDrawn(game, window, maximised.client.size());

        wmctrl({"-b", "remove,maximized_vert,maximized_horz"});
        checkDrawn(game, window, kSize);

        wmctrl({"-b", "add,fullscreen"});
        checkDrawn(game, window, {1280, 1024});

        wmctrl({"-b", "remove,fullscreen"});
        checkDrawn(game, window, kSize);

        // A size that the window manager passes on from someone else is undone.
        wmctrl({"-e", "0,-1,-1,800,600"});
        QTest::qWait(1000);
        checkDrawn(game, window, kSize);
    }

    void theOldStyleTitleIsRightInEveryLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << QStringLiteral("C");
        QTest::newRow("C.UTF-8") << QStringLiteral("C.UTF-8");
    }

    void theOldStyleTitleIsRightInEveryLocale() {
        QFETCH(QString, locale);
        RealGame game(session_.environment({"LANG=" + locale, "LC_ALL=" + locale}));
        QString why;
        QVERIFY2(game.start(&why), qPrintable(why));
        const QString window = game.windowId();
        // xprop turns the property into text of its own locale.
        const QStringList utf8{"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
        QCOMPARE(session_.run("xprop", {"-id", window, "WM_NAME"}, utf8),
                 QStringLiteral("WM_NAME(COMPOUND_TEXT) = \"%1\"").arg(kTitle));
        QCOMPARE(session_.run("xprop", {"-id", window, "_NET_WM_NAME"}, utf8),
                 QStringLiteral("_NET_WM_NAME(UTF8_STRING) = \"%1\"").arg(kTitle));
    }
};

QTEST_GUILESS_MAIN(WindowManager)
#include "tst_window_manager.moc"
