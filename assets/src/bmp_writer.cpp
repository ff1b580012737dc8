/*
 * Serialises a QImage into a BMP held in memory, writing file header, info header, optional colour
 * table and pixel rows in that order to one LeBytes buffer. encodeBmp works out the sizes and
 * offsets before it writes a byte, because the header at the front has to state them. The info
 * header and the row stride are separate functions because the icon encoder builds its images with
 * them too.
 */
#include "bmp_writer.h"

#include "le_bytes.h"

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kPixelsPerMetre = 2835;  // 72 dpi

}  // namespace

int bitmapRowStride(int width, int bitsPerPixel) {
    // Rounds up to whole 32-bit words: 100 pixels at 24 bits are 2400 bits, (2400 + 31) / 32 gives
    // 75 words, so 300 bytes.
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

void appendBitmapInfoHeader(LeBytes& out, int width, int height, int bitsPerPixel, int coloursUsed,
                            int imageBytes) {
    out.u32(kInfoHeaderBytes);
    out.i32(width);
    out.i32(height);  // positive: rows run bottom-up
    out.u16(1);       // planes
    out.u16(static_cast<std::uint16_t>(bitsPerPixel));
    out.u32(0);  // BI_RGB
    out.u32(static_cast<std::uint32_t>(imageBytes));
    out.i32(kPixelsPerMetre);
    out.i32(kPixelsPerMetre);
    out.u32(static_cast<std::uint32_t>(coloursUsed));
    out.u32(0);  // all colours important
}

QByteArray encodeBmp(const QImage& image) {
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const int bits = indexed ? 8 : 24;
    const int tableEntries = indexed ? 256 : 0;
    const int stride = bitmapRowStride(image.width(), bits);
    const int imageBytes = stride * image.height();
    // 54 bytes without a colour table, 14 + 40 + 1024 = 1078 with one.
    const int pixelOffset = kFileHeaderBytes + kInfoHeaderBytes + tableEntries * 4;

    LeBytes out;
    out.u8('B');
    out.u8('M');
    out.u32(static_cast<std::uint32_t>(pixelOffset + imageBytes));
    out.u32(0);  // reserved
    out.u32(static_cast<std::uint32_t>(pixelOffset));
    appendBitmapInfoHeader(out, image.width(), image.height(), bits, tableEntries, imageBytes);

    if (indexed) {
        const QList<QRgb> table = image.colorTable();
        for (int i = 0; i < tableEntries; ++i) {
            // A shorter table is filled up with black, since pixelOffset already counts 256
            // entries.
            const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
            out.u8(static_cast<std::uint8_t>(qBlue(c)));
            out.u8(static_cast<std::uint8_t>(qGreen(c)));
            out.u8(static_cast<std::uint8_t>(qRed(c)));
            out.u8(0);
        }
    }

    // RGB32 holds one QRgb per pixel, which the cast in the loop below relies on.
    const QImage rgb = indexed ? image : image.convertToFormat(QImage::Format_RGB32);
    for (int y = image.height() - 1; y >= 0; --y) {
        const qsizetype rowStart = out.size();
        if (indexed) {
            const uchar* row = rgb.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                out.u8(row[x]);
            }
        } else {
            const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                out.u8(static_cast<std::uint8_t>(qBlue(row[x])));
                out.u8(static_cast<std::uint8_t>(qGreen(row[x])));
                out.u8(static_cast<std::uint8_t>(qRed(row[x])));
            }
        }
        // A row of 3 pixels at 24 bits holds 9 bytes and gets 3 zeros to reach its stride of 12.
        out.zeros(stride - (out.size() - rowStart));
    }
    return out.bytes();
}
