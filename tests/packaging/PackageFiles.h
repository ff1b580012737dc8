#pragma once

#include <QImage>
#include <QMap>
#include <QString>

// The Debian package as the test fixture built and unpacked it, and what its files say.
namespace package {

// The .deb file, and the directory it was unpacked into (its files under usr/).
QString debFile();
QString root();
// A path inside the unpacked package, such as "usr/games/killer-kivotrin".
QString path(const QString& inside);

QString applicationId();
QString desktopEntryPath();  // usr/share/applications/<id>.desktop
QString metainfoPath();      // usr/share/metainfo/<id>.metainfo.xml
QString iconPath(int size);  // usr/share/icons/hicolor/<size>x<size>/apps/<id>.png

// The unlocalised keys of the [Desktop Entry] group; empty if the file cannot be read.
QMap<QString, QString> desktopEntry(const QString& file);

// The image of the given size in the icon that the window sets, or a null image.
QImage windowIconImage(int size);

}  // namespace package
