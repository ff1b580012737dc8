// The labels and the button draw with the font embedded in the program, whatever fonts are
// installed: CTest runs this under the machine's fontconfig, under one that lists no font
// folder, and under one where another font calls itself by the embedded face's family name,
// FONT_FAMILY (FONTS_INSTALLED names the case, which the first test checks is the one in force).
#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>

#include "EmbeddedFont.h"
#include "Fonts.h"
#include "GameFixture.h"
#include "QtFrontEnd.h"

namespace {

const QString kEmbedded = QStringLiteral(":/fonts/PTS55F.ttf");
const QColor kBlue(0, 0, 255);

QByteArray headTable(const QFont& font) {
    return QRawFont::fromFont(font).fontTable("head");
}

QByteArray embeddedHeadTable() {
    return QRawFont(kEmbedded, 20).fontTable("head");
}

// The label's caption drawn as the label draws it, in a box as wide as given, 26 rows (the
// 27th is Label2's first).
QImage drawn(const toolkit::TLabel& label, int width) {
    QImage image(width, 26, QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter p(&image);
    p.setFont(toolkit::qt::widget(label).font());
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, width, 27), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               shownCaption(label));
    return image;
}

// The rightmost column with ink, or -1.
int lastInkColumn(const QImage& image) {
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != kBlue) {
                return x;
            }
        }
    }
    return -1;
}

// The waiting slot whose wait tick comes first; of several due at once, the first created,
// whose tick makes the first draw.
int nextToRise(GameFixture& g) {
    int next = 0;
    for (int k = 1; k <= kSlotCount; ++k) {
        const auto& wait = *g.form().Timer[slotRow(k).waitTimer];
        if (wait.isTicking() &&
            (next == 0 || wait.dueAt() < g.form().Timer[slotRow(next).waitTimer]->dueAt())) {
            next = k;
        }
    }
    return next;
}

// Hits, scored on the real window one head after another as fast as the rules let.
void scoreHits(GameFixture& g, int hits) {
    for (int n = 0; n < hits; ++n) {
        const int k = nextToRise(g);
        g.riseTo(k, 8);
        g.clickSlot(k);
        g.advance(200);  // the shot is over and clicks count again
    }
    QCOMPARE(g.state().HitCount, hits);
}

}  // namespace

class LabelFont : public QObject {
    Q_OBJECT
  private slots:
    void theFontsInstalledAreThoseOfTheCase() {
        const QString installed = qEnvironmentVariable("FONTS_INSTALLED");
        GameFixture g;  // whose design registers the embedded face
        const QStringList families = QFontDatabase::families();
        if (installed == QLatin1String("none")) {
            // Qt lists its generic names whatever fonts there are.
            QStringList fonts = families;
            fonts.removeIf([](const QString& name) {
                return QStringList{"Monospace", "Sans Serif", "Serif"}.contains(name);
            });
            QCOMPARE(fonts, QStringList{QRawFont(kEmbedded, 20).familyName()});
        } else if (installed == QLatin1String("impostor")) {
            // Found under its foundry's name, the impostor is not the embedded face.
            QFont impostor(QStringLiteral(FONT_FAMILY " [PfEd]"));
            impostor.setPixelSize(20);
            QVERIFY(headTable(impostor) != embeddedHeadTable());
        } else {
            QCOMPARE(installed, QStringLiteral("system"));
            QVERIFY2(families.contains(QStringLiteral("DejaVu Sans")),
                     qPrintable(families.join(',')));
        }
    }

    void theLabelsAndTheButtonUseTheEmbeddedFace() {
        GameFixture g;
        auto& f = g.form();
        QVERIFY(!embeddedHeadTable().isEmpty());
        const QList<QWidget*> widgets = {&g.widget("Label1"), &g.widget("Label2"),
                                         &g.widget("PauseButton")};
        for (const QWidget* w : widgets) {
            QCOMPARE(headTable(w->font()), embeddedHeadTable());
        }
        QCOMPARE(g.widget("Label1").font().pixelSize(), 20);
        QCOMPARE(g.widget("PauseButton").font().pixelSize(), 11);
        QVERIFY(f.PauseButton->Font() == sansFont(11));
    }

    // The widest hit text the game writes below five digits fits its 355-pixel box: drawn in
    // a wider box it has no ink past the box, and the window shows all of it.
    void theHitTextAtNineThousandNineHundredNinetyNineFitsItsBox() {
        GameFixture g;
        scoreHits(g, 9999);
        g.advance(1000);  // a score tick
        const auto& label = *g.form().Label1;
        const QString caption = shownCaption(label);
        QCOMPARE(caption, QStringLiteral("Вы разможили бошку - 9999 Дрымбасо"));

        const QImage wide = drawn(label, 500);
        const int ink = lastInkColumn(wide);
        qInfo("\"%s\": %d px advance, ink to column %d of the 355 px box", qPrintable(caption),
              QFontMetrics(toolkit::qt::widget(label).font()).horizontalAdvance(caption), ink);
        QVERIFY2(ink >= 300 && ink < label.Width(), qPrintable(QString::number(ink)));
        const QImage shown =
            g.window().grab(QRect(label.Left(), label.Top(), label.Width(), 26)).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), wide.copy(0, 0, label.Width(), 26));
    }

    // The program built without its font, as this test runs itself with --without-the-font.
    void withoutItsFontTheProgramSaysSoInOneLine() {
        QTemporaryDir runtime;  // so that Qt says nothing of its own
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), {"--without-the-font"});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
                 QStringLiteral("The game cannot use its built-in font :/fonts/PTS55F.ttf: it is "
                                "missing from the program or unreadable.\n"));
    }
};

int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], "--without-the-font") == 0) {
        Q_CLEANUP_RESOURCE(kivo_font);
        QApplication app(argc, argv);
        toolkit::qt::qtFont(sansFont(20));
        return 0;
    }
    QApplication app(argc, argv);
    LabelFont test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_label_font.moc"
