#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace toolkit::core {

// The unsigned number that up to four bytes hold, least significant first, as the files the
// game carries (bitmaps, waves, packs) store them. The caller has checked that they are there.
inline std::uint32_t littleEndian(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

}  // namespace toolkit::core
