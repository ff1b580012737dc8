// The 1x files are the game's own pictures, icon and sound: drawing the larger sets must leave
// them byte for byte as they were released, whatever the drawing code learns.

#include <QCryptographicHash>
#include <QTest>

#include "asset_bytes.h"

// Compares the SHA-256 of each listed 1x file with a hash written down in the table, so a change
// of a single byte fails the row named after that file. The table slot fills one row per file and
// the test slot reads the bytes, hashes them and compares the hex text. Nothing is decoded, so a
// file that looks the same but is encoded differently fails as well.
class AssetUnchanged : public QObject {
    Q_OBJECT

  private slots:
    void oneXFileHasItsReleasedHash_data();
    void oneXFileHasItsReleasedHash();
};

// The test walks this table and not the embedded files, so a new 1x file stays unchecked until it
// gets a row here. A deliberate change to a listed file needs its new hash in the same row.
void AssetUnchanged::oneXFileHasItsReleasedHash_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("sha256");
    // The array takes its length from its entries: 10 + 18 + 1 + 2 + 1 = 32 files. They are sorted
    // as text, which puts Bax10.bmp before Bax2.bmp.
    const struct {
        const char* name;
        const char* sha256;
    } released[] = {
        {"Bax1.bmp", "78035a2b9d249b9c2ecd542da5b2265c66c42a7fb3e33ed40d479038785359e5"},
        {"Bax10.bmp", "09f00c28a674cfc74c8b01a298c598a1cd8e9f2bfe7280840826a29ae890983c"},
        {"Bax2.bmp", "49c2c7959e4705719300b545fc6be1f0aa05a86360dc1927cf8abc731467b05e"},
        {"Bax3.bmp", "5a8642f814dac0200c2e550d9303fa7efb0a6cbb257b3c71726d6eb4e4233fa1"},
        {"Bax4.bmp", "bf5285d306cfb129634b9e97ce4667533dc379dec56e0acbba34c1cf2d90a16f"},
        {"Bax5.bmp", "9cb875dc12aba7d3bbbac7ccde77552131d0ac9eb8ed8d8d8d2b57f6363715fd"},
        {"Bax6.bmp", "1d285701f80a41db0c93d195d7733ed2b1eff17a14bc6bc2fd07bb6d0db09320"},
        {"Bax7.bmp", "5ca98e1109abb1089a997947da8a6310280276863d80abef0be79acbd1a63a83"},
        {"Bax8.bmp", "6dc3678ac6cce87b5ceaf3d67575488616f597227a2f0f14ee2ad5b1297c0d6e"},
        {"Bax9.bmp", "29fc738415a0b4bcc89a8caa2cd11de348dc987f070141737e7d02549c4ca4c2"},
        {"Image1.bmp", "2765e5bb2deee8a0c84bbe92919eccfda0665eeecd91032dc406a2b78f281944"},
        {"Image10.bmp", "280efdfa18582a651a98227d23c59d1c6295055ba99bbf7e46c899dfc35995a2"},
        {"Image11.bmp", "d6e526377bff38afb0ca3fe92087b2bd464c19e4797b28ebc422551905e483a9"},
        {"Image12.bmp", "a166316a9dda1b3678ada6fe23bfef12a26ee883cd9e1b823eb592e1e8fb4132"},
        {"Image13.bmp", "c89d10c27c7d7e8a201d77e1f723c050f85c4bc93dd35f0e5e822d04b6da3c5e"},
        {"Image14.bmp", "453f74ddd1bce9c274b1597e812e2a1d0e9826e1c66e7542650729e3342286c4"},
        {"Image15.bmp", "688cf4071f09ac24d7edbb3f36d5a590a35e19d67150cba0525f9860ab729d57"},
        {"Image16.bmp", "8e94cd8ba3eb897dde4688a5abef3ef800f5eaf83a98fc1d27f14c718af02fc2"},
        {"Image17.bmp", "fa40a15a18b5f3ce40edd167283e2344e324283816a3c5d94cbcae8669ba62c0"},
        {"Image18.bmp", "2e6d99abb3e798ad19cf5254637d4274f27c98430294c0133990b47dc1cb2bff"},
        {"Image2.bmp", "01dbd56540dd5886b866f60fbb5965c919d2ab65af0f96374ffd4ddd613f301d"},
        {"Image3.bmp", "a82d751b3dc446ad3693c3e94358dbe7c0895374c4d3dd58e06c8a3896731684"},
        {"Image4.bmp", "af3fadb92d64a5478050df1e00894e613449279aef52f920b673cef147b4de5c"},
        {"Image5.bmp", "b89dae476bbda4ed2695127a764b3b6bbb8c2026e30086225c48c51283714481"},
        {"Image6.bmp", "bfada479f1cb9005158c608e4e28efb3fdfce2942565c118a751ccceb0a848dc"},
        {"Image7.bmp", "605029ccd17cf3843073b14d7eb207ac29d50d789eb4c35a2af61c6785110ba1"},
        {"Image8.bmp", "5febda90208ecb77b2277cc4aad4963fad5e4cf85c6f14b6ef2b6daef55fbcf2"},
        {"Image9.bmp", "31b37a30f3566abdadcb906f385098a1d06af3e6c77cef52df5fd6b62394fe84"},
        {"MAINICON.ico", "c055554d6ac2ff9ed26feeee9dd0ce01b14dbf684b7af7872988201cb4b00d2f"},
        {"Zorp1.bmp", "1209da768442393b8a0d2e814e814a3e98ce0f135b924167256647c9fa2d66b6"},
        {"Zorp2.bmp", "58b03a68cd791fab39bbe9da68df963956a2705307f487fb936aa00e6a48ca7f"},
        {"boom.wav", "4963336519ad1f81e97cf890cef5ba71ee91f10a2317292fd03f4b696eca2366"},
    };
    // The values are converted to the exact types of the columns; a bare C string would be stored
    // as a QString and not fit the QByteArray column.
    for (const auto& file : released) {
        QTest::newRow(file.name) << QString::fromLatin1(file.name) << QByteArray(file.sha256);
    }
}

void AssetUnchanged::oneXFileHasItsReleasedHash() {
    QFETCH(QString, name);
    QFETCH(QByteArray, sha256);
    const QByteArray bytes = readAsset(name);
    // Empty input has a valid SHA-256 too, so without this check missing content would show up as
    // a mere hash mismatch; here the message names the file.
    QVERIFY2(!bytes.isEmpty(), qPrintable(name));
    // toHex gives 64 lowercase digits for the 32 bytes of the hash, and the comparison is
    // case-sensitive, so the table must be in lowercase.
    QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), sha256);
}

// Hashing bytes needs no window system, so a core application is enough and the test can run
// without a display.
QTEST_GUILESS_MAIN(AssetUnchanged)
#include "asset_unchanged_test.moc"
