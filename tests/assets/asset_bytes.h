#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

// Reads an embedded asset by its file name; empty if it is missing.
inline QByteArray readAsset(const QString& name) {
    QFile file(QStringLiteral(":/assets/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QImage loadAsset(const QString& name) {
    return QImage::fromData(readAsset(name));
}

// The name of an asset's file for screens of the given scale: "Image1.bmp" at 1, "Image1@2x.bmp"
// at 2.
inline QString scaledName(const QString& name, int scale) {
    if (scale == 1) {
        return name;
    }
    QString scaled = name;
    return scaled.insert(name.lastIndexOf('.'), QStringLiteral("@%1x").arg(scale));
}

// The pictures' scales, for tables that run a test at each.
inline constexpr int kScales[] = {1, 2, 3};

inline quint16 le16(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

inline quint32 le32(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

inline qint32 les32(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}
