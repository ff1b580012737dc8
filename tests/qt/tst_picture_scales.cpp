// The real window on an X screen of the test's own, scaled by QT_SCALE_FACTOR (the test
// command runs it at 1, 1.5, 2 and 3), read back from the X server as a player sees it: the
// pictures are those drawn for the scale, pixel for pixel at a whole scale and smoothly
// scaled down from the next larger set at a fractional one; the water rows have no seams; the
// keyed figure has no fringe of its key colour; and a click at the screen's own pixels still
// lands on the head it points at.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GameFixture.h"
#include "PrivateDisplayMain.h"
#include "PrivateServers.h"
#include "QtFrontEnd.h"
#include "ScaledPictures.h"
#include "ScaledWindow.h"
#include "TImage.h"

namespace {

using sets::Distance;
using sets::distance;
using sets::setFor;
using xscreen::clientOnScreen;
using xscreen::onDevice;

// Room for the window at scale 3.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1440;

qreal scale() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

bool whole(qreal s) {
    return s == std::floor(s);
}

QRect boxOf(const char* component) {
    return facts::component(component).box;
}

}  // namespace

class PictureScales : public QObject {
    Q_OBJECT

    const qreal s_ = scale();

  private slots:
    void initTestCase() {
        GameFixture f;
        QCOMPARE(f.window().devicePixelRatioF(), s_);
        qInfo("scale %.2f shows the pictures drawn for %d", s_, setFor(s_));
    }

    void aHeadAtFullHeightIsThePictureDrawnForTheScale() {
        GameFixture f;
        f.riseTo(9, 9);
        QCOMPARE(f.pictureShown("Kivo9"), QStringLiteral("Image9"));
        const QRect box = onDevice(boxOf("Kivo9"), s_);
        const QImage shown = clientOnScreen(f, s_).copy(box);
        const QImage drawn = generatedPicture(QStringLiteral("Image9"), setFor(s_));
        if (whole(s_)) {
            QCOMPARE(shown, drawn);
            return;
        }
        // Away from the box's edge, whose pixels the screen's grid cuts.
        const QRect inner = QRect(QPoint(), box.size()).adjusted(1, 1, -1, -1);
        const QImage scaled =
            drawn.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Distance d = distance(shown.copy(inner), scaled.copy(inner));
        qInfo("head: %s", qPrintable(d.text()));
        QVERIFY2(d.mean <= 1.0 && d.worst <= 24, qPrintable(d.text()));
        // Closer than the 1x picture enlarged: the screen shows the larger set's detail.
        const QImage enlarged =
            generatedPicture(QStringLiteral("Image9"), 1)
                .scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const Distance fromSmall = distance(shown.copy(inner), enlarged.copy(inner));
        qInfo("head against the 1x picture enlarged: %s", qPrintable(fromSmall.text()));
        QVERIFY2(fromSmall.mean > 2 * d.mean + 1, qPrintable(fromSmall.text()));
    }

    // The slots tile the two rows of water edge to edge (and overlap a little): no pixel of
    // the window's own colour shows between them, at any scale.
    void theWaterRowsHaveNoSeams() {
        GameFixture f;
        for (int k = 1; k <= facts::kSlotCount; ++k) {
            QCOMPARE(f.pictureShown(facts::slot(k).picture), QStringLiteral("Image1"));
        }
        const QImage shot = clientOnScreen(f, s_);
        const int rows =
            static_cast<int>(std::floor(facts::kSlotRows.height() * s_));  // whole pixels
        if (const auto at = sets::seam(shot, rows, facts::kWindowColour)) {
            QFAIL(qPrintable(
                QStringLiteral("the window's blue at (%1, %2)").arg(at->x()).arg(at->y())));
        }
    }

    // Around the figure (where the picture drawn for the scale holds its key colour, white)
    // only the window's blue and the figure's dark edge blended with it show; inside, the
    // figure is the large set's picture scaled to its box.
    void theKeyedFigureHasNoFringeAndIsDrawnFromTheSetForTheScale() {
        GameFixture f;
        QVERIFY(f.widget("Zorp1").isVisible());
        const QRect box = onDevice(boxOf("Zorp1"), s_);
        const QImage shown = clientOnScreen(f, s_).copy(box);
        const QImage drawn = generatedPicture(QStringLiteral("Zorp1"), setFor(s_));
        const QImage cover = sets::keyCover(drawn, box.size());
        const QImage scaled =
            drawn.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(sets::fringe(shown, cover), 0);
        int inside = 0;
        QImage insideShown(box.size(), QImage::Format_RGB32);
        QImage insideDrawn(box.size(), QImage::Format_RGB32);
        insideShown.fill(Qt::black);
        insideDrawn.fill(Qt::black);
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < box.width(); ++x) {
                if (qGray(cover.pixel(x, y)) == 255) {
                    ++inside;
                    insideShown.setPixel(x, y, shown.pixel(x, y));
                    insideDrawn.setPixel(x, y, scaled.pixel(x, y));
                }
            }
        }
        QVERIFY(inside > box.width() * box.height() / 4);
        const Distance d = distance(insideShown, insideDrawn);
        qInfo("figure inside its edge: %s", qPrintable(d.text()));
        QVERIFY2(d.mean <= 0.5, qPrintable(d.text()));
    }

    // The player's click at the screen's pixels of the head's middle, through the X server.
    void aClickOnAHeadAtFullHeightHitsIt() {
        GameFixture f;
        f.riseTo(9, 9);
        QCoreApplication::processEvents();
        QVERIFY(xscreen::clickThroughX(f, boxOf("Kivo9").center(), s_));
        QTRY_COMPARE(f.state().HitCount, 1);
    }
};

int main(int argc, char** argv) {
    return runOnPrivateDisplay<PictureScales>(
        argc, argv, {.width = kScreenWidth, .height = kScreenHeight, .screens = 1, .cookies = {}});
}

#include "tst_picture_scales.moc"
