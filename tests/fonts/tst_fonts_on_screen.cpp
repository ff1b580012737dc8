// The real program on an X server of this test's own, once with the machine's fonts and once
// with a fontconfig that lists no font folder: its texts read as the game's own, and the
// labels and the button look the same to the pixel.
#include <QTemporaryDir>
#include <QTest>

#include "GameFacts.h"
#include "Play.h"
#include "PrivateDisplayMain.h"
#include "RealGame.h"
#include "WindowReader.h"

namespace {

// Both labels' boxes together, and the button's.
const QRect kLabels =
    facts::component(QStringLiteral("Label1")).box | facts::component(QStringLiteral("Label2")).box;
const QRect kPauseButton = facts::component(QStringLiteral("PauseButton")).box;

struct Seen {
    QImage labels;
    QImage button;
    QByteArray said;
};

}  // namespace

class FontsOnScreen : public QObject {
    Q_OBJECT
    QTemporaryDir runtime_;

    // The game's window once its first score tick has written both counts, 0 and 0.
    bool watch(const QString& fontconfig, Seen* seen, QString* why) {
        QProcessEnvironment env = gameEnvironment(runtime_.path(), runtime_.filePath("no-sound"));
        if (!fontconfig.isEmpty()) {
            env.insert(QStringLiteral("FONTCONFIG_FILE"), fontconfig);
        }
        RealGame game(env);
        if (!game.start(why)) {
            return false;
        }
        WindowReader reader(game.windowId());
        for (int i = 0; i < 50; ++i) {
            const QImage shot = reader.grab();
            if (reader.hits(shot) == 0 && reader.misses(shot) == 0) {
                *seen = {shot.copy(kLabels), shot.copy(kPauseButton), game.said()};
                return true;
            }
            QTest::qWait(100);
        }
        *why = QStringLiteral("the counts 0 and 0 did not show as the game's font draws them");
        return false;
    }

  private slots:
    void theLabelsAndTheButtonLookTheSameWithoutAnyInstalledFont() {
        Seen normal, bare;
        QString why;
        QVERIFY2(watch({}, &normal, &why), qPrintable(why));
        QVERIFY2(watch(QStringLiteral(FONTS_DIR "/none.conf"), &bare, &why), qPrintable(why));
        QCOMPARE(bare.labels, normal.labels);
        QCOMPARE(bare.button, normal.button);
        QCOMPARE(bare.said, normal.said);  // nothing about fonts
    }
};

int main(int argc, char** argv) {
    return runOnPrivateDisplay<FontsOnScreen>(argc, argv);
}
#include "tst_fonts_on_screen.moc"
