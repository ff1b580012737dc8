/*
 * Reads uncompressed BMP files in two steps. readBitmapLayout checks the headers and works out
 * where the rows and the palette lie; decodeBitmap then turns the stored rows into opaque pixels
 * without checking bounds again. The layout's palette is a view into the file's bytes, so those
 * must outlive it.
 */
#include "Bitmap.h"

#include <limits>

#include "LittleEndian.h"

namespace toolkit::core {

namespace {

std::uint32_t little(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    return littleEndian(bytes.subspan(at, static_cast<std::size_t>(size)));
}

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kUncompressed = 0;
// Keeps width times height at or below 2^30 pixels.
constexpr int kLargestSide = 1 << 15;

}  // namespace

std::optional<BitmapLayout> readBitmapLayout(std::span<const std::uint8_t> file) {
    // These 54 bytes cover every fixed header field read below, the last of which ends at byte 50.
    if (file.size() < kFileHeader + 40 || file[0] != 'B' || file[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t infoSize = little(file, 14, 4);
    const auto width = static_cast<std::int32_t>(little(file, 18, 4));
    const auto height = static_cast<std::int32_t>(little(file, 22, 4));
    const int bits = static_cast<int>(little(file, 28, 2));
    const std::uint32_t compression = little(file, 30, 4);
    std::uint32_t colours = little(file, 46, 4);
    // Widened before the sign is dropped: the most negative height has no positive int.
    const std::int64_t storedRows = height < 0 ? -std::int64_t{height} : std::int64_t{height};
    if (infoSize < 40 || infoSize > file.size() - kFileHeader || compression != kUncompressed ||
        width <= 0 || width > kLargestSide || storedRows == 0 || storedRows > kLargestSide) {
        return std::nullopt;
    }
    BitmapLayout layout;
    layout.width = width;
    layout.height = static_cast<int>(storedRows);
    layout.topDown = height < 0;
    layout.bitsPerPixel = bits;
    layout.pixelOffset = little(file, 10, 4);
    // Rows are padded to whole 4-byte words: 5 pixels of 24 bits are 120 bits, so (120 + 31) / 32
    // = 4 words, or 16 bytes.
    layout.stride =
        ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
    // Also rejects a depth of 0, whose stride of 0 would otherwise reach the division below.
    switch (bits) {
        case 1:
        case 4:
        case 8: {
            const std::uint32_t most = 1u << bits;
            // A count of 0 stands for the full table, 16 entries at 4 bits; larger counts are cut
            // to what an index can reach.
            if (colours == 0 || colours > most) {
                colours = most;
            }
            const std::size_t start = kFileHeader + infoSize;
            if (start + colours * 4 > file.size()) {
                return std::nullopt;
            }
            layout.palette = file.subspan(start, colours * 4);
            break;
        }
        case 24:
        case 32:
            break;
        default:
            return std::nullopt;
    }
    const std::size_t rows = static_cast<std::size_t>(layout.height);
    // The offset is checked first so that the unsigned subtraction cannot wrap. Dividing by the
    // stride, rather than multiplying it by rows, avoids overflow.
    if (layout.pixelOffset > file.size() ||
        (file.size() - layout.pixelOffset) / layout.stride < rows) {
        return std::nullopt;
    }
    return layout;
}

// The layout must come from readBitmapLayout for this same file, since the row reads rely on its
// checks.
std::vector<std::uint32_t> decodeBitmap(std::span<const std::uint8_t> file,
                                        const BitmapLayout& layout) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(layout.width) *
                                      static_cast<std::size_t>(layout.height));
    const std::size_t entries = layout.palette.size() / 4;
    auto fromPalette = [&](std::size_t index) -> std::uint32_t {
        if (index >= entries) {
            return 0xff000000u;  // an index beyond the table: black, as Windows draws it
        }
        // The bytes blue, green, red read as one little-endian number give 0xRRGGBB: 10 20 30 in
        // hex becomes 0xff302010.
        return 0xff000000u | little(layout.palette, index * 4, 3);
    };
    for (int y = 0; y < layout.height; ++y) {
        // Bottom-up files store the last row first: with height 3, output row 0 comes from stored
        // row 2.
        const int stored = layout.topDown ? y : layout.height - 1 - y;
        const std::uint8_t* row =
            file.data() + layout.pixelOffset + static_cast<std::size_t>(stored) * layout.stride;
        std::uint32_t* out =
            pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.width);
        for (int x = 0; x < layout.width; ++x) {
            switch (layout.bitsPerPixel) {
                case 1:
                    // The leftmost pixel is the highest bit: x = 10 takes byte 1, shifted right by
                    // 5.
                    out[x] = fromPalette((row[x / 8] >> (7 - x % 8)) & 1u);
                    break;
                case 4:
                    // Even x takes the high half of the byte, odd x the low half.
                    out[x] = fromPalette((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xfu);
                    break;
                case 8:
                    out[x] = fromPalette(row[x]);
                    break;
                default: {
                    const std::uint8_t* p =
                        row + static_cast<std::size_t>(x) * (layout.bitsPerPixel / 8);
                    out[x] = 0xff000000u | (std::uint32_t{p[2]} << 16) |
                             (std::uint32_t{p[1]} << 8) | p[0];
                }
            }
        }
    }
    return pixels;
}

}  // namespace toolkit::core
