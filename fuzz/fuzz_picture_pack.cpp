// libFuzzer target: the web page's reader of a picture set's pack, once unpacked. Every file it
// lists lies inside the pack, and each byte of the pack belongs to one part of it.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "LargerSets.h"

// The page's side, which the reader's file calls when a set is wanted; never here.
extern "C" void kivo_picture_set_fetch(int, const char*) {
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> pack(data, size);
    const auto files = toolkit::web::readPack(pack);
    if (!files) {
        return 0;
    }
    // The magic and the count, then per file its name's length, the name, its size, its bytes.
    std::size_t parts = 8 + 4;
    for (const toolkit::web::PackedFile& file : *files) {
        const auto* name = reinterpret_cast<const std::uint8_t*>(file.name.data());
        const bool inside = name >= data && name + file.name.size() <= data + size &&
                            file.bytes.data() >= data &&
                            file.bytes.data() + file.bytes.size() <= data + size;
        if (!inside) {
            std::abort();
        }
        parts += 2 + file.name.size() + 4 + file.bytes.size();
    }
    if (parts != size) {
        std::abort();
    }
    return 0;
}
