/*
 * Resizes images in two passes, one per axis. tapsFor works out which source pixels each target
 * column or row takes and with what weight. scaleSmoothly applies the column weights to each
 * source row, keeps the sums as floats, then applies the row weights to those sums and packs them.
 * Rounding to bytes therefore happens once, at the end.
 */
#include "Scaling.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace toolkit::win32 {

namespace {

// The source pixels one target pixel takes along an axis, with their weights (summing to 1).
struct Taps {
    // Index of the first source pixel; weights[k] belongs to pixel first + k, so the taps are one
    // unbroken run.
    int first = 0;
    std::vector<float> weights;
};

// Both lengths must be positive, which scaleSmoothly checks first. Equal lengths take the
// shrinking branch with scale 1, where each target pixel takes its own source pixel at weight 1.
std::vector<Taps> tapsFor(int from, int to) {
    std::vector<Taps> all(static_cast<std::size_t>(to));
    const double scale = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        Taps& taps = all[static_cast<std::size_t>(i)];
        if (scale >= 1.0) {
            const double begin = i * scale;
            const double end = begin + scale;
            taps.first = static_cast<int>(begin);
            // Going from 5 pixels to 2, scale is 2.5: target 0 covers 0 to 2.5 and takes pixels 0,
            // 1 and 2 at 0.4, 0.4 and 0.2. The min keeps a rounding error in end from reaching
            // past the last source pixel.
            const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
            for (int s = taps.first; s <= last; ++s) {
                const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
                taps.weights.push_back(static_cast<float>(covered / scale));
            }
        } else {
            // Lines up pixel centres, not left edges. From 2 pixels to 4, the centres come out as
            // -0.25, 0.25, 0.75 and 1.25; the clamp turns the outer two into 0 and 1, so the
            // borders repeat the edge pixels.
            const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, from - 1.0);
            // Stopping at from - 2 leaves a right-hand neighbour even when centre is the last
            // pixel, where t becomes 1. A one-pixel source has no neighbour and keeps a single
            // weight of 1.
            taps.first = std::min(static_cast<int>(centre), std::max(from - 2, 0));
            const double t = centre - taps.first;
            taps.weights = {static_cast<float>(1.0 - t)};
            if (taps.first + 1 < from) {
                taps.weights.push_back(static_cast<float>(t));
            }
        }
    }
    return all;
}

using Channels = std::array<float, 4>;

// Channel c is byte c counted from the lowest, so index 3 is alpha; pack relies on the same order.
void add(Channels& sum, std::uint32_t pixel, float weight) {
    for (int c = 0; c < 4; ++c) {
        sum[static_cast<std::size_t>(c)] += weight * static_cast<float>((pixel >> (8 * c)) & 0xffu);
    }
}

void add(Channels& sum, const Channels& part, float weight) {
    for (std::size_t c = 0; c < 4; ++c) {
        sum[c] += weight * part[c];
    }
}

std::uint32_t pack(const Channels& sum) {
    std::uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c) {
        // Adding a half before the cast truncates gives rounding to nearest; the clamp keeps a
        // full 255 + 0.5 within its byte.
        const float v = std::clamp(sum[static_cast<std::size_t>(c)] + 0.5f, 0.0f, 255.0f);
        pixel |= static_cast<std::uint32_t>(v) << (8 * c);
    }
    // Rounding may leave a channel above its alpha; premultiplied pixels never have one.
    const std::uint32_t alpha = pixel >> 24;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t v = (pixel >> (8 * c)) & 0xffu;
        if (v > alpha) {
            pixel = (pixel & ~(0xffu << (8 * c))) | (alpha << (8 * c));
        }
    }
    return pixel;
}

}  // namespace

std::vector<std::uint32_t> scaleSmoothly(const std::vector<std::uint32_t>& source, int width,
                                         int height, int newWidth, int newHeight) {
    // An empty size on either side gives an empty result, which also keeps tapsFor from dividing
    // by zero. The source must hold width * height pixels.
    if (width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0) {
        return {};
    }
    const auto across = tapsFor(width, newWidth);
    const auto down = tapsFor(height, newHeight);
    // Across first, into floats, then down.
    std::vector<Channels> rows(static_cast<std::size_t>(height) *
                               static_cast<std::size_t>(newWidth));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* line =
            source.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < newWidth; ++x) {
            const Taps& taps = across[static_cast<std::size_t>(x)];
            Channels sum{};
            for (std::size_t k = 0; k < taps.weights.size(); ++k) {
                add(sum, line[taps.first + static_cast<int>(k)], taps.weights[k]);
            }
            rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(newWidth) +
                 static_cast<std::size_t>(x)] = sum;
        }
    }
    std::vector<std::uint32_t> scaled(static_cast<std::size_t>(newWidth) *
                                      static_cast<std::size_t>(newHeight));
    for (int y = 0; y < newHeight; ++y) {
        const Taps& taps = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < newWidth; ++x) {
            Channels sum{};
            for (std::size_t k = 0; k < taps.weights.size(); ++k) {
                // taps.first counts source rows here, and rows has newWidth entries for each of
                // them, not width.
                const auto row = static_cast<std::size_t>(taps.first) + k;
                add(sum,
                    rows[row * static_cast<std::size_t>(newWidth) + static_cast<std::size_t>(x)],
                    taps.weights[k]);
            }
            scaled[static_cast<std::size_t>(y) * static_cast<std::size_t>(newWidth) +
                   static_cast<std::size_t>(x)] = pack(sum);
        }
    }
    return scaled;
}

}  // namespace toolkit::win32
