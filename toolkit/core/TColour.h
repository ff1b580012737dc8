#pragma once

#include <cstdint>

namespace toolkit {

// An opaque colour.
struct TColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // As 0xFFRRGGBB, the form the pictures' pixels take.
    constexpr std::uint32_t argb() const {
        return 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
    bool operator==(const TColour&) const = default;
};

inline constexpr TColour clBlack{0, 0, 0};
inline constexpr TColour clWhite{255, 255, 255};
inline constexpr TColour clBlue{0, 0, 255};
inline constexpr TColour clSilver{192, 192, 192};

}  // namespace toolkit
