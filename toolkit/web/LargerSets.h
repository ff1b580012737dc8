#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace toolkit::web {

// The picture sets drawn for scaled screens (2 and 3), which the module does not carry: the
// page fetches a set's pack the first time its scale needs it. Until it has arrived (or if it
// never does) the 1x pictures stand in.

// Asks the page for the set's pack, once in the page's life; set 1 is always here.
void wantPictureSet(int set);

// A picture file of an arrived set ("Image1@2x.bmp"), or nothing.
std::span<const std::uint8_t> fileOfSet(std::string_view name, int set);

struct PackedFile {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

// The files of an unpacked pack: "KIVOPICS", a u32 count, then per file a u16 name length,
// the name, a u32 size and the bytes (little endian); nothing for anything else, including a
// pack cut short or with bytes after its last file.
std::optional<std::vector<PackedFile>> readPack(std::span<const std::uint8_t> pack);

}  // namespace toolkit::web
