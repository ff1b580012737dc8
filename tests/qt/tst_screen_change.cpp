// The real window on an X server of the test's own whose one screen is split into monitors of
// scales 1, 1.5 and 2 (each monitor is a screen to Qt, scaled by its own factor). The window is
// moved by the X server, as a window manager or a player's drag would, from the scale-1 monitor
// to another and back: it takes the new monitor's device pixel ratio and draws again from the
// set for it (pixel for pixel at 2, smoothly scaled down from the 2x set at 1.5), the keyed
// figure keeps no fringe of its key colour, and a click at the new monitor's pixels still hits
// the head it points at.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ChildProcess.h"
#include "GameFixture.h"
#include "PrivateDisplayMain.h"
#include "PrivateServers.h"
#include "QtFrontEnd.h"
#include "ScaledPictures.h"
#include "ScaledWindow.h"
#include "TImage.h"
#include "Xdotool.h"

namespace {

using sets::Distance;
using sets::distance;
using sets::setFor;
using xscreen::clientOnScreen;
using xscreen::onDevice;

// Monitors side by side on one X screen, each with room for the window at its scale.
struct Monitor {
    const char* name;
    qreal scale;
    int left;  // in the X screen's pixels
};
constexpr int kMonitorWidth = 1280;
constexpr int kMonitorHeight = 1000;
const Monitor kMonitors[] = {
    {"LEFT", 1.0, 0}, {"MIDDLE", 1.5, kMonitorWidth}, {"RIGHT", 2.0, 2 * kMonitorWidth}};

const Monitor& monitor(const QString& name) {
    for (const Monitor& m : kMonitors) {
        if (name == QLatin1String(m.name)) {
            return m;
        }
    }
    qFatal("no monitor %s", qPrintable(name));
}

QRect boxOf(const char* component) {
    return facts::component(component).box;
}

// Splits the X screen into the monitors. The first takes the server's one output, so that it
// replaces the monitor that covers the whole screen and stays the primary one.
bool splitIntoMonitors(const std::string& display, std::string* why) {
    for (const Monitor& m : kMonitors) {
        const std::string geometry = std::to_string(kMonitorWidth) + "/300x" +
                                     std::to_string(kMonitorHeight) + "/250+" +
                                     std::to_string(m.left) + "+0";
        ChildProcess xrandr;
        const bool first = m.left == 0;
        if (!xrandr.start({"xrandr", "--setmonitor", m.name, geometry, first ? "screen" : "none"},
                          {"DISPLAY=" + display}, "/dev/null") ||
            !xrandr.waitFor(10000) || !xrandr.succeeded()) {
            *why =
                std::string("xrandr (of x11-xserver-utils) could not make the monitor ") + m.name;
            return false;
        }
    }
    return true;
}

}  // namespace

class ScreenChange : public QObject {
    Q_OBJECT

    // Moves the window's top-left a little inside the monitor, through the X server.
    static bool moveTo(GameFixture& f, const Monitor& m) {
        return xdo::succeeds({QStringLiteral("windowmove"), QString::number(f.window().winId()),
                              QString::number(m.left + 20), QStringLiteral("20")});
    }

    // The head at full height is the picture of the set for the scale: pixel for pixel at a
    // whole scale, the larger set smoothly scaled to the box at a fractional one.
    static void headIsDrawnForTheScale(GameFixture& f, qreal s) {
        const QRect box = onDevice(boxOf("Kivo9"), s);
        const QImage shown = clientOnScreen(f, s).copy(box);
        const QImage drawn = generatedPicture(QStringLiteral("Image9"), setFor(s));
        if (s == std::floor(s)) {
            QCOMPARE(shown, drawn);
            return;
        }
        const QRect inner = QRect(QPoint(), box.size()).adjusted(1, 1, -1, -1);
        const QImage scaled =
            drawn.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Distance d = distance(shown.copy(inner), scaled.copy(inner));
        QVERIFY2(d.mean <= 1.0 && d.worst <= 24, qPrintable(d.text()));
    }

    // Where the picture drawn for the scale holds its key colour (white), no light pixel.
    static void figureHasNoFringe(GameFixture& f, qreal s) {
        const QRect box = onDevice(boxOf("Zorp1"), s);
        const QImage shown = clientOnScreen(f, s).copy(box);
        const QImage cover =
            sets::keyCover(generatedPicture(QStringLiteral("Zorp1"), setFor(s)), box.size());
        QCOMPARE(sets::fringe(shown, cover), 0);
    }

    static void clickOnTheHeadHits(GameFixture& f, qreal s) {
        QVERIFY(xscreen::clickThroughX(f, boxOf("Kivo9").center(), s));
        QTRY_COMPARE(f.state().HitCount, 1);
    }

  private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::screens().size(), 3);
        for (const QScreen* screen : QGuiApplication::screens()) {
            QCOMPARE(screen->devicePixelRatio(), monitor(screen->name()).scale);
        }
        QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("LEFT"));
    }

    // The monitors the window is moved through, one after another, from the scale-1 one.
    void movedToAnotherScreenItDrawsForIt_data() {
        QTest::addColumn<QStringList>("route");
        QTest::newRow("1 to 2") << QStringList{QStringLiteral("RIGHT")};
        QTest::newRow("1 to 1.5") << QStringList{QStringLiteral("MIDDLE")};
        QTest::newRow("1 to 2 and back to 1")
            << QStringList{QStringLiteral("RIGHT"), QStringLiteral("LEFT")};
    }

    void movedToAnotherScreenItDrawsForIt() {
        QFETCH(QStringList, route);
        GameFixture f;
        f.riseTo(9, 9);
        QCOMPARE(f.window().screen()->name(), QStringLiteral("LEFT"));
        // Drawn first for scale 1, so that what follows is drawn again.
        headIsDrawnForTheScale(f, 1.0);
        if (QTest::currentTestFailed()) {
            return;
        }
        for (const QString& name : route) {
            const Monitor& m = monitor(name);
            QVERIFY(moveTo(f, m));
            QTRY_COMPARE(f.window().screen()->name(), name);
            QTRY_COMPARE(f.window().devicePixelRatioF(), m.scale);
            QVERIFY(f.window().screen()->geometry().contains(f.window().frameGeometry()));
            // The window keeps its size in its own units, in the new monitor's pixels.
            QTRY_COMPARE(f.window().screen()->grabWindow(f.window().winId()).size(),
                         (QSizeF(f.window().size()) * m.scale).toSize());
            headIsDrawnForTheScale(f, m.scale);
            figureHasNoFringe(f, m.scale);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        clickOnTheHeadHits(f, monitor(route.last()).scale);
    }
};

// The X server and its monitors first, then the application joins it.
int main(int argc, char** argv) {
    // Each monitor's ratio, by its name, for Qt, which joins the server once it is split.
    const auto splitWithRatios = [](const std::string& display, std::string* why) {
        if (!splitIntoMonitors(display, why)) {
            return false;
        }
        std::string factors;
        for (const Monitor& m : kMonitors) {
            factors += std::string(m.name) + "=" + QByteArray::number(m.scale).toStdString() + ";";
        }
        setenv("QT_SCREEN_SCALE_FACTORS", factors.c_str(), 1);
        unsetenv("QT_SCALE_FACTOR");
        return true;
    };
    return runOnPrivateDisplay<ScreenChange>(
        argc, argv,
        {.width = 3 * kMonitorWidth, .height = kMonitorHeight, .screens = 1, .cookies = {}},
        splitWithRatios);
}

#include "tst_screen_change.moc"
