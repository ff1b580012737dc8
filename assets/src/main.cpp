// Draws every picture and synthesises the bang into the directory given as the only argument.

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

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

// Quantises a sequence to one shared palette and writes it as <stem>1.bmp, <stem>2.bmp, ...
bool writeSequence(const QDir& dir, const QString& stem, const std::vector<QImage>& frames,
                   std::span<const QRgb> pinned) {
    const Palette palette(frames, pinned);
    bool ok = true;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ok = writeFile(dir, QStringLiteral("%1%2.bmp").arg(stem).arg(i + 1),
                       encodeBmp(palette.quantise(frames[i]))) &&
             ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: asset_generator <output directory>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "asset_generator: cannot create %s\n", argv[1]);
        return 1;
    }

    const QRgb water[] = {qRgb(51, 102, 153)};
    const QRgb shotGround[] = {qRgb(0, 0, 255)};
    bool ok = writeSequence(dir, QStringLiteral("Image"), drawPondFrames(), water);
    ok = writeSequence(dir, QStringLiteral("Bax"), drawShotFrames(), shotGround) && ok;
    const std::vector<QImage> poses = drawFigurePoses();
    for (std::size_t i = 0; i < poses.size(); ++i) {
        ok = writeFile(dir, QStringLiteral("Zorp%1.bmp").arg(i + 1), encodeBmp(poses[i])) && ok;
    }
    ok = writeFile(dir, QStringLiteral("MAINICON.ico"), encodeIco(drawIconImages())) && ok;
    ok = writeFile(dir, QStringLiteral("boom.wav"), encodeWav(synthesiseBang(), kBangSampleRate)) &&
         ok;
    return ok ? 0 : 1;
}
