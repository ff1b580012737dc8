// The Windows program under Wine on a desktop of the test's own with a real X window manager
// (openbox), which frames its window, minimises it and brings it back as a task bar asks, at
// the screen's DPI of KIVO_SCALE (1 or 2) in a prefix of these runs' own.
//
// Wine tells a Windows program nothing of the frame that an X window manager draws: to the
// program its window has the frame Windows would give it at the DPI, which Wine keeps round the
// client area out of sight. The program centres that frame; across, where either frame is as
// wide on both sides, the window manager's is centred too.
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "DesktopSession.h"
#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "RealGame.h"
#include "Watch.h"
#include "WinePrefix.h"

namespace {

DesktopSession* session = nullptr;

double scale() {
    return qEnvironmentVariable("KIVO_SCALE", QStringLiteral("1")).toDouble();
}

// A box of the window's units in the screen's pixels.
QRect onDevice(const QRect& box, double s) {
    const auto at = [s](int unit) { return static_cast<int>(std::lround(unit * s)); };
    return QRect(QPoint(at(box.left()), at(box.top())),
                 QPoint(at(box.left() + box.width()) - 1, at(box.top() + box.height()) - 1));
}

const QRect kPauseButton = facts::component(QStringLiteral("PauseButton")).box;
const QPoint kBlueSpot(20, 300);

int field(const QString& text, const QString& name) {
    const QRegularExpression re(QRegularExpression::escape(name) + QStringLiteral(":\\s*(-?\\d+)"));
    return re.match(text).captured(1).toInt();
}

// The window manager's frame round the window's client area, from its _NET_FRAME_EXTENTS.
QRect managerFrame(const QString& window) {
    const QString info = session->run("xwininfo", {"-id", window});
    const QRect client(field(info, "Absolute upper-left X"), field(info, "Absolute upper-left Y"),
                       field(info, "Width"), field(info, "Height"));
    const QStringList e = session->run("xprop", {"-id", window, "-notype", "_NET_FRAME_EXTENTS"})
                              .section('=', 1)
                              .split(',');
    if (e.size() != 4) {
        return {};
    }
    return client.marginsAdded(QMargins(e[0].toInt(), e[2].toInt(), e[1].toInt(), e[3].toInt()));
}

// The window's rectangle, its client area's and the work area, as Windows has them.
struct WindowsFrame {
    QRect window, client, work;
};

std::optional<WindowsFrame> windowsFrame() {
    QProcess p;
    p.start(QStringLiteral(WINE_RUN), {QStringLiteral(WINDOW_COMMAND), QStringLiteral("frame")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return std::nullopt;
    }
    const QStringList v = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(' ');
    if (v.size() != 15) {
        return std::nullopt;
    }
    const auto rect = [&v](int at) {
        return QRect(QPoint(v[at].toInt(), v[at + 1].toInt()),
                     QPoint(v[at + 2].toInt() - 1, v[at + 3].toInt() - 1));
    };
    return WindowsFrame{rect(1), rect(6), rect(11)};
}

// How far a box lies off the middle of an area, across and down: the difference of the
// gaps on either side.
QPoint offCentre(const QRect& box, const QRect& area) {
    return {(box.left() - area.left()) - (area.right() - box.right()),
            (box.top() - area.top()) - (area.bottom() - box.bottom())};
}

}  // namespace

class WindowsWindowManager : public QObject {
    Q_OBJECT
    const double s_ = scale();
    std::unique_ptr<RealGame> game_;

    QImage button() const { return game_->grab(onDevice(kPauseButton, s_)); }

    // The space bar pauses the game, the button's caption changing, and again resumes it.
    void spacePausesAndResumes() {
        const QImage running = button();
        game_->xdotool({"key", "space"});
        QTRY_VERIFY_WITH_TIMEOUT(button() != running, 1500);
        QTest::qWait(300);
        QVERIFY2(button() != running, "the caption did not stay changed");
        game_->xdotool({"key", "space"});
        QTRY_COMPARE_WITH_TIMEOUT(button(), running, 1500);
    }

  private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("KIVO_WINE_PREFIX"), "run by the test command");
        QVERIFY2(wine::preparePrefix(static_cast<int>(std::lround(96 * s_))),
                 "no Wine prefix at the scale's DPI");
        game_ = std::make_unique<RealGame>(session->environment());
        QString why;
        QVERIFY2(game_->start(&why, {}, 60000), qPrintable(why));
        QTest::qWait(1000);
    }

    void cleanupTestCase() {
        game_.reset();
        wine::endServer();
    }

    // The window with the frame for the DPI lies centred on the work area within a pixel; the
    // window manager's frame, all on the screen, centred across within a pixel.
    void theFramedWindowIsCentred() {
        QVERIFY2(QFile::exists(QStringLiteral(WINDOW_COMMAND)), WINDOW_COMMAND
                 " is missing: the test command builds it (cmake --build "
                 "build/windows --target windows-test-helpers)");
        const auto frame = windowsFrame();
        QVERIFY2(frame, "the window's rectangles could not be read");
        QCOMPARE(frame->client.size(), onDevice(facts::kClientArea, s_).size());
        const QPoint off = offCentre(frame->window, frame->work);
        qInfo("with the frame for %d DPI the window lies %d px off the middle across, %d down",
              static_cast<int>(std::lround(96 * s_)), off.x(), off.y());
        QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
                 qPrintable(QStringLiteral("%1, %2 off").arg(off.x()).arg(off.y())));

        const QString window = game_->windowId();
        QTRY_VERIFY_WITH_TIMEOUT(managerFrame(window).isValid(), 5000);
        const QRect managed = managerFrame(window);
        const QRect screen(0, 0, 1280, 1024);
        const QPoint managedOff = offCentre(managed, screen);
        qInfo(
            "openbox's frame lies %d px from the top and %d from the bottom, %d px off the "
            "middle across",
            managed.top(), screen.bottom() - managed.bottom(), managedOff.x());
        QVERIFY2(screen.contains(managed), "the window manager's frame reaches off the screen");
        QVERIFY2(std::abs(managedOff.x()) <= 1,
                 qPrintable(QStringLiteral("%1 off across").arg(managedOff.x())));
    }

    // Minimised and brought back as a task bar asks, the window gives the focus back to the
    // button: the space bar pauses; after a click on the game's area, still.
    void theSpaceBarPausesOnceTheWindowIsMinimisedAndRestored() {
        const QString window = game_->windowId();
        spacePausesAndResumes();
        QVERIFY2(!QTest::currentTestFailed(), "no pause by the space bar once the window opened");
        const auto state = [&] { return session->run("xprop", {"-id", window, "WM_STATE"}); };
        game_->xdotool({"windowminimize", window});
        QTRY_VERIFY_WITH_TIMEOUT(state().contains("Iconic"), 5000);
        QTest::qWait(300);
        game_->xdotool({"windowactivate", window});
        QTRY_VERIFY_WITH_TIMEOUT(state().contains("Normal"), 5000);
        QTest::qWait(500);
        spacePausesAndResumes();
        QVERIFY2(!QTest::currentTestFailed(), "no pause by the space bar once restored");
        game_->click(onDevice(QRect(kBlueSpot, QSize(1, 1)), s_).topLeft());
        QTest::qWait(300);
        spacePausesAndResumes();
        QVERIFY2(!QTest::currentTestFailed(),
                 "no pause by the space bar after a click on the game");
    }
};

int main(int argc, char** argv) {
    // openbox on an X server of the test's own, kept until the tests end.
    DesktopSession desktop;
    QString why;
    if (!desktop.start(DesktopSession::Kind::Openbox, {1280, 1024}, &why)) {
        std::fprintf(stderr, "no openbox session: %s\n", qPrintable(why));
        return 1;
    }
    session = &desktop;
    qputenv("DISPLAY", desktop.environment().value(QStringLiteral("DISPLAY")).toLocal8Bit());
    QGuiApplication app(argc, argv);
    WindowsWindowManager test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_windows_window_manager.moc"
