// The window's first frame decodes only the pictures it shows; the rest are readied once it
// is up (and on first use without that).
#include <QTest>

#include "Killer_KivotrinDesign.h"
#include "QtFrontEnd.h"
#include "ScriptedRandom.h"

namespace {

struct Started {
    toolkit::TimerService timers{toolkit::TimerService::ClockKind::Manual};
    ScriptedRandom random{timers};
    std::unique_ptr<TKiller_Kivotrin> form = createKiller_Kivotrin(timers, random);
    toolkit::qt::FormWindow& window = toolkit::qt::widget(*form);

    static bool decoded(const toolkit::TImage& image) {
        return toolkit::qt::pixels(image.Picture())->decoded();
    }

    // The store pictures and the hidden pose that are not yet decoded.
    QStringList waiting() const {
        QStringList names;
        for (int n = 1; n <= 18; ++n) {
            if (!decoded(*form->Image[n])) {
                names << QString::fromStdString(form->Image[n]->Name());
            }
        }
        for (int n = 1; n <= 10; ++n) {
            if (!decoded(*form->Bax[n])) {
                names << QString::fromStdString(form->Bax[n]->Name());
            }
        }
        return names;
    }
};

}  // namespace

class FirstFrame : public QObject {
    Q_OBJECT
  private slots:
    void theFirstFrameDecodesOnlyThePicturesItShows() {
        Started s;
        s.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        QCoreApplication::processEvents();
        QStringList expected;
        for (int n = 2; n <= 18; ++n) {
            expected << QStringLiteral("Image%1").arg(n);
        }
        for (int n = 1; n <= 10; ++n) {
            expected << QStringLiteral("Bax%1").arg(n);  // the gun at rest is BaxAll's own copy
        }
        QCOMPARE(s.waiting(), expected);
        QVERIFY(Started::decoded(*s.form->BaxAll));
        // The rules still see every picture: looking decodes it.
        QVERIFY(!toolkit::qt::pixmap(s.form->Image[9]->Picture()).isNull());
        QVERIFY(!s.waiting().contains(QStringLiteral("Image9")));
    }

    void onceTheFirstFrameIsUpEveryPictureIsDecodedInIdleTime() {
        Started s;
        s.window.readyComponentsAfterFirstFrame();
        s.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        QTRY_COMPARE(s.waiting(), QStringList());
    }
};

QTEST_MAIN(FirstFrame)
#include "tst_first_frame.moc"
