// The Debian package that cpack builds: its desktop files validate and share the application
// id, it holds exactly the program and its desktop files, its icons are the window's icon,
// and its dependencies name the Qt, font, Wayland and sound packages of Debian 12.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include "PackageFiles.h"

namespace {

struct Run {
    bool started = false;
    int exitCode = -1;
    QString output;  // standard output and error together
};

Run run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    Run r;
    r.started = p.waitForStarted();
    if (r.started && p.waitForFinished(60000)) {
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    r.output = QString::fromUtf8(p.readAll());
    return r;
}

QString field(const QString& name) {
    return run(QStringLiteral("dpkg-deb"), {"--field", package::debFile(), name}).output.trimmed();
}

// The package names of a Depends-style field, without versions, each alternative apart.
QSet<QString> packageNames(const QString& relations) {
    QSet<QString> names;
    for (const QString& alternatives : relations.split(',', Qt::SkipEmptyParts)) {
        for (const QString& one : alternatives.split('|')) {
            names.insert(one.section('(', 0, 0).trimmed().section(':', 0, 0));
        }
    }
    return names;
}

// The first element of the metainfo with the given name: its text, or one of its attributes.
QString metainfoText(const QString& tag, const QString& attribute = {}) {
    QFile f(package::metainfoPath());
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == tag) {
            return attribute.isEmpty() ? xml.readElementText().trimmed()
                                       : xml.attributes().value(attribute).toString();
        }
    }
    return {};
}

}  // namespace

class Package : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY2(!package::debFile().isEmpty(), "the fixture builds one .deb with cpack");
    }

    void theDesktopFilesPassTheirValidators_data() {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("silentWhenValid");
        QTest::newRow("desktop entry")
            << "desktop-file-validate" << QStringList{package::desktopEntryPath()} << true;
        QTest::newRow("metainfo") << "appstreamcli"
                                  << QStringList{"validate", "--no-net", package::metainfoPath()}
                                  << false;
    }
    void theDesktopFilesPassTheirValidators() {
        QFETCH(QString, validator);
        QFETCH(QStringList, arguments);
        QFETCH(bool, silentWhenValid);
        const Run r = run(validator, arguments);
        QVERIFY2(r.started, qPrintable(validator + " is missing; scripts/packages.sh lists it"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        // desktop-file-validate exits 0 on warnings and hints but prints them.
        if (silentWhenValid) {
            QVERIFY2(r.output.trimmed().isEmpty(), qPrintable(r.output));
        }
    }

    void theMenuEntryIconAndMetainfoShareTheApplicationId() {
        const auto entry = package::desktopEntry(package::desktopEntryPath());
        QVERIFY2(!entry.isEmpty(), qPrintable(package::desktopEntryPath()));
        QCOMPARE(entry.value("Icon"), package::applicationId());
        QCOMPARE(metainfoText("id"), package::applicationId());
        QCOMPARE(metainfoText("launchable"), package::applicationId() + ".desktop");
        QCOMPARE(metainfoText("launchable", "type"), QStringLiteral("desktop-id"));
        QCOMPARE(metainfoText("name"), entry.value("Name"));
        QCOMPARE(metainfoText("binary"), QFileInfo(entry.value("Exec")).fileName());
        QVERIFY2(entry.value("Categories").split(';').contains("Game"),
                 qPrintable(entry.value("Categories")));
    }

    void thePackageHoldsTheProgramAndItsDesktopFilesOnly() {
        const Run listing = run(QStringLiteral("dpkg-deb"), {"--contents", package::debFile()});
        QCOMPARE(listing.exitCode, 0);
        QMap<QString, QString> files;  // path -> mode, regular files only
        for (const QString& line : listing.output.split('\n', Qt::SkipEmptyParts)) {
            const QStringList columns = line.simplified().split(' ');
            if (columns.size() >= 6 && columns[0].startsWith('-')) {
                files.insert(columns[5], columns[0]);
            }
        }
        const QString id = package::applicationId();
        const QMap<QString, QString> expected = {
            {"./usr/bin/killer-kivotrin", "-rwxr-xr-x"},
            {"./usr/share/applications/" + id + ".desktop", "-rw-r--r--"},
            {"./usr/share/icons/hicolor/16x16/apps/" + id + ".png", "-rw-r--r--"},
            {"./usr/share/icons/hicolor/32x32/apps/" + id + ".png", "-rw-r--r--"},
            {"./usr/share/metainfo/" + id + ".metainfo.xml", "-rw-r--r--"},
        };
        QCOMPARE(files, expected);
    }

    void theThemeIconsAreTheWindowIconsImages_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("16 x 16") << 16;
        QTest::newRow("32 x 32") << 32;
    }
    void theThemeIconsAreTheWindowIconsImages() {
        QFETCH(int, size);
        const QImage expected = package::windowIconImage(size);
        QVERIFY2(!expected.isNull(), "the embedded icon has an image of this size");
        const QImage icon(package::iconPath(size));
        QCOMPARE(icon.size(), QSize(size, size));
        QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32), expected);
    }

    void thePackageDependsOnWhatTheGameNeedsAtRunTime_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        const char* depends[] = {"libqt6core6",       "libqt6gui6",  "libqt6widgets6",
                                 "libqt6multimedia6", "qt6-wayland", "fonts-paratype"};
        for (const char* name : depends) {
            QTest::newRow(name) << "Depends" << name;
        }
        QTest::newRow("pulseaudio") << "Recommends"
                                    << "pulseaudio";
        QTest::newRow("pipewire-pulse") << "Recommends"
                                        << "pipewire-pulse";
    }
    void thePackageDependsOnWhatTheGameNeedsAtRunTime() {
        QFETCH(QString, field);
        QFETCH(QString, name);
        const QString relations = ::field(field);
        QVERIFY2(packageNames(relations).contains(name), qPrintable(field + ": " + relations));
    }

    // What apt-get install ./the.deb would do, simulated so that the machine stays as it is.
    void aptCanInstallThePackage() {
        const Run r = run(QStringLiteral("apt-get"),
                          {"install", "--simulate", "--quiet", "--yes", package::debFile()});
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
    }
};

QTEST_GUILESS_MAIN(Package)
#include "tst_package.moc"
