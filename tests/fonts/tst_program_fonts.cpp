// Each program's font, cut down by the build from the game's face: every character of every
// text that program shows in it has its glyph there, the face's own (outline and advance), and
// the Linux program draws its texts with it pixel for pixel as with the whole face, at the
// screen scales it meets.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>
#include <cmath>

#include "EmbeddedFont.h"
#include "Fonts.h"
#include "GameFacts.h"

namespace {

const QString kAllDigits = QStringLiteral("0123456789");
constexpr int kDesignPixels = 1000;  // the face's units per em
constexpr double kHintingMoves = 2;  // units: what hinting moves a point at this size

struct Program {
    const char* name;
    QString font;
    bool showsTheCaption;  // in the game's face: its own title bar, or the page's
};

const QList<Program>& programs() {
    static const QList<Program> all = {
        {"linux", QStringLiteral(":/fonts/PTS55F.ttf"), true},
        {"windows", QStringLiteral(WINDOWS_FONT), false},
        {"page", QStringLiteral(PAGE_FONT), true},
    };
    return all;
}

// The texts the window shows in the game's face, its labels' first captions among them.
QStringList windowTexts(bool withCaption) {
    QStringList texts = {QStringLiteral("Label1"),
                         QStringLiteral("Label2"),
                         facts::kHitsText.arg(kAllDigits),
                         facts::kMissesText.arg(kAllDigits),
                         facts::kPauseCaption,
                         facts::kResumeCaption};
    if (withCaption) {
        texts << facts::kWindowCaption;
    }
    return texts;
}

// The font at its units per em, where its outlines are its design units, unhinted.
QRawFont rawFont(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly)
               ? QRawFont(f.readAll(), kDesignPixels, QFont::PreferNoHinting)
               : QRawFont();
}

// The family that finds a font file's face once registered.
QString registered(const QString& file) {
    return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file)).value(0);
}

// Whether two outlines are the same, but for the face's hinting, which moves its points by
// less than a tenth of a unit at this size and which Qt applies though asked not to.
bool sameOutline(const QPainterPath& a, const QPainterPath& b) {
    if (a.elementCount() != b.elementCount() || a.isEmpty() != b.isEmpty()) {
        return false;
    }
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i);
        const QPainterPath::Element q = b.elementAt(i);
        if (p.type != q.type || std::abs(p.x - q.x) > kHintingMoves ||
            std::abs(p.y - q.y) > kHintingMoves) {
            return false;
        }
    }
    return true;
}

// Whether the image shows anything but the window's blue.
bool inked(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != QColor::fromRgb(facts::kWindowColour).rgb()) {
                return true;
            }
        }
    }
    return false;
}

// The text drawn as the window draws it, white on the window's blue, on a screen of the scale.
QImage drawn(QFont font, int pixels, const QString& text, qreal scale) {
    font.setPixelSize(pixels);
    font.setHintingPreference(toolkit::qt::qtFont(sansFont(pixels)).hintingPreference());
    const QSize box = QFontMetrics(font).boundingRect(text).size() + QSize(8, 8);
    QImage image((QSizeF(box) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(QColor::fromRgb(facts::kWindowColour));
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), box), Qt::AlignLeft | Qt::AlignTop, text);
    return image;
}

}  // namespace

class ProgramFonts : public QObject {
    Q_OBJECT
    QRawFont face;

  private slots:
    void initTestCase() {
        face = rawFont(QStringLiteral(GAME_FACE));
        QVERIFY2(face.isValid(), GAME_FACE);
    }

    void eachHoldsTheFacesGlyphForEveryCharacterItShows_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("text");
        for (const Program& program : programs()) {
            for (const QString& text : windowTexts(program.showsTheCaption)) {
                QTest::addRow("%s: %s", program.name, qPrintable(text)) << program.font << text;
            }
        }
    }

    void eachHoldsTheFacesGlyphForEveryCharacterItShows() {
        QFETCH(QString, font);
        QFETCH(QString, text);
        const QRawFont cut = rawFont(font);
        QVERIFY2(cut.isValid(), qPrintable(font));
        QVERIFY(cut.familyName() != face.familyName());  // a changed face, named anew
        for (const QChar c : text) {
            QVERIFY2(cut.supportsCharacter(c), qPrintable(QStringLiteral("no '%1'").arg(c)));
            const quint32 ours = cut.glyphIndexesForString(c).value(0);
            const quint32 theirs = face.glyphIndexesForString(c).value(0);
            QCOMPARE(cut.advancesForGlyphIndexes({ours}, QRawFont::UseDesignMetrics),
                     face.advancesForGlyphIndexes({theirs}, QRawFont::UseDesignMetrics));
            QVERIFY2(sameOutline(cut.pathForGlyph(ours), face.pathForGlyph(theirs)),
                     qPrintable(QStringLiteral("'%1' drawn otherwise").arg(c)));
        }
    }

    void theLinuxProgramDrawsItsTextsAsWithTheWholeFace_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("scale");
        const struct {
            const char* what;
            int pixels;
            QStringList texts;
        } uses[] = {
            {"label", 20, windowTexts(false)},
            {"button", 11, {facts::kPauseCaption, facts::kResumeCaption}},
            {"title bar", 14, {facts::kWindowCaption}},
        };
        for (const auto& use : uses) {
            for (const QString& text : use.texts) {
                for (const qreal scale : {1.0, 1.5, 2.0}) {
                    QTest::addRow("%s at %g: %s", use.what, scale, qPrintable(text))
                        << use.pixels << text << scale;
                }
            }
        }
    }

    void theLinuxProgramDrawsItsTextsAsWithTheWholeFace() {
        QFETCH(int, pixels);
        QFETCH(QString, text);
        QFETCH(qreal, scale);
        static const QString whole = registered(QStringLiteral(GAME_FACE));
        const QFont program = toolkit::qt::qtFont(sansFont(pixels));
        QVERIFY(program.family() != whole);
        const QImage ours = drawn(program, pixels, text, scale);
        const QImage theirs = drawn(QFont(whole), pixels, text, scale);
        QCOMPARE(ours.size(), theirs.size());
        QVERIFY(inked(ours));
        QCOMPARE(ours, theirs);
    }
};

QTEST_MAIN(ProgramFonts)
#include "tst_program_fonts.moc"
