// The font the Windows program carries, cut down by the build: a glyph for every character of
// every text the window draws with it, the hinting that Windows' text drawing reads (without
// it, Wine draws the same texts with other pixels), the face's copyright notice, and a family
// name other than the face's own, as its licence asks of a changed face.
#include <QFileInfo>
#include <QRawFont>
#include <QTest>
#include <QtEndian>

#include "GameFacts.h"

namespace {

// A name of the face (its Windows, Unicode entry of that id) from its 'name' table.
QString faceName(const QRawFont& font, int id) {
    const QByteArray table = font.fontTable("name");
    const auto* bytes = reinterpret_cast<const uchar*>(table.constData());
    const auto word = [&](int at) { return qFromBigEndian<quint16>(bytes + at); };
    if (table.size() < 6) {
        return {};
    }
    const int count = word(2);
    const int strings = word(4);
    for (int i = 0; i < count && 6 + 12 * i + 12 <= table.size(); ++i) {
        const int entry = 6 + 12 * i;
        const int length = word(entry + 8);
        const int at = strings + word(entry + 10);
        if (word(entry) == 3 && word(entry + 6) == id && at + length <= table.size()) {
            QString name;
            for (int c = 0; c + 1 < length; c += 2) {
                name.append(QChar(word(at + c)));
            }
            return name;
        }
    }
    return {};
}

}  // namespace

class WindowsFont : public QObject {
    Q_OBJECT
    QRawFont font;
    QRawFont original;

  private slots:
    void initTestCase() {
        font = QRawFont(QStringLiteral(WINDOWS_FONT), 20);
        original = QRawFont(QStringLiteral(GAME_FONT), 20);
        QVERIFY2(font.isValid(), WINDOWS_FONT);
        QVERIFY2(original.isValid(), GAME_FONT);
    }

    void holdsEveryCharacterTheWindowDrawsWithIt_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("first hit caption") << QStringLiteral("Label1");
        QTest::newRow("first miss caption") << QStringLiteral("Label2");
        QTest::newRow("hits") << facts::kHitsText.arg(QStringLiteral("0123456789"));
        QTest::newRow("misses") << facts::kMissesText.arg(QStringLiteral("0123456789"));
        QTest::newRow("pause") << facts::kPauseCaption;
        QTest::newRow("resume") << facts::kResumeCaption;
    }

    void holdsEveryCharacterTheWindowDrawsWithIt() {
        QFETCH(QString, text);
        for (const QChar c : text) {
            QVERIFY2(font.supportsCharacter(c), qPrintable(QStringLiteral("no '%1'").arg(c)));
            // The same glyph: the same advance as the face's own.
            const auto ours = font.advancesForGlyphIndexes(font.glyphIndexesForString(c));
            const auto theirs = original.advancesForGlyphIndexes(original.glyphIndexesForString(c));
            QCOMPARE(ours, theirs);
        }
    }

    void keepsTheHintingTheCopyrightAndNotTheFacesName() {
        for (const char* table : {"fpgm", "prep", "cvt ", "gasp"}) {
            QVERIFY2(!font.fontTable(table).isEmpty(), table);
        }
        QVERIFY(!font.familyName().contains(original.familyName()));
        QCOMPARE(font.familyName(), QStringLiteral(WINDOWS_FONT_FAMILY));
        QVERIFY(!faceName(original, 0).isEmpty());
        QCOMPARE(faceName(font, 0), faceName(original, 0));  // the copyright notice
        QCOMPARE(faceName(font, 1), QStringLiteral(WINDOWS_FONT_FAMILY));
        // Far smaller than the face it is cut from.
        QVERIFY(QFileInfo(QStringLiteral(WINDOWS_FONT)).size() * 8 <
                QFileInfo(QStringLiteral(GAME_FONT)).size());
    }
};

QTEST_MAIN(WindowsFont)
#include "tst_win32_font.moc"
