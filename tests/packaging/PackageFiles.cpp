/*
 * Turns the compile-time PACKAGE_DIR and KIVO_APP_ID into paths inside the unpacked package, and
 * reads the desktop entry and the embedded icon for comparison. The path builders only join
 * strings and don't check that a file exists. The readers keep no state between calls and report
 * failure as an empty result, which callers must test for.
 */
#include "PackageFiles.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTextStream>

namespace package {

QString debFile() {
    const QStringList debs = QDir(QStringLiteral(PACKAGE_DIR)).entryList({"*.deb"}, QDir::Files);
    // None or several .deb files both give an empty string, so a leftover package is never picked
    // by chance.
    return debs.size() == 1 ? QStringLiteral(PACKAGE_DIR "/") + debs.front() : QString();
}

QString root() {
    return QStringLiteral(PACKAGE_DIR "/root");
}

QString path(const QString& inside) {
    return root() + '/' + inside;
}

QString applicationId() {
    return QStringLiteral(KIVO_APP_ID);
}

QString desktopEntryPath() {
    return path("usr/share/applications/" + applicationId() + ".desktop");
}

QString metainfoPath() {
    return path("usr/share/metainfo/" + applicationId() + ".metainfo.xml");
}

QString iconPath(int size) {
    return path(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/").arg(size) + applicationId() +
                ".png");
}

QMap<QString, QString> desktopEntry(const QString& file) {
    QMap<QString, QString> keys;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return keys;
    }
    QTextStream in(&f);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith('[')) {
            // Any other header ends the group, so a later group's Name or Exec can't overwrite
            // this one's.
            inGroup = line == QStringLiteral("[Desktop Entry]");
        } else if (inGroup && !line.startsWith('#') && line.contains('=')) {
            const QString key = line.section('=', 0, 0).trimmed();
            if (!key.contains('[')) {
                // Splits at the first '=' only: "Exec=a --b=c" gives "a --b=c".
                keys.insert(key, line.section('=', 1).trimmed());
            }
        }
    }
    return keys;
}

QImage windowIconImage(int size) {
    QImageReader reader(QStringLiteral(":/assets/MAINICON.ico"));
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i) {
        const QImage image = reader.read();
        if (image.size() == QSize(size, size)) {
            // QImage equality also compares formats, so callers convert their side to ARGB32 too.
            return image.convertToFormat(QImage::Format_ARGB32);
        }
    }
    return {};
}

}  // namespace package
