/*
 * Packs several images into one icon: a directory header, one entry per image, then the image data
 * in the same order. The images are encoded first because each entry must state its image's size
 * and offset. Each is stored as an info header, a 16-entry palette, 4-bit pixels and a 1-bit mask,
 * without the file header a BMP starts with.
 */
#include "ico_writer.h"

#include "bmp_writer.h"
#include "le_bytes.h"

namespace {

constexpr int kDirHeaderBytes = 6;
constexpr int kDirEntryBytes = 16;
constexpr int kPaletteEntries = 16;

QByteArray encodeIconImage(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    const int xorStride = bitmapRowStride(w, 4);
    const int andStride = bitmapRowStride(w, 1);

    LeBytes out;
    // An icon's header counts the XOR and AND bitmaps together, hence twice the height.
    appendBitmapInfoHeader(out, w, 2 * h, 4, kPaletteEntries, (xorStride + andStride) * h);
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < kPaletteEntries; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.u8(static_cast<std::uint8_t>(qBlue(c)));
        out.u8(static_cast<std::uint8_t>(qGreen(c)));
        out.u8(static_cast<std::uint8_t>(qRed(c)));
        out.u8(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < w; x += 2) {
            const int hi = row[x] & 0x0f;
            // The left pixel takes the high half of the byte: indices 3 and 1 become 0x31. An odd
            // width leaves the last low half zero.
            const int lo = x + 1 < w ? row[x + 1] & 0x0f : 0;
            out.u8(static_cast<std::uint8_t>((hi << 4) | lo));
        }
        // 16 pixels fill their 8-byte stride exactly; 18 pixels take 9 bytes and get 3 zeros to
        // reach 12.
        out.zeros(xorStride - (w + 1) / 2);
    }
    out.zeros(andStride * h);  // every pixel opaque
    return out.bytes();
}

}  // namespace

QByteArray encodeIco(const std::vector<QImage>& images) {
    std::vector<QByteArray> encoded;
    for (const QImage& image : images) {
        encoded.push_back(encodeIconImage(image));
    }

    LeBytes out;
    out.u16(0);  // reserved
    out.u16(1);  // icon
    out.u16(static_cast<std::uint16_t>(images.size()));
    // Image data begins right after the directory: with two images, at 6 + 2 * 16 = 38.
    std::uint32_t offset =
        kDirHeaderBytes + kDirEntryBytes * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // One byte per dimension: 256 wraps to 0, which the ICO format reads as 256.
        out.u8(static_cast<std::uint8_t>(images[i].width()));
        out.u8(static_cast<std::uint8_t>(images[i].height()));
        out.u8(kPaletteEntries);
        out.u8(0);   // reserved
        out.u16(1);  // planes
        out.u16(4);  // bits per pixel
        out.u32(static_cast<std::uint32_t>(encoded[i].size()));
        out.u32(offset);
        offset += static_cast<std::uint32_t>(encoded[i].size());
    }
    for (const QByteArray& image : encoded) {
        out.raw(image);
    }
    return out.bytes();
}
