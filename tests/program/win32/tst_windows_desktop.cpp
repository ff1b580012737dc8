// The Windows program's window as Windows itself frames and places it: under Wine's own
// desktop (a Windows desktop drawn in one X window), where Wine draws the frame and the title
// bar as Windows does, and maximises. The client area is found by the gun at rest, which lies
// at a known place in it. KIVO_SCALE 2: at 192 DPI, in the scaled runs' prefix, where the
// frame, the title bar and the client area are all twice as large.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <optional>

#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "RealGame.h"
#include "WinePrefix.h"
#include "Xdotool.h"

namespace {

int scale() {
    return qEnvironmentVariableIntValue("KIVO_SCALE") == 2 ? 2 : 1;
}

const int kScale = scale();
const QPoint kGunAt = facts::component(QStringLiteral("BaxAll")).box.topLeft() * kScale;
const QColor kBlue = QColor::fromRgb(facts::kWindowColour);
const QRect kClient(QPoint(0, 0), facts::kClientArea.size() * kScale);

// Wine's desktop of a size, with the program started in it; ended with the prefix's server.
class WineDesktop {
  public:
    explicit WineDesktop(QSize size) : size_(size) {}
    ~WineDesktop() {
        QProcess::execute(QStringLiteral(WINE_RUN), {"--server", "-k"});
        wine_.waitForFinished(10000);
    }

    bool start(QString* why) {
        const QString name =
            QStringLiteral("kivotrin-%1x%2").arg(size_.width()).arg(size_.height());
        wine_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        wine_.start(
            QStringLiteral(WINE_RUN),
            {"explorer",
             QStringLiteral("/desktop=%1,%2x%3").arg(name).arg(size_.width()).arg(size_.height()),
             QStringLiteral(WINDOWS_PROGRAM)});
        QElapsedTimer clock;
        clock.start();
        while (window_.isEmpty() && clock.elapsed() < 30000) {
            window_ = xdo::output({"search", "--onlyvisible", "--name", name + " - Wine desktop"})
                          .section('\n', 0, 0);
            QTest::qWait(100);
        }
        if (window_.isEmpty()) {
            *why = QStringLiteral("Wine's desktop did not appear");
        }
        return !window_.isEmpty();
    }

    QImage grab() const {
        return QGuiApplication::primaryScreen()
            ->grabWindow(window_.toULongLong())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    const QString& window() const { return window_; }

  private:
    QSize size_;
    QProcess wine_;
    QString window_;
};

// The client area's top-left in a shot of the desktop: where the gun at rest shows, less its
// place in the client area.
std::optional<QPoint> clientOrigin(const QImage& shot) {
    const QImage gun = generatedPicture(facts::kShotPicture[0], kScale);
    const int row = 120 * kScale;  // a row across the gun's stock, unlike any other
    const auto* wanted = reinterpret_cast<const QRgb*>(gun.constScanLine(row));
    for (int y = row; y + gun.height() - row <= shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x + gun.width() <= shot.width(); ++x) {
            if (std::equal(wanted, wanted + gun.width(), line + x) &&
                shot.copy(x, y - row, gun.width(), gun.height()) == gun) {
                return QPoint(x, y - row) - kGunAt;
            }
        }
    }
    return std::nullopt;
}

std::optional<QPoint> waitForClient(const WineDesktop& desktop, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (const auto origin = clientOrigin(desktop.grab())) {
            return origin;
        }
        QTest::qWait(100);
    }
    return std::nullopt;
}

// The window's outer box: from the client outwards, up to the desktop's own colour.
QRect outerBox(const QImage& shot, QPoint origin, QRgb desktop) {
    int left = origin.x(), right = origin.x() + kClient.right(), top = origin.y(),
        bottom = origin.y() + kClient.bottom();
    const int midY = origin.y() + 300 * kScale, midX = origin.x() + 300 * kScale;
    while (left > 0 && shot.pixel(left - 1, midY) != desktop) {
        --left;
    }
    while (right + 1 < shot.width() && shot.pixel(right + 1, midY) != desktop) {
        ++right;
    }
    while (top > 0 && shot.pixel(midX, top - 1) != desktop) {
        --top;
    }
    while (bottom + 1 < shot.height() && shot.pixel(midX, bottom + 1) != desktop) {
        ++bottom;
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Whether the client area starts within the frame's width of the shot's top-left corner: the
// second slot's pond shows there (the first is cut by the client's left edge).
bool clientNearTheTopLeft(const QImage& shot) {
    const QImage water = generatedPicture(facts::kRisePicture[0]);
    const QImage rising = generatedPicture(facts::kRisePicture[2]);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 10; ++x) {
            const QImage client = shot.copy(x, y, shot.width() - x, shot.height() - y);
            if (RealGame::shows(client, 2, water) || RealGame::shows(client, 2, rising)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class WindowsDesktop : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        if (kScale != 1) {
            QVERIFY2(qEnvironmentVariableIsSet("KIVO_WINE_PREFIX"), "run by the test command");
            QVERIFY2(wine::preparePrefix(96 * kScale), "no Wine prefix at the scale's DPI");
            return;
        }
        QVERIFY2(wine::makePrefix(), "no Wine prefix for the program");
    }

    // The client area is 595 x 423 inside Windows' frame (at the scale), the window centred
    // on the desktop within a pixel; maximised, the game stays at the top-left with blue to
    // the desktop's edges.
    void theWindowIsFramedCentredAndMaximisedAsOnWindows() {
        const QSize size = kScale == 1 ? QSize(1000, 700) : QSize(1260, 1000);
        WineDesktop desktop(size);
        QString why;
        QVERIFY2(desktop.start(&why), qPrintable(why));
        const auto origin = waitForClient(desktop, 30000);
        QVERIFY2(origin, "the game did not appear on Wine's desktop");
        const QImage shot = desktop.grab();
        const QRgb ground = shot.pixel(2, 2);
        QVERIFY(ground != kBlue.rgb());
        // Blue to the client's last column and row, the frame beyond.
        const int midY = 300 * kScale;
        QCOMPARE(shot.pixelColor(*origin + QPoint(kClient.right(), midY)), kBlue);
        QCOMPARE(shot.pixelColor(*origin + QPoint(20, kClient.bottom())), kBlue);
        QVERIFY(shot.pixelColor(*origin + QPoint(kClient.right() + 1, midY)) != kBlue);
        QVERIFY(shot.pixelColor(*origin + QPoint(20, kClient.bottom() + 1)) != kBlue);
        QVERIFY(shot.pixelColor(*origin + QPoint(-1, midY)) != kBlue);
        const QRect outer = outerBox(shot, *origin, ground);
        QVERIFY2(outer.top() < origin->y() - 10 * kScale, "no title bar above the client area");
        qInfo(
            "the framed window lies %d px from the left, %d from the right, %d from the top and "
            "%d from the bottom",
            outer.left(), size.width() - 1 - outer.right(), outer.top(),
            size.height() - 1 - outer.bottom());
        QVERIFY2(std::abs(outer.left() - (size.width() - 1 - outer.right())) <= 1 &&
                     std::abs(outer.top() - (size.height() - 1 - outer.bottom())) <= 1,
                 qPrintable(QStringLiteral("the window lies at %1,%2 %3x%4")
                                .arg(outer.x())
                                .arg(outer.y())
                                .arg(outer.width())
                                .arg(outer.height())));

        // A double click on the title bar maximises.
        const QPoint caption(outer.center().x(), (outer.top() + origin->y()) / 2);
        xdo::output({"mousemove", "--window", desktop.window(), QString::number(caption.x()),
                     QString::number(caption.y()), "click", "--repeat", "2", "--delay", "80", "1"});
        std::optional<QPoint> maximised;
        QTRY_VERIFY_WITH_TIMEOUT(
            (maximised = clientOrigin(desktop.grab())) && *maximised != *origin, 5000);
        const QImage big = desktop.grab();
        QVERIFY2(maximised->x() <= 8 * kScale && maximised->y() <= 40 * kScale,
                 qPrintable(QStringLiteral("the game lies at %1,%2 when maximised")
                                .arg(maximised->x())
                                .arg(maximised->y())));
        const QPoint corner(size.width() - 10, size.height() - 10);
        for (const QPoint p : {corner, QPoint(corner.x(), maximised->y() + midY),
                               QPoint(maximised->x() + 300 * kScale, corner.y())}) {
            QCOMPARE(big.pixelColor(p), kBlue);
        }
    }

    // On a desktop smaller than the window, it starts at the desktop's top-left corner, its
    // title bar in reach, rather than centred beyond the edges.
    void neverBeyondTheLeftOrTopEdge() {
        WineDesktop desktop(QSize(560, 380));
        QString why;
        QVERIFY2(desktop.start(&why), qPrintable(why));
        QTRY_VERIFY_WITH_TIMEOUT(clientNearTheTopLeft(desktop.grab()), 30000);
    }
};

QTEST_MAIN(WindowsDesktop)
#include "tst_windows_desktop.moc"
