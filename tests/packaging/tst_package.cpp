// The Debian package that cpack builds: its desktop files validate and share the application
// id, it holds exactly the program (in /usr/games, as a game's), its sound module, its desktop
// files, its manual page, its changelog and its licences, its changelog's latest entry is its
// version, its copyright file is machine-readable and covers the program and the font, its
// icons are the window's icon at every size of the icon theme, and its dependencies name the
// Qt, Wayland and sound packages of Debian 12, and no font.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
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

// The sizes of the desktop's icon theme that the package fills.
constexpr int kThemeIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

QString readText(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The paragraphs of a deb822 file (a Debian copyright file): fields by name, continuation
// lines joined with newlines, each without its leading space, "." standing for a blank line.
using Paragraph = QMap<QString, QString>;
QList<Paragraph> paragraphs(const QString& text) {
    QList<Paragraph> all;
    for (const QString& block : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        Paragraph fields;
        QString last;
        for (const QString& line : block.split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(' ') && !last.isEmpty()) {
                const QString more = line.mid(1);
                fields[last] += '\n' + (more == QLatin1String(".") ? QString() : more);
            } else {
                last = line.section(':', 0, 0);
                fields.insert(last, line.section(':', 1).trimmed());
            }
        }
        all << fields;
    }
    return all;
}

// A licence file's terms: what follows its heading (the paragraphs before the first line of
// terms), as a copyright file carries them.
QString terms(const QString& licence, const QString& firstLine) {
    const QString text = licence.trimmed();
    return text.mid(text.indexOf(firstLine));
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
        QTest::addColumn<QString>("allowedNote");  // the one remark the output may hold
        QTest::newRow("desktop entry")
            << "desktop-file-validate" << QStringList{package::desktopEntryPath()} << QString();
        // The id keeps its upper-case letters: it names the installed files and the window.
        QTest::newRow("metainfo") << "appstreamcli"
                                  << QStringList{"validate", "--pedantic", "--no-net",
                                                 package::metainfoPath()}
                                  << "P: " + package::applicationId() +
                                         ":3: cid-contains-uppercase-letter " +
                                         package::applicationId();
    }
    void theDesktopFilesPassTheirValidators() {
        QFETCH(QString, validator);
        QFETCH(QStringList, arguments);
        QFETCH(QString, allowedNote);
        const Run r = run(validator, arguments);
        QVERIFY2(r.started, qPrintable(validator + " is missing; scripts/packages.sh lists it"));
        QVERIFY2(r.exitCode == 0, qPrintable(r.output));
        // Both exit 0 on lesser remarks but print them: one line each, beside appstreamcli's
        // summary ("Validation was successful: ...").
        for (const QString& line : r.output.split('\n', Qt::SkipEmptyParts)) {
            const bool summary = validator == QLatin1String("appstreamcli") &&
                                 line.contains(QLatin1String("Validation was successful"));
            QVERIFY2(summary || line.trimmed() == allowedNote, qPrintable(r.output));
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

    void thePackageHoldsTheGameItsDesktopFilesItsManualAndItsDocumentsOnly() {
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
        QMap<QString, QString> expected = {
            {"./usr/games/killer-kivotrin", "-rwxr-xr-x"},
            {"./usr/lib/games/killer-kivotrin/killer-kivotrin-sound.so", "-rw-r--r--"},
            {"./usr/share/applications/" + id + ".desktop", "-rw-r--r--"},
            {"./usr/share/metainfo/" + id + ".metainfo.xml", "-rw-r--r--"},
            {"./usr/share/man/man6/killer-kivotrin.6.gz", "-rw-r--r--"},
            {"./usr/share/doc/killer-kivotrin/changelog.gz", "-rw-r--r--"},
            {"./usr/share/doc/killer-kivotrin/copyright", "-rw-r--r--"},
            {"./usr/share/doc/killer-kivotrin/ParaType-Free-Font-License.txt", "-rw-r--r--"},
        };
        for (const int size : kThemeIconSizes) {
            expected.insert(
                QStringLiteral("./usr/share/icons/hicolor/%1x%1/apps/").arg(size) + id + ".png",
                "-rw-r--r--");
        }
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

    // Every size shows the window icon's three bands, each row wholly one of their colours.
    void theThemeHasTheIconAtEverySizeCrispInItsBands_data() {
        QTest::addColumn<int>("size");
        for (const int size : kThemeIconSizes) {
            QTest::newRow(qPrintable(QStringLiteral("%1 x %1").arg(size))) << size;
        }
    }
    void theThemeHasTheIconAtEverySizeCrispInItsBands() {
        QFETCH(int, size);
        QImageReader reader(package::iconPath(size));
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), QSize(size, size));
        const QImage icon = reader.read();
        QVERIFY2(!icon.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(icon.depth(), 32);

        const QRgb bands[] = {qRgb(255, 255, 255), qRgb(0, 57, 166), qRgb(213, 43, 30)};
        int rows[3] = {};
        int band = 0;
        for (int y = 0; y < size; ++y) {
            const QRgb first = icon.pixel(0, y);
            for (int x = 0; x < size; ++x) {
                QVERIFY2(icon.pixel(x, y) == first, qPrintable(QStringLiteral("row %1").arg(y)));
            }
            // Top to bottom: white, blue, red, and nothing in between.
            while (band < 3 && first != bands[band]) {
                ++band;
            }
            QVERIFY2(band < 3, qPrintable(QStringLiteral("row %1 is %2")
                                              .arg(y)
                                              .arg(QColor::fromRgba(first).name(QColor::HexArgb))));
            ++rows[band];
        }
        for (const int count : rows) {
            QVERIFY2(std::abs(3 * count - size) <= 3, qPrintable(QString::number(count)));
        }
    }

    void thePackageDependsOnWhatTheGameNeedsAtRunTime_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        const char* depends[] = {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libpulse0",
                                 "qt6-wayland"};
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

    // The font is inside the program, so no font package is needed where the game runs.
    void thePackageNeedsNoFontPackage() {
        for (const QString& name : packageNames(::field(QStringLiteral("Depends")))) {
            QVERIFY2(!name.startsWith(QLatin1String("fonts-")), qPrintable(name));
        }
    }

    // Debian's machine-readable format: the program under MIT, the embedded font under its
    // own licence with its holder, each licence's full text as the repository has it, and the
    // same licences in the metainfo.
    void theCopyrightFileCoversTheProgramAndTheFont() {
        const QString copyright =
            readText(package::path("usr/share/doc/killer-kivotrin/copyright"));
        const QList<Paragraph> all = paragraphs(copyright);
        QVERIFY2(all.size() == 5, qPrintable(copyright));
        QCOMPARE(
            all[0].value("Format"),
            QStringLiteral("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
        QCOMPARE(all[0].value("Upstream-Name"), QStringLiteral("killer-kivotrin"));

        QMap<QString, Paragraph> files;      // by their Files field
        QMap<QString, QString> licenceText;  // by short name, from the stand-alone paragraphs
        for (const Paragraph& p : all.mid(1)) {
            if (p.contains("Files")) {
                files.insert(p.value("Files"), p);
            } else {
                const QString name = p.value("License").section('\n', 0, 0);
                licenceText.insert(name, p.value("License").section('\n', 1));
            }
        }
        QCOMPARE(files.value("*").value("License"), QStringLiteral("MIT"));
        QCOMPARE(files.value("*").value("Copyright"),
                 QStringLiteral("2026 Killer Kivotrin developers"));
        const Paragraph font = files.value("assets/font/PTS55F.ttf");
        const QString fontLicence = QStringLiteral("ParaType-Free-Font-License");
        QCOMPARE(font.value("License"), fontLicence);
        QCOMPARE(font.value("Copyright"),
                 QStringLiteral("2009, ParaType Ltd. All Rights Reserved."));
        QCOMPARE(licenceText.keys(), (QStringList{"MIT", fontLicence}));

        const QString mit = readText(QStringLiteral(LICENSE_FILE));
        QVERIFY(mit.contains(QLatin1String("Copyright (c) 2026 Killer Kivotrin developers")));
        QCOMPARE(licenceText.value("MIT"),
                 terms(mit, QStringLiteral("Permission is hereby granted")));
        const QString shipped =
            readText(package::path("usr/share/doc/killer-kivotrin/" + fontLicence + ".txt"));
        QCOMPARE(shipped, readText(QStringLiteral(FONT_LICENSE_FILE)));
        QVERIFY(shipped.contains(font.value("Copyright")));
        QCOMPARE(licenceText.value(fontLicence),
                 terms(shipped, QStringLiteral("GRANT OF LICENSE")));

        QCOMPARE(metainfoText("project_license"), "MIT AND LicenseRef-" + fontLicence);
    }

    // The changelog is written by hand: a new version needs its entry there, dated the day of
    // the metainfo's release.
    void theChangelogsLatestEntryIsThePackagesVersionOnItsReleaseDay() {
        const Run r = run(QStringLiteral("gzip"),
                          {"-dc", package::path("usr/share/doc/killer-kivotrin/changelog.gz")});
        QCOMPARE(r.exitCode, 0);
        static const QRegularExpression heading(
            QStringLiteral(R"(^killer-kivotrin \(([^)]+)\) \w+; urgency=\w+\n)"));
        const QRegularExpressionMatch version = heading.match(r.output);
        QVERIFY2(version.hasMatch(), qPrintable(r.output));
        QCOMPARE(version.captured(1), field(QStringLiteral("Version")));
        static const QRegularExpression trailer(
            QStringLiteral(R"(\n -- [^<\n]+<[^>\n]+>  ([^\n]+)\n)"));
        const QRegularExpressionMatch signedOff = trailer.match(r.output);
        QVERIFY2(signedOff.hasMatch(), qPrintable(r.output));
        const QDateTime date = QDateTime::fromString(signedOff.captured(1), Qt::RFC2822Date);
        QVERIFY2(date.isValid(), qPrintable(signedOff.captured(1)));
        QCOMPARE(date.date(), QDate::fromString(metainfoText("release", "date"), Qt::ISODate));
        QCOMPARE(metainfoText("release", "version"), version.captured(1));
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
