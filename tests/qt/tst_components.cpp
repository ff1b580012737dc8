// Pictures, clicks, labels and the button as the Qt front end shows them, in a shown window on
// the offscreen platform. The rules of the components themselves are tested in the core.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <string>

#include "QtFrontEnd.h"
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

struct Window {
    TimerService timers{TimerService::ClockKind::Manual};
    TForm form{timers, "form"};
    qt::FormWindow& window = qt::widget(form);
    Window() {
        form.setClientSize(300, 200);
        form.setColour(clBlue);
    }
    void show() {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QWindow* handle() const { return window.windowHandle(); }
    void click(QPoint at) { QTest::mouseClick(handle(), Qt::LeftButton, {}, at); }
    // A 100 x 75 picture component in the top-left corner that counts its clicks.
    TImage& clickable(int& clicks) {
        auto* image = form.add<TImage>("i");
        image->setBounds(0, 0, 100, 75);
        image->OnClick = [&clicks] { ++clicks; };
        return *image;
    }
};

}  // namespace

class Components : public QObject {
    Q_OBJECT
  private slots:
    void clicksGoToTheTopmostVisibleComponent() {
        Window w;
        TImage& below = *w.form.add<TImage>("below");
        TImage& above = *w.form.add<TImage>("above");
        below.setBounds(0, 0, 100, 75);
        above.setBounds(96, 0, 100, 75);  // overlaps two columns, created later: on top
        int belowClicks = 0, aboveClicks = 0;
        below.OnClick = [&] { ++belowClicks; };
        above.OnClick = [&] { ++aboveClicks; };
        w.show();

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
            QTest::mouseDClick(w.handle(), button, {}, press);
        } else {
            QTest::mousePress(w.handle(), button, {}, press);
            QTest::mouseRelease(w.handle(), button, {}, release);
        }
        QCOMPARE(counted, clicks);
    }

    // The key colour is the bottom-left pixel's; scaled into a smaller box it leaves no fringe
    // of that colour, so the window's blue shows all round the figure.
    void aStretchedTransparentPictureShowsNoKeyColour() {
        Window w;
        w.form.setClientSize(260, 260);
        TImage& figure = *w.form.add<TImage>("figure");
        figure.setBounds(20, 10, 201, 233);
        figure.setStretch(true);
        figure.setTransparent(true);
        figure.setPicture(qt::picture(figureOnWhite()));
        w.show();

        const QImage shot = w.window.grab().toImage();
        int black = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Anything drawn is a blend of black and the window's blue, never of white.
                QVERIFY2(c.red() < 40 && c.green() < 40,
                         qPrintable(QString("(%1,%2) is %3").arg(x).arg(y).arg(c.name())));
                black += c.blue() < 20;
            }
        }
        const int expected =
            (154 * 201 / 354) * (215 * 233 / 415) + (20 * 201 / 354) * (20 * 233 / 415);
        QVERIFY2(std::abs(black - expected) < expected / 10, qPrintable(QString::number(black)));
    }

    // The program draws the figure that its first frame shows on a thread of its own while
    // the window is built; what the window shows is the same as drawn on the window's thread,
    // for the picture and the box the component has when the window is painted.
    void aFigureDrawnAsideLooksAsDrawnOnTheWindowsThread_data() {
        QTest::addColumn<bool>("pictureChanged");
        QTest::addColumn<bool>("boxChanged");
        QTest::newRow("as it was") << false << false;
        QTest::newRow("another picture set meanwhile") << true << false;
        QTest::newRow("another box set meanwhile") << false << true;
    }
    void aFigureDrawnAsideLooksAsDrawnOnTheWindowsThread() {
        QFETCH(bool, pictureChanged);
        QFETCH(bool, boxChanged);
        const auto figureIn = [](Window& w) -> TImage& {
            w.form.setClientSize(260, 260);
            TImage& figure = *w.form.add<TImage>("figure");
            figure.setBounds(20, 10, 201, 233);
            figure.setStretch(true);
            figure.setTransparent(true);
            figure.setPicture(TPicture::fromFile("Zorp1.bmp"));
            return figure;
        };
        const auto changes = [&](TImage& figure) {
            if (pictureChanged) {
                figure.setPicture(TPicture::fromFile("Zorp2.bmp"));
            }
            if (boxChanged) {
                figure.setBounds(30, 20, 150, 200);
            }
        };
        Window aside;
        TImage& drawnAside = figureIn(aside);
        aside.window.drawFirstFramePicturesAside();
        auto& widget = dynamic_cast<qt::ImageWidget&>(qt::widget(drawnAside));
        QVERIFY(widget.drawingAside());
        changes(drawnAside);
        aside.show();
        QVERIFY(!widget.drawingAside());

        Window here;
        changes(figureIn(here));
        here.show();
        QCOMPARE(aside.window.grab().toImage(), here.window.grab().toImage());
    }

    void aLabelDrawsItsTextFromTheTopLeftAndCutsItAtItsBox() {
        Window w;
        TLabel& label = *w.form.add<TLabel>("l");
        label.setBounds(30, 20, 60, 27);
        label.setTransparent(true);
        label.setFontColour(clWhite);
        label.setFont({"PTS55F.ttf", 20});
        label.setCaption(std::string(40, 'W'));
        w.show();
        QCOMPARE(qt::widget(label).caption(), QString(40, QChar('W')));
        QCOMPARE(qt::widget(label).font().pixelSize(), 20);

        const QImage shot = w.window.grab().toImage();
        int insideWhite = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const bool white = shot.pixelColor(x, y).red() > 128;
                const bool inside = QRect(30, 20, 60, 27).contains(x, y);
                QVERIFY2(!white || inside, qPrintable(QString("(%1,%2)").arg(x).arg(y)));
                insideWhite += white;
            }
        }
        QVERIFY(insideWhite > 100);
        QCOMPARE(shot.pixelColor(10, 10), QColor(0, 0, 255));  // transparent: the window shows
    }

    void theSpaceBarClicksTheFocusedButton() {
        Window w;
        TButton& button = *w.form.add<TButton>("b");
        button.setBounds(2, 150, 153, 25);
        button.setCaption("Пауза");
        int clicks = 0;
        button.OnClick = [&] { ++clicks; };
        w.show();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QCOMPARE(qt::widget(button).text(), QStringLiteral("Пауза"));
        w.click({50, 160});
        QCOMPARE(clicks, 1);
        QVERIFY(qt::widget(button).hasFocus());
        QTest::keyClick(w.handle(), Qt::Key_Space);
        QCOMPARE(clicks, 2);
    }
};

QTEST_MAIN(Components)
#include "tst_components.moc"
