// Draws every picture and synthesises the bang into the given directory:
//   asset_generator <output directory> [icon size...]
// The pictures and the icon come at 1x (Image1.bmp, MAINICON.ico, ...) and at 2x and 3x for
// screens that scale by that much (Image1@2x.bmp, MAINICON@3x.ico, ...), each set in the same
// format as the 1x one; each given size adds the icon as a 32-bit MAINICON-<size>.png (the
// desktop theme's sizes and the web page's).

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

#include "FrameCounts.h"
#include "bmp_writer.h"
#include "frames.h"
#include "ico_writer.h"
#include "palette.h"
#include "wav_writer.h"

namespace {

bool writeFile(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "asset_generator: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// The name of a file of the given scale: "Image1.bmp" at 1x, "Image1@2x.bmp" at 2x.
QString scaledName(const QString& stem, const char* extension, int scale) {
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    return stem + suffix + QLatin1String(extension);
}

// Quantises a sequence of as many frames as the game shows to one shared palette and writes
// it as <stem>1.bmp, <stem>2.bmp, ...
bool writeSequence(const QDir& dir, const QString& stem, int scale,
                   const std::vector<QImage>& frames, int shown, std::span<const QRgb> pinned) {
    if (frames.size() != static_cast<std::size_t>(shown)) {
        std::fprintf(stderr, "asset_generator: %zu %s frames drawn, but the game shows %d\n",
                     frames.size(), qPrintable(stem), shown);
        return false;
    }
    const Palette palette(frames, pinned);
    bool ok = true;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ok = writeFile(dir, scaledName(stem + QString::number(i + 1), ".bmp", scale),
                       encodeBmp(palette.quantise(frames[i]))) &&
             ok;
    }
    return ok;
}

bool writePictures(const QDir& dir, int scale) {
    const QRgb water[] = {qRgb(51, 102, 153)};
    const QRgb shotGround[] = {qRgb(0, 0, 255)};
    bool ok = writeSequence(dir, QStringLiteral("Image"), scale, drawPondFrames(scale),
                            kTargetFrameCount, water);
    ok = writeSequence(dir, QStringLiteral("Bax"), scale, drawShotFrames(scale), kShotFrameCount,
                       shotGround) &&
         ok;
    const std::vector<QImage> poses = drawFigurePoses(scale);
    for (std::size_t i = 0; i < poses.size(); ++i) {
        ok = writeFile(dir, scaledName(QStringLiteral("Zorp%1").arg(i + 1), ".bmp", scale),
                       encodeBmp(poses[i])) &&
             ok;
    }
    return writeFile(dir, scaledName(QStringLiteral("MAINICON"), ".ico", scale),
                     encodeIco(drawIconImages(scale))) &&
           ok;
}

bool writeThemeIcon(const QDir& dir, const char* sizeArgument) {
    bool number = false;
    const int size = QString::fromLocal8Bit(sizeArgument).toInt(&number);
    if (!number || size <= 0 || size > 1024) {
        std::fprintf(stderr, "asset_generator: not an icon size: %s\n", sizeArgument);
        return false;
    }
    const QString name = QStringLiteral("MAINICON-%1.png").arg(size);
    if (!drawThemeIcon(size).save(dir.filePath(name), "png")) {
        std::fprintf(stderr, "asset_generator: cannot write %s\n", qPrintable(dir.filePath(name)));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: asset_generator <output directory> [icon size...]\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "asset_generator: cannot create %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    for (const int scale : {1, 2, 3}) {
        ok = writePictures(dir, scale) && ok;
    }
    for (int a = 2; a < argc; ++a) {
        ok = writeThemeIcon(dir, argv[a]) && ok;
    }
    ok = writeFile(dir, QStringLiteral("boom.wav"), encodeWav(synthesiseBang(), kBangSampleRate)) &&
         ok;
    return ok ? 0 : 1;
}
