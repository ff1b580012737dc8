// Writes the images of an ICO file as the PNG icons of a freedesktop icon theme:
//   ico_to_png <file.ico> <theme dir> <icon name> <size>...
// For each size, the ICO's image of exactly that size goes to
// <theme dir>/<size>x<size>/apps/<icon name>.png. A size the ICO lacks is an error.
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <map>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "ico_to_png: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        return fail(
            QStringLiteral("usage: ico_to_png <file.ico> <theme dir> <icon name> <size>..."));
    }
    const QString ico = QString::fromLocal8Bit(argv[1]);
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);

    QImageReader reader(ico, "ico");
    std::map<int, QImage> bySize;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i)) {
            break;
        }
        const QImage image = reader.read();
        if (image.isNull()) {
            return fail(QStringLiteral("cannot read image %1 of %2: %3")
                            .arg(i)
                            .arg(ico, reader.errorString()));
        }
        if (image.width() == image.height()) {
            bySize.emplace(image.width(), image);
        }
    }

    for (int a = 4; a < argc; ++a) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[a]).toInt(&ok);
        if (!ok || size <= 0) {
            return fail(QStringLiteral("not a size: %1").arg(QString::fromLocal8Bit(argv[a])));
        }
        const auto found = bySize.find(size);
        if (found == bySize.end()) {
            return fail(QStringLiteral("%1 has no %2 x %2 image").arg(ico).arg(size));
        }
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = theme.filePath(dir + '/' + name + ".png");
        if (!theme.mkpath(dir) || !found->second.save(file, "png")) {
            return fail(QStringLiteral("cannot write %1").arg(file));
        }
    }
    return 0;
}
