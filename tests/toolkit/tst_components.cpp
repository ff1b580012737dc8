// Pictures, clicks, labels and the button, in a shown window on the offscreen platform.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"

using namespace toolkit;

namespace {

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// White ground with a black square in the middle, as a keyed-out figure is drawn, and a black
// top-left corner: only the bottom-left pixel names the colour that is keyed out.
QImage figureOnWhite() {
    QImage image = filled({354, 415}, Qt::white);
    QPainter p(&image);
    p.fillRect(100, 100, 154, 215, Qt::black);
    p.fillRect(0, 0, 20, 20, Qt::black);
    return image;
}

// A form on a manual clock, so no timer ticks by itself during a test. The order of the members
// matters: the form is built on the timers, and the image, declared last, is destroyed before the
// form it was created on.
struct Window {
    TimerService timers{TimerService::ClockKind::Manual};
    TForm form{timers, "form"};
    Window() {
        form.setClientSize(300, 200);
        form.setColour(QColor(0, 0, 255));
    }
    void show() {
        form.show();
        // A failed check here marks the test as failed but returns only from this helper, so the
        // caller still goes on.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }
    // The event goes to the window and not to a component, so finding the component under the
    // point is part of what is tested.
    void click(QPoint at) { QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at); }
    // A 100 x 75 picture component in the top-left corner that counts its clicks.
    TImage& clickable(int& clicks) {
        image = std::make_unique<TImage>(&form, "i");
        image->setGeometry(0, 0, 100, 75);
        // The counter is held by reference, so it must live for as long as clicks can arrive.
        image->OnClick = [&clicks] { ++clicks; };
        return *image;
    }
    std::unique_ptr<TImage> image;
};

}  // namespace

class Components : public QObject {
    Q_OBJECT
  private slots:
    void copyingAPictureSharesItAndLeavesTheSourceAlone() {
        const TPicture source(filled({10, 10}, Qt::red));
        TPicture copy = source;
        QVERIFY(copy.sameAs(source));
        // Assigning gives the copy another picture; the source must still read red below.
        copy = TPicture(filled({10, 10}, Qt::green));
        QVERIFY(!copy.sameAs(source));
        QCOMPARE(source.pixmap().toImage().pixel(5, 5), qRgb(255, 0, 0));
    }

    void autoSizeTakesThePicturesNaturalSize() {
        Window w;
        TImage image(&w.form, "i");
        image.setGeometry(0, 0, 10, 10);
        // Set before the picture, so it is the picture's arrival that has to change the box from
        // 10 x 10 to 100 x 75.
        image.setAutoSize(true);
        image.setPicture(TPicture(filled({100, 75}, Qt::red)));
        QCOMPARE(image.size(), QSize(100, 75));
    }

    void clicksGoToTheTopmostVisibleComponent() {
        Window w;
        TImage below(&w.form, "below"), above(&w.form, "above");
        below.setGeometry(0, 0, 100, 75);
        above.setGeometry(96, 0, 100, 75);  // overlaps two columns, created later: on top
        int belowClicks = 0, aboveClicks = 0;
        below.OnClick = [&] { ++belowClicks; };
        above.OnClick = [&] { ++aboveClicks; };
        w.show();

        // x = 97 lies in both boxes, which span 0 to 99 and 96 to 195, so only the stacking
        // decides who gets the click.
        w.click({97, 10});
        QCOMPARE(aboveClicks, 1);
        QCOMPARE(belowClicks, 0);
        above.hide();
        w.click({97, 10});
        QCOMPARE(belowClicks, 1);
        QCOMPARE(aboveClicks, 1);
    }

    // A click is the left button pressed and released over the same component.
    void onlyALeftPressAndReleaseOverThePictureIsAClick_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("clicks");
        // The outer point is beyond the 100 x 75 picture but still within the 300 x 200 window, so
        // the window does receive the event.
        const QPoint in(50, 30), out(150, 130);
        QTest::newRow("left click") << Qt::LeftButton << in << in << false << 1;
        QTest::newRow("released outside") << Qt::LeftButton << in << out << false << 0;
        QTest::newRow("pressed outside") << Qt::LeftButton << out << in << false << 0;
        QTest::newRow("right button") << Qt::RightButton << in << in << false << 0;
        QTest::newRow("middle button") << Qt::MiddleButton << in << in << false << 0;
        QTest::newRow("double click: both presses count")
            << Qt::LeftButton << in << in << true << 2;
    }
    void onlyALeftPressAndReleaseOverThePictureIsAClick() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(bool, doubleClick);
        QFETCH(int, clicks);
        Window w;
        int counted = 0;
        w.clickable(counted);
        w.show();
        if (doubleClick) {
            // This sends two pairs of press and release at one point, so the row's release column
            // is not used.
            QTest::mouseDClick(w.form.windowHandle(), button, {}, press);
        } else {
            QTest::mousePress(w.form.windowHandle(), button, {}, press);
            QTest::mouseRelease(w.form.windowHandle(), button, {}, release);
        }
        QCOMPARE(counted, clicks);
    }

    // The key colour is the bottom-left pixel's; scaled into a smaller box it leaves no fringe
    // of that colour, so the window's blue shows all round the figure.
    void aStretchedTransparentPictureShowsNoKeyColour() {
        Window w;
        w.form.setClientSize(260, 260);
        TImage figure(&w.form, "figure");
        figure.setGeometry(20, 10, 201, 233);
        figure.setStretch(true);
        figure.setTransparent(true);
        figure.setPicture(TPicture(figureOnWhite()));
        w.show();

        const QImage shot = w.form.grab().toImage();
        int black = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Anything drawn is a blend of black and the window's blue, never of white.
                QVERIFY2(c.red() < 40 && c.green() < 40,
                         qPrintable(QString("(%1,%2) is %3").arg(x).arg(y).arg(c.name())));
                // Adds 1 for a pixel that is nearly black; the window's own blue is 255 and adds
                // nothing.
                black += c.blue() < 20;
            }
        }
        // The two black areas after scaling from 354 x 415 to 201 x 233, in whole pixels: 87 * 120
        // + 11 * 11 = 10561. The tenth allowed, 1056 pixels, leaves room for blended edges that
        // are not dark enough to count.
        const int expected =
            (154 * 201 / 354) * (215 * 233 / 415) + (20 * 201 / 354) * (20 * 233 / 415);
        QVERIFY2(std::abs(black - expected) < expected / 10, qPrintable(QString::number(black)));
    }

    void aLabelDrawsItsTextFromTheTopLeftAndCutsItAtItsBox() {
        Window w;
        TLabel label(&w.form, "l");
        label.setGeometry(30, 20, 60, 27);
        label.setTransparent(true);
        label.setFontColour(Qt::white);
        QFont font = label.font();
        font.setPixelSize(20);
        label.setFont(font);
        // Forty wide letters at 20 pixels need far more than the 60 pixels of the box, so the text
        // has to be cut on the right.
        label.setCaption(QString(40, QChar('W')));
        w.show();
        QCOMPARE(label.Caption(), QString(40, QChar('W')));

        const QImage shot = w.form.grab().toImage();
        int insideWhite = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                // Red tells the text from the ground, since the window's blue has none. Smoothed
                // edge pixels count once they are more than half white.
                const bool white = shot.pixelColor(x, y).red() > 128;
                const bool inside = QRect(30, 20, 60, 27).contains(x, y);
                QVERIFY2(!white || inside, qPrintable(QString("(%1,%2)").arg(x).arg(y)));
                insideWhite += white;
            }
        }
        // Without this, a label that drew nothing at all would pass the loop above.
        QVERIFY(insideWhite > 100);
        QCOMPARE(shot.pixelColor(10, 10), QColor(0, 0, 255));  // transparent: the window shows
    }

    void theSpaceBarClicksTheFocusedButton() {
        Window w;
        TButton button(&w.form, "b");
        button.setGeometry(2, 150, 153, 25);
        int clicks = 0;
        button.OnClick = [&] { ++clicks; };
        w.show();
        w.form.activateWindow();
        // Focus is only reported in an active window, so the checks below would be unreliable
        // before this.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        // The point lies inside the button. This click counts as the first and also gives the
        // button the focus that the key needs.
        w.click({50, 160});
        QCOMPARE(clicks, 1);
        QVERIFY(button.hasFocus());
        // The key is sent to the window, so it reaches the button through the focus alone.
        QTest::keyClick(w.form.windowHandle(), Qt::Key_Space);
        QCOMPARE(clicks, 2);
    }
};

QTEST_MAIN(Components)
#include "tst_components.moc"
