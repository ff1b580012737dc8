/*
 * Turns an embedded font file and a pixel height into a GDI font. GDI selects a face by family
 * name rather than by file, so the name is read out of the font's own tables, the bytes are
 * registered with the process, and the font is then created by that name. Two caches, one of
 * families by file and one of fonts by file and height, make each step happen once.
 */
#include "EmbeddedFont.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "Errors.h"
#include "FrontEnd.h"

namespace toolkit::win32 {

namespace {

// TrueType stores numbers with the high byte first: 0x01 0x02 reads as 258. Nothing is checked
// here, so callers must make sure that the bytes lie inside the file.
std::uint32_t big(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

// The family name in a TrueType file's 'name' table (its Windows, Unicode entry), by which GDI
// finds the face; empty if the file has none.
std::wstring familyName(std::span<const std::uint8_t> font) {
    if (font.size() < 12) {
        return {};
    }
    const std::uint32_t tables = big(font, 4, 2);
    for (std::uint32_t t = 0; t < tables; ++t) {
        // The table directory follows a 12-byte header in records of 16 bytes, so the second
        // record starts at byte 28; a table's offset stands 8 bytes into its record.
        const std::size_t record = 12 + t * 16;
        if (record + 16 > font.size()) {
            return {};
        }
        if (big(font, record, 4) != 0x6e616d65u /* name */) {
            continue;
        }
        const std::size_t table = big(font, record + 8, 4);
        if (table + 6 > font.size()) {
            return {};
        }
        const std::uint32_t count = big(font, table + 2, 2);
        // String offsets count from this storage area, not from the start of the file.
        const std::size_t strings = table + big(font, table + 4, 2);
        std::wstring best;
        for (std::uint32_t n = 0; n < count; ++n) {
            const std::size_t entry = table + 6 + n * 12;
            if (entry + 12 > font.size()) {
                break;
            }
            const std::uint32_t platform = big(font, entry, 2);
            const std::uint32_t language = big(font, entry + 4, 2);
            const std::uint32_t nameId = big(font, entry + 6, 2);
            const std::size_t length = big(font, entry + 8, 2);
            const std::size_t at = strings + big(font, entry + 10, 2);
            if (platform != 3 || nameId != 1 || at + length > font.size()) {
                continue;
            }
            std::wstring name;
            // Two bytes make one UTF-16 unit; an odd last byte is dropped.
            for (std::size_t i = 0; i + 1 < length; i += 2) {
                name.push_back(static_cast<wchar_t>(big(font, at + i, 2)));
            }
            // US English wins wherever it stands in the table; otherwise the first family name
            // found stays.
            if (language == 0x409 || best.empty()) {
                best = std::move(name);
            }
        }
        return best;
    }
    return {};
}

// The loaded faces, by embedded file name: their family names.
const std::wstring& loadedFamily(const std::string& file) {
    static std::map<std::string, std::wstring> families;
    if (const auto it = families.find(file); it != families.end()) {
        return it->second;
    }
    const auto bytes = frontend::embeddedFile(file);
    DWORD faces = 0;
    const std::wstring family = familyName(bytes);
    // The checks run in order, so GDI is never handed an empty file or one without a family name.
    // As failToStart does not return, only usable faces reach the cache.
    if (bytes.empty() || family.empty() ||
        AddFontMemResourceEx(const_cast<std::uint8_t*>(bytes.data()),
                             static_cast<DWORD>(bytes.size()), nullptr, &faces) == nullptr ||
        faces == 0) {
        failToStart("The game cannot use its built-in font " + file +
                    ": it is missing from the program or unreadable.");
    }
    return families.emplace(file, family).first->second;
}

}  // namespace

HFONT fontFor(const TFont& font) {
    static std::map<std::pair<std::string, int>, HFONT> fonts;
    const auto key = std::make_pair(font.file, font.pixelHeight);
    if (const auto it = fonts.find(key); it != fonts.end()) {
        return it->second;
    }
    const std::wstring& family = loadedFamily(font.file);
    LOGFONTW look{};
    // A negative height asks for the em size; a positive one would include the internal leading
    // and give smaller letters.
    look.lfHeight = -font.pixelHeight;  // the em, as the pixel heights of the design
    look.lfWeight = FW_NORMAL;
    look.lfCharSet = DEFAULT_CHARSET;
    look.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    look.lfQuality = ANTIALIASED_QUALITY;
    // At most 31 characters are copied, and the zeroed structure supplies the terminator.
    family.copy(look.lfFaceName, LF_FACESIZE - 1);
    HFONT made = CreateFontIndirectW(&look);
    if (made == nullptr) {
        failToStart("The game cannot use its built-in font " + font.file + ".");
    }
    return fonts.emplace(key, made).first->second;
}

}  // namespace toolkit::win32
