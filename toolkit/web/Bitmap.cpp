/*
 * Decodes uncompressed Windows bitmaps from memory. Both public functions go through layout(),
 * which checks the headers against the file's size and works out where the colour table and rows
 * lie. The decoding loop has no bounds checks of its own for the file: it relies on what layout()
 * has established, so a new format or offset must be checked there first.
 */
#include "Bitmap.h"

#include <cstddef>

namespace toolkit::web {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr int kMaxSide = 1 << 14;

// The caller must make sure that four bytes exist at the offset; the shift and or make the result
// independent of the machine's byte order.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}

std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

struct Layout {
    int width;
    int height;
    bool bottomUp;
    int bits;
    std::size_t pixels;  // offset of the first stored row
    std::size_t stride;
    std::size_t table;  // offset of the colour table
    std::size_t tableEntries;
};

std::optional<Layout> layout(std::span<const std::uint8_t> file) {
    // The 54 bytes required here cover every fixed header field read below, the last of which ends
    // at byte 50.
    if (file.size() < kFileHeaderBytes + kInfoHeaderBytes || file[0] != 'B' || file[1] != 'M') {
        return std::nullopt;
    }
    const std::size_t headerBytes = u32(file, 14);
    const auto width = static_cast<std::int32_t>(u32(file, 18));
    const auto height = static_cast<std::int32_t>(u32(file, 22));
    const int bits = u16(file, 28);
    const std::uint32_t compression = u32(file, 30);
    // The range test on height comes before its sign is dropped, so the negation below cannot
    // overflow.
    if (headerBytes < kInfoHeaderBytes || headerBytes > file.size() || compression != 0 ||
        width <= 0 || width > kMaxSide || height == 0 || height > kMaxSide || height < -kMaxSide ||
        (bits != 8 && bits != 24 && bits != 32)) {
        return std::nullopt;
    }
    Layout l{};
    l.width = width;
    l.height = height < 0 ? -height : height;
    // A positive height means that the bottom row is stored first, a negative one that the top row
    // is.
    l.bottomUp = height > 0;
    l.bits = bits;
    l.pixels = u32(file, 10);
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes.
    l.stride = ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
    l.table = kFileHeaderBytes + headerBytes;
    if (bits == 8) {
        const std::uint32_t used = u32(file, 46);
        // A count of 0 stands for the full 256 entries, so the table is never empty and entry 0
        // always exists.
        l.tableEntries = used == 0 || used > 256 ? 256 : used;
        if (l.table + l.tableEntries * 4 > file.size()) {
            return std::nullopt;
        }
    }
    // The first test keeps the subtraction from wrapping; the division then counts the whole rows
    // that fit after the offset, padding included.
    if (l.pixels > file.size() || (file.size() - l.pixels) / l.stride < std::size_t(l.height)) {
        return std::nullopt;
    }
    return l;
}

}  // namespace

std::optional<BitmapSize> bitmapSize(std::span<const std::uint8_t> file) {
    const auto l = layout(file);
    if (!l) {
        return std::nullopt;
    }
    return BitmapSize{l->width, l->height};
}

std::vector<std::uint32_t> decodeBitmap(std::span<const std::uint8_t> file) {
    const auto l = layout(file);
    if (!l) {
        return {};
    }
    std::vector<std::uint32_t> out(static_cast<std::size_t>(l->width) *
                                   static_cast<std::size_t>(l->height));
    const auto colour = [](std::uint8_t b, std::uint8_t g, std::uint8_t r) {
        return 0xff000000u | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
    };
    for (int y = 0; y < l->height; ++y) {
        // In a bottom-up file of height 4, output row 0 comes from stored row 3.
        const int stored = l->bottomUp ? l->height - 1 - y : y;
        const std::uint8_t* row = file.data() + l->pixels + std::size_t(stored) * l->stride;
        std::uint32_t* line = out.data() + std::size_t(y) * std::size_t(l->width);
        for (int x = 0; x < l->width; ++x) {
            if (l->bits == 8) {
                // An index past the table takes entry 0, so no colour is read from beyond the
                // checked table.
                const std::size_t index = row[x] < l->tableEntries ? row[x] : 0;
                const std::uint8_t* entry = file.data() + l->table + index * 4;
                line[x] = colour(entry[0], entry[1], entry[2]);
            } else {
                // Pixels are stored blue first: bytes 10 20 30 in hex become 0xff302010. The
                // fourth byte of a 32-bit pixel is ignored.
                const std::uint8_t* p = row + std::size_t(x) * std::size_t(l->bits / 8);
                line[x] = colour(p[0], p[1], p[2]);
            }
        }
    }
    return out;
}

}  // namespace toolkit::web
