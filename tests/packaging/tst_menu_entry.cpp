// The game started as the menu starts it, from the package unpacked by the fixture: the
// entry's command runs the packaged program, which loads the package's sound module and whose
// window in the test's X server carries the entry's name as its title, the entry's
// StartupWMClass as its class (how X task bars match a window to its entry), and the game's
// icon at 16 and 32 pixels in 16 colours and at the theme's other sizes as drawn for it.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "ChildOfTest.h"
#include "PackageFiles.h"
#include "Xdotool.h"

namespace {

QString runText(const QString& program, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));  // xprop prints UTF-8
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The quoted strings of a property as xprop prints it: NAME = "a", "b".
QStringList quotedValues(const QString& xpropLine) {
    QStringList values;
    static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    for (const auto& m : quoted.globalMatch(xpropLine)) {
        values << m.captured(1);
    }
    return values;
}

// The images of _NET_WM_ICON: width, height, then width x height ARGB pixels, repeated.
QList<QImage> iconImages(const QString& cardinals) {
    QList<quint32> values;
    for (const QString& v : cardinals.section('=', 1).split(',', Qt::SkipEmptyParts)) {
        values << v.trimmed().toUInt();
    }
    QList<QImage> images;
    for (qsizetype at = 0; at + 2 <= values.size();) {
        const int w = static_cast<int>(values[at]);
        const int h = static_cast<int>(values[at + 1]);
        at += 2;
        if (w <= 0 || h <= 0 || at + qsizetype(w) * h > values.size()) {
            break;
        }
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                image.setPixel(x, y, values[at++]);
            }
        }
        images << image;
    }
    return images;
}

}  // namespace

class MenuEntry : public QObject {
    Q_OBJECT
    QMap<QString, QString> entry;
    QProcess game;
    QString window;

    QString property(const QStringList& format) const {
        return runText(QStringLiteral("xprop"), QStringList{"-id", window, "-notype"} + format);
    }

  private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"),
                 "run by the test command, which starts the X server");
        entry = package::desktopEntry(package::desktopEntryPath());
        const QStringList command = QProcess::splitCommand(entry.value("Exec"));
        QVERIFY2(!command.isEmpty(), qPrintable(package::desktopEntryPath()));

        // The command is the game's full path in /usr/games, which no PATH needs to name;
        // here, inside the unpacked package.
        QCOMPARE(command.front(), QStringLiteral("/usr/games/killer-kivotrin"));
        const QString program = package::path(command.front().mid(1));
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));

        game.setProcessEnvironment(env);
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endWithTest(game);
        game.start(program, command.mid(1));
        QVERIFY2(game.waitForStarted(), qPrintable(program));
        for (int i = 0; i < 100 && window.isEmpty(); ++i) {
            window = xdo::windowOf(game.processId());
            if (window.isEmpty()) {
                QTest::qWait(100);
            }
        }
        QVERIFY2(!window.isEmpty(), "no window of the game appeared");
    }

    void cleanupTestCase() {
        if (game.state() != QProcess::NotRunning) {
            game.terminate();
            if (!game.waitForFinished(5000)) {
                game.kill();
                game.waitForFinished();
            }
        }
    }

    // Installed, the program finds its sound module from its own folder, and loads it once
    // its first frame is up.
    void theGameLoadsTheSoundModuleOfItsPackage() {
        const QString module = QFileInfo(package::path("usr/lib/games/killer-kivotrin/"
                                                       "killer-kivotrin-sound.so"))
                                   .canonicalFilePath();
        QVERIFY2(!module.isEmpty(), "the package holds the sound module");
        const auto loaded = [&] {
            QFile maps(QStringLiteral("/proc/%1/maps").arg(game.processId()));
            return maps.open(QIODevice::ReadOnly) &&
                   maps.readAll().contains(QFile::encodeName(module));
        };
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 10000);
    }

    void theWindowTitleIsTheEntrysName() {
        QCOMPARE(quotedValues(property({"_NET_WM_NAME"})), QStringList{entry.value("Name")});
    }

    void theWindowClassIsTheEntrysStartupWMClass() {
        const QStringList wmClass = quotedValues(property({"WM_CLASS"}));  // instance, class
        QCOMPARE(wmClass.size(), 2);
        QVERIFY2(!entry.value("StartupWMClass").isEmpty(), "the entry names the window class");
        QCOMPARE(wmClass[1], entry.value("StartupWMClass"));
    }

    // The ICO's two 16-colour images, and the sizes drawn in 32-bit colour for the theme (as
    // the package installs them), which the window's icon takes once its first frame is up.
    void theWindowIconIsTheGamesIcon_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QImage>("expected");
        for (const int size : {16, 32}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 x %1, 16 colours").arg(size)))
                << size << package::windowIconImage(size);
        }
        for (const int size : {24, 48, 64, 128, 256}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 x %1, drawn").arg(size)))
                << size << QImage(package::iconPath(size)).convertToFormat(QImage::Format_ARGB32);
        }
    }
    void theWindowIconIsTheGamesIcon() {
        QFETCH(int, size);
        QFETCH(QImage, expected);
        QCOMPARE(expected.size(), QSize(size, size));
        QList<QImage> images;
        const auto ofSize = [&] {
            return std::find_if(images.begin(), images.end(),
                                [&](const QImage& i) { return i.size() == expected.size(); });
        };
        for (int i = 0; i < 50; ++i) {
            // xprop cuts a property off after 250 000 bytes unless told more.
            images = iconImages(property(
                {"-len", "4000000", "-f", "_NET_WM_ICON", "32c", "=$0+\n", "_NET_WM_ICON"}));
            if (ofSize() != images.end()) {
                break;
            }
            QTest::qWait(100);
        }
        const auto found = ofSize();
        QVERIFY2(found != images.end(), "_NET_WM_ICON has an image of this size");
        QCOMPARE(*found, expected);
        QCOMPARE(std::count_if(images.begin(), images.end(),
                               [&](const QImage& i) { return i.size() == expected.size(); }),
                 1);
    }
};

QTEST_GUILESS_MAIN(MenuEntry)
#include "tst_menu_entry.moc"
