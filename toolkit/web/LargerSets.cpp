/*
 * Keeps the picture packs for sets 2 and 3 and finds files in them. wantPictureSet asks the page
 * for a pack; the page then calls kivo_picture_set_room for a buffer, fills it, and calls
 * kivo_picture_set_arrived, which has readPack index it. From then on fileOfSet answers with views
 * into that buffer, so it must neither move nor change.
 */
#include "LargerSets.h"

#include <emscripten/emscripten.h>

#include <array>
#include <string>

#include "LittleEndian.h"
#include "Page.h"
#include "PictureSets.h"

namespace toolkit::web {

namespace {

constexpr std::string_view kMagic = "KIVOPICS";

struct Set {
    bool asked = false;
    std::vector<std::uint8_t> pack;  // the unpacked pack as the page handed it over
    std::vector<PackedFile> files;   // views into pack, once it has been read
};

// Sets 2 and 3.
std::array<Set, 2>& sets() {
    static std::array<Set, 2> all;
    return all;
}

// Set 2 is at index 0 and set 3 at index 1; any other number, set 1 included, gives null.
Set* setOf(int set) {
    return set == 2 || set == 3 ? &sets()[static_cast<std::size_t>(set - 2)] : nullptr;
}

// Reads little-endian integers and byte runs from the front of the pack.
struct Reader {
    std::span<const std::uint8_t> rest;

    // Too few bytes left gives nothing and leaves rest as it was.
    std::optional<std::uint32_t> number(std::size_t bytes) {
        if (rest.size() < bytes) {
            return std::nullopt;
        }
        const std::uint32_t n = core::littleEndian(rest.first(bytes));
        rest = rest.subspan(bytes);
        return n;
    }
    std::optional<std::span<const std::uint8_t>> run(std::size_t bytes) {
        if (rest.size() < bytes) {
            return std::nullopt;
        }
        const auto taken = rest.first(bytes);
        rest = rest.subspan(bytes);
        return taken;
    }
};

}  // namespace

std::optional<std::vector<PackedFile>> readPack(std::span<const std::uint8_t> pack) {
    Reader r{pack};
    const auto magic = r.run(kMagic.size());
    if (!magic ||
        std::string_view(reinterpret_cast<const char*>(magic->data()), magic->size()) != kMagic) {
        return std::nullopt;
    }
    const auto count = r.number(4);
    if (!count) {
        return std::nullopt;
    }
    std::vector<PackedFile> files;
    // Each step runs only if the one before it succeeded, so one test of bytes covers the whole
    // entry. A 5-byte name with 3 bytes of data takes 2 + 5 + 4 + 3 = 14 bytes. No space is
    // reserved from count, so a huge count merely ends at the first entry that is missing.
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto nameLength = r.number(2);
        const auto name = nameLength ? r.run(*nameLength) : std::nullopt;
        const auto size = name ? r.number(4) : std::nullopt;
        const auto bytes = size ? r.run(*size) : std::nullopt;
        if (!bytes) {
            return std::nullopt;
        }
        files.push_back({{reinterpret_cast<const char*>(name->data()), name->size()}, *bytes});
    }
    if (!r.rest.empty()) {
        return std::nullopt;
    }
    return files;
}

void wantPictureSet(int set) {
    Set* s = setOf(set);
    if (s == nullptr || s->asked) {
        return;
    }
    // Never cleared, so a fetch that fails is not tried again.
    s->asked = true;
    kivo_picture_set_fetch(set, core::pictureFileInSet("pictures.gz", set).c_str());
}

std::span<const std::uint8_t> fileOfSet(std::string_view name, int set) {
    if (const Set* s = setOf(set)) {
        for (const PackedFile& file : s->files) {
            if (file.name == name) {
                return file.bytes;
            }
        }
    }
    // Also the answer while the set has not arrived, as its files are then still empty.
    return {};
}

}  // namespace toolkit::web

// Room for a set's unpacked pack, which the page then fills.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* kivo_picture_set_room(int set, int size) {
    toolkit::web::Set* s = toolkit::web::setOf(set);
    // Once files holds views into the pack, a new room is refused: assign could move or overwrite
    // the bytes they point to.
    if (s == nullptr || size <= 0 || !s->files.empty()) {
        return nullptr;
    }
    s->pack.assign(static_cast<std::size_t>(size), 0);
    return s->pack.data();
}

// The page has filled the room: 1 if it holds the set's pack, else 0 (and the room is freed).
extern "C" EMSCRIPTEN_KEEPALIVE int kivo_picture_set_arrived(int set) {
    toolkit::web::Set* s = toolkit::web::setOf(set);
    if (s == nullptr) {
        return 0;
    }
    auto files = toolkit::web::readPack(s->pack);
    // A well-formed pack with a count of 0 is turned down too, since an empty files means that the
    // set has not arrived.
    if (!files || files->empty()) {
        s->pack = {};
        return 0;
    }
    // Moving the vector moves only the views; the bytes stay in s->pack, which has to live as long
    // as they do.
    s->files = std::move(*files);
    return 1;
}
