// The embedded font: the build's cut of the Debian face, byte for byte, with every letter of the
// game's texts, under a family name of its own and the licence whose text ships beside it.
#include <QFile>
#include <QRawFont>
#include <QTest>
#include <QtEndian>

namespace {

const QString kEmbedded = QStringLiteral(":/fonts/PTS55F.ttf");

QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 be16(const QByteArray& bytes, qsizetype offset) {
    return qFromBigEndian<quint16>(bytes.constData() + offset);
}

// An English entry of the font's 'name' table, from its Windows (UTF-16) record.
QString nameEntry(const QRawFont& font, int nameId) {
    const QByteArray table = font.fontTable("name");
    if (table.size() < 6) {
        return {};
    }
    const int count = be16(table, 2);
    const int strings = be16(table, 4);
    for (int i = 0; i < count && 6 + 12 * (i + 1) <= table.size(); ++i) {
        const qsizetype r = 6 + 12 * i;
        if (be16(table, r) == 3 && be16(table, r + 4) == 0x409 && be16(table, r + 6) == nameId) {
            const QByteArray utf16 = table.mid(strings + be16(table, r + 10), be16(table, r + 8));
            QString text;
            for (qsizetype j = 0; j + 1 < utf16.size(); j += 2) {
                text += QChar(be16(utf16, j));
            }
            return text;
        }
    }
    return {};
}

}  // namespace

class AssetFont : public QObject {
    Q_OBJECT
  private slots:
    void theEmbeddedFontIsTheBuildsCutOfTheDebianFace() {
        const QByteArray embedded = readFile(kEmbedded);
        const QByteArray face = readFile(QStringLiteral(KIVO_FONT_SOURCE));
        QVERIFY2(embedded.size() > 1000, "the font is embedded");
        QCOMPARE(embedded, readFile(QStringLiteral(KIVO_FONT_FILE)));
        QVERIFY(embedded.size() * 8 < face.size());
        // The same face: its version (the 'head' table's revision) and its dates.
        const QByteArray head = QRawFont(kEmbedded, 20).fontTable("head");
        const QByteArray faceHead = QRawFont(face, 20).fontTable("head");
        QVERIFY(head.size() >= 36);
        QCOMPARE(head.mid(4, 4), faceHead.mid(4, 4));
        QCOMPARE(head.mid(20, 16), faceHead.mid(20, 16));
    }

    void itIsPtSansRegularRenamedWithEveryLetterOfTheGame() {
        const QRawFont font(kEmbedded, 20);
        QVERIFY(font.isValid());
        QCOMPARE(font.familyName(), QStringLiteral(KIVO_FONT_FAMILY));
        QCOMPARE(font.styleName(), QStringLiteral("Regular"));
        const QString texts = QStringLiteral(
            "Вы разможили бошку - 0123456789 Дрымбасо Вы пожалели Пауза Снять паузу Label1 Label2");
        for (const QChar c : texts) {
            QVERIFY2(font.supportsCharacter(c), qPrintable(QString(c)));
        }
    }

    // The font names its licence in its own tables; the text beside it is that licence, with
    // the holder's notice.
    void theLicenceShippedIsTheOneTheFontNames() {
        const QRawFont font(kEmbedded, 20);
        const QString licence = QString::fromUtf8(readFile(QStringLiteral(KIVO_FONT_LICENSE_FILE)));
        QVERIFY(nameEntry(font, 13).contains(QLatin1String("ParaType Free Font License")));
        QVERIFY(nameEntry(font, 0).contains(QLatin1String("ParaType Ltd")));
        QVERIFY(licence.contains(QLatin1String("Copyright: 2009, ParaType Ltd.")));
        QVERIFY(licence.contains(
            QLatin1String("ParaType Ltd grants you the right to use, copy, modify")));
        QVERIFY(nameEntry(font, 13).startsWith(
            QLatin1String("ParaType Ltd grants you the right to use, copy, modify")));
    }
};

QTEST_MAIN(AssetFont)
#include "asset_font_test.moc"
