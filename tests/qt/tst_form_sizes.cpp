// The window at the sizes a window system may give it, on the offscreen platform: the client
// area keeps its size and place, cut at its edges, with the window's colour beyond; a resize
// of a normal window is undone, a maximised or full-screen one keeps its size.
#include <QImage>
#include <QTest>

#include "QtFrontEnd.h"
#include "TForm.h"
#include "TImage.h"

using namespace toolkit;
using toolkit::qt::FormWindow;

namespace {

constexpr QColor kBlue{0, 0, 255};

struct Window {
    TimerService timers{TimerService::ClockKind::Manual};
    TForm face{timers, "form"};
    FormWindow& form = qt::widget(face);
    TImage* red;  // overhangs the client area's right and bottom edges, as slots do
    Window() {
        face.setClientSize(300, 200);
        face.setColour({0, 0, 255});
        red = face.add<TImage>("red");
        QImage picture(60, 60, QImage::Format_RGB32);
        picture.fill(Qt::red);
        red->setPicture(qt::picture(picture));
        red->setBounds(250, 150, 60, 60);
        form.show();
    }
};

}  // namespace

class FormSizes : public QObject {
    Q_OBJECT
  private slots:
    void componentsLiveOnTheClientArea() {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        QCOMPARE(qt::widget(*w.red).parentWidget(), w.form.clientArea());
        QCOMPARE(w.form.clientArea()->geometry(), QRect(0, 0, 300, 200));
        QCOMPARE(w.form.findChild<QWidget*>("red"), &qt::widget(*w.red));
    }

    void aMaximisedOrFullScreenWindowKeepsItsSizeAndTheLayoutAtTheTopLeft_data() {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }

    void aMaximisedOrFullScreenWindowKeepsItsSizeAndTheLayoutAtTheTopLeft() {
        QFETCH(Qt::WindowState, state);
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.form.setWindowState(state);
        QTRY_VERIFY(w.form.width() > 300 && w.form.height() > 200);
        QTest::qWait(300);  // longer than the window waits before it judges a size
        QVERIFY(w.form.width() > 300 && w.form.height() > 200);
        const QImage shot = w.form.grab().toImage();
        QCOMPARE(shot.pixelColor(260, 160), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(299, 199), QColor(Qt::red));
        // The picture is cut at the client area's edges; blue beyond.
        QCOMPARE(shot.pixelColor(300, 160), kBlue);
        QCOMPARE(shot.pixelColor(260, 200), kBlue);
        QCOMPARE(shot.pixelColor(w.form.width() - 1, w.form.height() - 1), kBlue);

        w.form.setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(w.form.size(), QSize(300, 200));
    }

    void aResizeOfANormalWindowIsUndone() {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        w.form.resize(500, 400);
        QCOMPARE(w.form.size(), QSize(500, 400));
        QTRY_COMPARE(w.form.size(), QSize(300, 200));
    }
};

QTEST_MAIN(FormSizes)
#include "tst_form_sizes.moc"
