// The Windows program's window as Windows itself frames and places it: under Wine's own
// desktop (a Windows desktop drawn in one X window), where Wine draws the frame and the title
// bar as Windows does, and maximises. The client area is found by the gun at rest, which lies
// at a known place in it.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <optional>

#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "RealGame.h"
#include "Xdotool.h"

namespace {

const QPoint kGunAt = facts::component(QStringLiteral("BaxAll")).box.topLeft();
const QColor kBlue = QColor::fromRgb(facts::kWindowColour);
const QRect kClient = facts::kClientArea;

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
    const QImage gun = generatedPicture(facts::kShotPicture[0]);
    const int row = 120;  // a row across the gun's stock, unlike any other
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
    const int midY = origin.y() + 300, midX = origin.x() + 300;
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
        QProcess prefix;
        prefix.setProcessChannelMode(QProcess::ForwardedChannels);
        prefix.start(QStringLiteral(WINE_RUN), {QStringLiteral("--make-prefix")});
        QVERIFY2(prefix.waitForFinished(180000) && prefix.exitCode() == 0,
                 "no Wine prefix for the program");
    }

    // The client area is 595 x 423 inside Windows' frame, the window centred on the desktop;
    // maximised, the game stays at the top-left with blue to the desktop's edges.
    void theWindowIsFramedCentredAndMaximisedAsOnWindows() {
        WineDesktop desktop(QSize(1000, 700));
        QString why;
        QVERIFY2(desktop.start(&why), qPrintable(why));
        const auto origin = waitForClient(desktop, 30000);
        QVERIFY2(origin, "the game did not appear on Wine's desktop");
        const QImage shot = desktop.grab();
        const QRgb ground = shot.pixel(2, 2);
        QVERIFY(ground != kBlue.rgb());
        // Blue to the client's last column and row, the frame beyond.
        QCOMPARE(shot.pixelColor(*origin + QPoint(kClient.right(), 300)), kBlue);
        QCOMPARE(shot.pixelColor(*origin + QPoint(20, kClient.bottom())), kBlue);
        QVERIFY(shot.pixelColor(*origin + QPoint(kClient.right() + 1, 300)) != kBlue);
        QVERIFY(shot.pixelColor(*origin + QPoint(20, kClient.bottom() + 1)) != kBlue);
        QVERIFY(shot.pixelColor(*origin + QPoint(-1, 300)) != kBlue);
        const QRect outer = outerBox(shot, *origin, ground);
        QVERIFY2(outer.top() < origin->y() - 10, "no title bar above the client area");
        QVERIFY2(std::abs(outer.left() - (1000 - 1 - outer.right())) <= 1 &&
                     std::abs(outer.top() - (700 - 1 - outer.bottom())) <= 1,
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
        QVERIFY2(maximised->x() <= 8 && maximised->y() <= 40,
                 qPrintable(QStringLiteral("the game lies at %1,%2 when maximised")
                                .arg(maximised->x())
                                .arg(maximised->y())));
        for (const QPoint p : {QPoint(990, 690), QPoint(990, maximised->y() + 300),
                               QPoint(maximised->x() + 300, 690)}) {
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
