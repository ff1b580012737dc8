// The Windows program under Wine with the screen's DPI set to the scale the test command runs
// it at (KIVO_SCALE: 1.5, 2 and 3), in a Wine prefix of these runs' own, seen through
// screenshots as a player sees it: the client area grown by the scale; the pictures those drawn
// for the scale, pixel for pixel at a whole scale and smoothly scaled down from the next larger
// set at a fractional one; no seams between the slots; the keyed figure without a fringe; the
// icon of the size for the scale; and a click at the screen's pixels on a head at full height
// hits it.
//
// KIVO_DPI_CHANGES (scales, "2 1"): once the window shows, it is told in turn that its
// monitor's DPI changed to each (WM_DPICHANGED, as Windows sends it when the window moves to
// another monitor or the scale is changed, which Wine never does), and refits its client area
// each time; the checks above then hold at the last scale. KIVO_SCREEN (WIDTHxHEIGHT): the
// test runs on a private X server of that size, for a window larger than the test command's.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "PrivateServers.h"
#include "RealGame.h"
#include "ScaledPictures.h"
#include "WinePrefix.h"

namespace {

using sets::Distance;
using sets::distance;
using sets::setFor;

const QRect kFigure = facts::component(QStringLiteral("Zorp1")).box;

double scale() {
    return qEnvironmentVariable("KIVO_SCALE", QStringLiteral("1")).toDouble();
}

std::vector<double> dpiChanges() {
    std::vector<double> scales;
    for (const QString& s :
         qEnvironmentVariable("KIVO_DPI_CHANGES").split(' ', Qt::SkipEmptyParts)) {
        scales.push_back(s.toDouble());
    }
    return scales;
}

int dpiFor(double s) {
    return static_cast<int>(std::lround(96 * s));
}

QSize clientSize(double s) {
    const QSize units = facts::kClientArea.size();
    return {static_cast<int>(std::lround(units.width() * s)),
            static_cast<int>(std::lround(units.height() * s))};
}

// A box of the window's units in the screen's pixels: each edge rounded on its own.
QRect onDevice(const QRect& box, double s) {
    const auto at = [s](int unit) { return static_cast<int>(std::lround(unit * s)); };
    return QRect(QPoint(at(box.left()), at(box.top())),
                 QPoint(at(box.left() + box.width()) - 1, at(box.top() + box.height()) - 1));
}

// A frame of the set as the slot shows it on the screen: the set's pixels at a whole scale,
// scaled smoothly to the slot's device box at a fractional one.
QImage slotFrame(const QString& name, double s) {
    const QImage drawn = generatedPicture(name, setFor(s));
    const QSize device = onDevice(RealGame::slotBox(1), s).size();
    return drawn.size() == device
               ? drawn
               : drawn.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The distance of a slot's middle (where no other slot overlaps it) from a frame.
Distance slotDistance(const QImage& shot, int k, const QImage& frame, double s) {
    const QRect box = onDevice(RealGame::slotBox(k), s);
    const QRect middle = onDevice(RealGame::slotBox(k).adjusted(10, 5, -10, -5), s);
    return distance(shot.copy(middle), frame.copy(middle.translated(-box.topLeft())));
}

// Whether the slot shows the frame: exactly at a whole scale; at a fractional one as near
// as two smooth scalings of the same pixels come.
bool slotShows(const QImage& shot, int k, const QImage& frame, double s) {
    const Distance d = slotDistance(shot, k, frame, s);
    return s == std::floor(s) ? d.worst == 0 : d.mean <= 2.0 && d.worst <= 48;
}

}  // namespace

class WindowsScales : public QObject {
    Q_OBJECT
    double s_ = scale();  // the window's scale: the screen's, then each one it is told of
    RealGame game;

    struct FullHeight {
        int slot = 0;
        QImage shot;
        QString frame;  // the store frame it showed
        Distance distance;
    };

    // The first slot seen with a head at full height (either frame of it).
    FullHeight waitForAHeadAtFullHeight(int timeoutMs) {
        const QString names[] = {
            QString::fromLatin1(facts::kRisePicture[facts::kFirstHittableStep]),
            QString::fromLatin1(facts::kRisePicture[facts::kFirstHittableStep + 1])};
        const QImage frames[] = {slotFrame(names[0], s_), slotFrame(names[1], s_)};
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            const QImage shot = game.grab();
            for (int k = 1; k <= facts::kSlotCount; ++k) {
                for (int i = 0; i < 2; ++i) {
                    if (slotShows(shot, k, frames[i], s_)) {
                        return {k, shot, names[i], slotDistance(shot, k, frames[i], s_)};
                    }
                }
            }
            QTest::qWait(30);
        }
        return {};
    }

  private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("KIVO_WINE_PREFIX"), "run by the test command");
        const int dpi = dpiFor(s_);
        QVERIFY2(wine::preparePrefix(dpi), "no Wine prefix at the scale's DPI");
        QString why;
        QVERIFY2(game.start(&why, {}, 60000), qPrintable(why));
        qInfo("scale %.2f (%d dpi) shows the pictures drawn for %d", s_, dpi, setFor(s_));
        if (!dpiChanges().empty()) {
            QVERIFY2(QFile::exists(QStringLiteral(DPI_CHANGE_SENDER)), DPI_CHANGE_SENDER
                     " is missing: the test command builds it (cmake --build "
                     "build/windows-build/win32 --target send-dpi-change)");
        }
        for (const double to : dpiChanges()) {
            QTRY_COMPARE_WITH_TIMEOUT(game.grab().size(), clientSize(s_), 10000);
            // The window drawn at the old scale first, so that the change redraws it.
            const QImage water = slotFrame(facts::kRisePicture[0], s_);
            QImage shot;
            QTRY_VERIFY_WITH_TIMEOUT((shot = game.grab(), slotShows(shot, 1, water, s_) ||
                                                              slotShows(shot, 12, water, s_)),
                                     10000);
            QVERIFY2(wine::run({QStringLiteral(DPI_CHANGE_SENDER), QString::number(dpiFor(s_)),
                                QString::number(dpiFor(to))},
                               30000),
                     "the window was not told of the new DPI");
            qInfo("told the window its DPI changed from %d to %d", dpiFor(s_), dpiFor(to));
            s_ = to;
        }
    }

    void cleanupTestCase() {
        game.process().kill();
        game.process().waitForFinished(10000);
        wine::endServer();
    }

    // The client area is 595 x 423 at the scale, and the pictures of the slots are those
    // drawn for it, edge to edge: no pixel of the window's blue between the two rows' slots.
    void theClientAreaAndTheWaterAreDrawnForTheScale() {
        QTRY_COMPARE_WITH_TIMEOUT(game.grab().size(), clientSize(s_), 10000);
        const QImage water = slotFrame(facts::kRisePicture[0], s_);
        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT(
            (shot = game.grab(), slotShows(shot, 1, water, s_) || slotShows(shot, 12, water, s_)),
            10000);
        const int rows = static_cast<int>(std::floor(facts::kSlotRows.height() * s_));
        if (const auto at = sets::seam(shot, rows, facts::kWindowColour)) {
            QFAIL(qPrintable(
                QStringLiteral("the window's blue at (%1, %2)").arg(at->x()).arg(at->y())));
        }
    }

    // Around the figure, where the picture of the set holds its key colour, the key never
    // shows nor tints the edge; inside, the figure is that picture in its stretched box.
    void theKeyedFigureHasNoFringe() {
        const QRect box = onDevice(kFigure, s_);
        const QImage shot = game.grab();
        const QRect seen = box.intersected(shot.rect());
        const QImage drawn = generatedPicture(QStringLiteral("Zorp1"), setFor(s_));
        const QImage cover = sets::keyCover(drawn, box.size());
        const QImage scaled =
            drawn.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int light = 0, inside = 0;
        double off = 0;
        for (int y = 0; y < seen.height(); ++y) {
            for (int x = 0; x < seen.width(); ++x) {
                const QRgb p = shot.pixel(seen.topLeft() + QPoint(x, y));
                if (qGray(cover.pixel(x, y)) < 255) {
                    light += qRed(p) >= 160 && qGreen(p) >= 160;
                } else {
                    ++inside;
                    const QRgb q = scaled.pixel(x, y);
                    off += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                     std::abs(qBlue(p) - qBlue(q))});
                }
            }
        }
        QCOMPARE(light, 0);
        QVERIFY(inside > seen.width() * seen.height() / 4);
        qInfo("figure inside its outline: mean channel %.2f off", off / inside);
        QVERIFY2(off / inside <= 3.0, qPrintable(QString::number(off / inside)));
    }

    // The window's large icon is the size drawn for the scale (in 32-bit colour; at scale 1
    // the 32 px image of the icon file's two 16-colour ones), not a smaller one enlarged;
    // where no size is drawn for the scale (96 px at 3), the next larger one scaled down by
    // the system.
    void theWindowsIconIsTheSizeDrawnForTheScale() {
        const int size = static_cast<int>(std::lround(32 * s_));
        int from = size;
        while (from <= 256 && from != 32 &&
               !QFile::exists(generatedPath(QStringLiteral("MAINICON-%1.png").arg(from)))) {
            ++from;
        }
        QImage drawn;
        if (from == 32) {
            QImageReader file(generatedPath(QStringLiteral("MAINICON.ico")));
            do {
                drawn = file.read();
            } while (!drawn.isNull() && drawn.width() != 32 && file.jumpToNextImage());
        } else {
            drawn.load(generatedPath(QStringLiteral("MAINICON-%1.png").arg(from)));
        }
        QVERIFY2(drawn.width() == from,
                 qPrintable(QStringLiteral("no icon of %1 px or more").arg(size)));
        std::map<int, QImage> icons;
        QTRY_VERIFY_WITH_TIMEOUT((icons = windowIcons(game.windowId())).count(size) == 1, 5000);
        if (from == size) {
            QCOMPARE(icons.at(size), drawn.convertToFormat(QImage::Format_ARGB32));
            return;
        }
        const auto premultiplied = [](const QImage& image) {
            return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        const Distance d = distance(premultiplied(icons.at(size)),
                                    premultiplied(drawn.scaled(size, size, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation)));
        qInfo("the %d px icon against the %d px one scaled down: %s", size, from,
              qPrintable(d.text()));
        QVERIFY2(d.mean <= 4.0, qPrintable(d.text()));
    }

    // A click at the screen's pixels on a head at full height (the picture drawn for the
    // scale) hits it: the slot shows the splat.
    void aClickOnAHeadAtFullHeightHits() {
        const FullHeight head = waitForAHeadAtFullHeight(30000);
        const int k = head.slot;
        const QImage& shot = head.shot;
        QVERIFY2(k != 0, "no head reached full height in 30 s");
        qInfo("slot %d shows %s of the set: %s", k, qPrintable(head.frame),
              qPrintable(head.distance.text()));
        if (s_ != std::floor(s_)) {
            // Closer than the 1x picture enlarged: the screen shows the larger set's detail.
            const QImage small = generatedPicture(head.frame, 1);
            const QImage enlarged = small.scaled(onDevice(RealGame::slotBox(k), s_).size(),
                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const Distance fromSmall = slotDistance(shot, k, enlarged, s_);
            qInfo("against the 1x picture enlarged: %s", qPrintable(fromSmall.text()));
            QVERIFY2(fromSmall.mean > 2 * head.distance.mean + 1, qPrintable(fromSmall.text()));
        }
        game.click(onDevice(RealGame::slotBox(k), s_).center());
        const QImage splat = slotFrame(facts::kDeathPicture[3], s_);
        QTRY_VERIFY_WITH_TIMEOUT(slotShows(game.grab(), k, splat, s_), 2000);
    }
};

int main(int argc, char** argv) {
    // A private X server of the size asked for, kept until the tests end.
    PrivateDisplay display;
    if (const QString screen = qEnvironmentVariable("KIVO_SCREEN"); !screen.isEmpty()) {
        const QStringList size = screen.split('x');
        PrivateDisplay::Options options;
        options.width = size.value(0).toInt();
        options.height = size.value(1).toInt();
        std::string why;
        if (options.width <= 0 || options.height <= 0 || !display.start(&why, options)) {
            std::fprintf(stderr, "no private X server of %s: %s\n", qPrintable(screen),
                         why.c_str());
            return 1;
        }
        qputenv("DISPLAY", QByteArray::fromStdString(display.name()));
    }
    QGuiApplication app(argc, argv);
    WindowsScales test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_windows_scales.moc"
