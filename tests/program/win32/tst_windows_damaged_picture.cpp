// The Windows program with one of its packed pictures damaged (a byte of the water drawn for
// scale 2 changed in a copy of the program), under Wine. On a screen scaled by 2 (KIVO_SCALE)
// it says which picture is damaged and why, and goes on with that picture's 1x one enlarged,
// every other picture still drawn for the scale; at scale 1 it unpacks nothing of the larger
// sets, so it has nothing to say.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "RealGame.h"
#include "ScaledPictures.h"
#include "WinePrefix.h"

namespace {

const QString kDamaged = QStringLiteral("Image1@2x.bmp");
const QString kMessage = facts::kDamagedPictureLine.arg(kDamaged, QStringLiteral("Image1.bmp"));

int scale() {
    return qEnvironmentVariableIntValue("KIVO_SCALE") == 1 ? 1 : 2;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The middle of a slot at a whole scale, where no other slot overlaps it.
QRect middle(int k, int s) {
    const QRect box = RealGame::slotBox(k).adjusted(10, 5, -10, -5);
    return QRect(box.topLeft() * s, box.size() * s);
}

QImage slotPart(const QImage& picture, int k, int s) {
    return picture.copy(middle(k, s).translated(-RealGame::slotBox(k).topLeft() * s));
}

}  // namespace

class WindowsDamagedPicture : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    RealGame game;

  private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("KIVO_WINE_PREFIX"), "run by the test command");
        // The packed bytes lie in the program as the packer wrote them: one changed in the
        // middle of the zlib stream.
        QByteArray program = contents(QStringLiteral(WINDOWS_PROGRAM));
        const QByteArray packed = contents(QStringLiteral(PACKED_PICTURES "/") + kDamaged + ".z");
        QVERIFY2(!program.isEmpty() && packed.size() > 64, "no program or packed picture");
        const qsizetype at = program.indexOf(packed);
        QVERIFY2(at >= 0, "the program does not carry the packed picture as packed");
        program[at + packed.size() / 2] = static_cast<char>(program[at + packed.size() / 2] ^ 0x55);
        const QString copy = dir_.filePath(QStringLiteral("killer-kivotrin.exe"));
        QFile out(copy);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(program) == program.size());
        out.close();

        QVERIFY2(wine::preparePrefix(96 * scale()), "no Wine prefix at the scale's DPI");
        // The copy started in place of the program (which sh is given as $0, unused).
        QString why;
        QVERIFY2(game.start(&why,
                            {QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("exec '%1' '%2'").arg(WINE_RUN, copy)},
                            60000),
                 qPrintable(why));
    }

    void cleanupTestCase() {
        game.process().kill();
        game.process().waitForFinished(10000);
        wine::endServer();
    }

    // At scale 2 it says so once, naming the picture, and shows the 1x water enlarged in every
    // slot that shows water; the gun, intact, is the one drawn for scale 2, pixel for pixel.
    // At scale 1, with the game drawn and the water seen, it has said nothing.
    void saysWhichPictureIsDamagedWhereItIsDrawn() {
        const int s = scale();
        const QImage gun = generatedPicture(facts::kShotPicture[0], s);
        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT(
            (shot = game.grab(),
             shot.copy(QRect(facts::component(QStringLiteral("BaxAll")).box.topLeft() * s,
                             gun.size())) == gun),
            10000);
        const QImage enlarged = generatedPicture(QStringLiteral("Image1"), 1)
                                    .scaled(RealGame::slotBox(1).size() * s, Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation);
        const QImage drawn = generatedPicture(QStringLiteral("Image1"), s);
        int water = 0;
        for (int k = 1; k <= facts::kSlotCount; ++k) {
            const QImage seen = shot.copy(middle(k, s));
            const sets::Distance fromEnlarged = sets::distance(seen, slotPart(enlarged, k, s));
            if (s == 1 ? seen == slotPart(drawn, k, s)
                       : fromEnlarged.mean <= 2.0 && fromEnlarged.worst <= 48) {
                ++water;
                if (s == 2) {
                    QVERIFY2(sets::distance(seen, slotPart(drawn, k, s)).mean > 2.0,
                             "the water drawn for scale 2 is shown");
                }
            }
        }
        qInfo("%d slots show the water %s", water, s == 1 ? "drawn for 1" : "of 1x enlarged");
        QVERIFY(water > 0);
        if (s == 1) {
            QVERIFY2(!game.said().contains("damaged"), game.said().constData());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(game.said()).contains(kMessage), 10000);
        QCOMPARE(QString::fromUtf8(game.said()).count(kMessage), 1);
    }
};

QTEST_MAIN(WindowsDamagedPicture)
#include "tst_windows_damaged_picture.moc"
