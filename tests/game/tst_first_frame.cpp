// The window's first frame decodes only the pictures it shows; the rest are readied once it
// is up (and on first use without that).
#include <QTest>

#include "Killer_KivotrinDesign.h"
#include "ScriptedRandom.h"

namespace {

struct Started {
    toolkit::TimerService timers{toolkit::TimerService::ClockKind::Manual};
    ScriptedRandom random{timers};
    std::unique_ptr<TKiller_Kivotrin> form = createKiller_Kivotrin(timers, random);

    // The store pictures and the hidden pose that are not yet decoded.
    QStringList waiting() const {
        QStringList names;
        for (int n = 1; n <= 18; ++n) {
            if (!form->Image[n]->Picture().decoded()) {
                names << form->Image[n]->objectName();
            }
        }
        for (int n = 1; n <= 10; ++n) {
            if (!form->Bax[n]->Picture().decoded()) {
                names << form->Bax[n]->objectName();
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
        s.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.form.get()));
        QCoreApplication::processEvents();
        QStringList expected;
        for (int n = 2; n <= 18; ++n) {
            expected << QStringLiteral("Image%1").arg(n);
        }
        for (int n = 1; n <= 10; ++n) {
            expected << QStringLiteral("Bax%1").arg(n);  // the gun at rest is BaxAll's own copy
        }
        QCOMPARE(s.waiting(), expected);
        QVERIFY(s.form->BaxAll->Picture().decoded());
        // The rules still see every picture: looking decodes it.
        QVERIFY(!s.form->Image[9]->Picture().pixmap().isNull());
        QVERIFY(!s.waiting().contains(QStringLiteral("Image9")));
    }

    void onceTheFirstFrameIsUpEveryPictureIsDecodedInIdleTime() {
        Started s;
        s.form->readyComponentsAfterFirstFrame();
        s.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.form.get()));
        QTRY_COMPARE(s.waiting(), QStringList());
    }
};

QTEST_MAIN(FirstFrame)
#include "tst_first_frame.moc"
