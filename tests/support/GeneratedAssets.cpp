/*
 * Locates the asset generator's files under GENERATED_ASSETS and returns their paths, bytes or
 * pictures, keeping each loaded picture for the rest of the run.
 */
#include "GeneratedAssets.h"

#include <QFile>
#include <QHash>
#include <QtGlobal>

QString generatedPath(const QString& file) {
    return QStringLiteral(GENERATED_ASSETS "/") + file;
}

QByteArray generatedFile(const QString& file) {
    QFile f(generatedPath(file));
    // A file that cannot be opened gives the same empty array as a file without content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage generatedPicture(const QString& name, int set) {
    const QString file =
        name + (set == 1 ? QString() : QStringLiteral("@%1x").arg(set)) + QStringLiteral(".bmp");
    static QHash<QString, QImage> loaded;
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        const QImage image(generatedPath(file));
        // The image is also null when the file exists but cannot be decoded.
        if (image.isNull()) {
            qFatal("the asset generator wrote no picture %s", qPrintable(file));
        }
        it = loaded.insert(file, image.convertToFormat(QImage::Format_RGB32));
    }
    return *it;
}
