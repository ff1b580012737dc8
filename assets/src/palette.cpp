/*
 * Builds one table of 256 colours for a set of frames and maps frames onto it. The constructor
 * counts how often each colour occurs, gives the pinned colours the first entries, then fills the
 * rest with the remaining colours unchanged if they fit, or with median cut and refinement if they
 * don't. Later, quantise looks up each pixel through nearest, which tries the pinned entries first
 * and so relies on them staying at the front of colours_. Alpha is forced to opaque on both paths,
 * so equal colours match as whole QRgb values.
 */
#include "palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

struct Bin {
    QRgb colour;
    std::uint64_t count;
};

int channel(QRgb c, int axis) {
    return axis == 0 ? qRed(c) : axis == 1 ? qGreen(c) : qBlue(c);
}

// Squared distance weighted roughly by how strongly the eye sees each channel.
int distance(QRgb a, QRgb b) {
    // The largest result is 9 * 255 * 255 = 585225, well within int. A difference of 10 costs 300
    // in red, 400 in green and 200 in blue.
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// A run of bins, split by median cut.
struct Box {
    // A half-open range of indices into the shared bins vector. Boxes never overlap, so sorting
    // the bins of one leaves the others intact.
    std::size_t begin;
    std::size_t end;
    int widestAxis = 0;
    int range = 0;
    std::uint64_t weight = 0;
};

void measure(const std::vector<Bin>& bins, Box& box) {
    std::array<int, 3> lo{255, 255, 255};
    std::array<int, 3> hi{0, 0, 0};
    box.weight = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], channel(bins[i].colour, a));
            hi[a] = std::max(hi[a], channel(bins[i].colour, a));
        }
        box.weight += bins[i].count;
    }
    // Starting below zero lets a box of a single colour, whose range is 0, still settle on an
    // axis. On a tie the earlier axis wins.
    box.range = -1;
    for (int a = 0; a < 3; ++a) {
        if (hi[a] - lo[a] > box.range) {
            box.range = hi[a] - lo[a];
            box.widestAxis = a;
        }
    }
}

QRgb weightedMean(const std::vector<Bin>& bins, std::size_t begin, std::size_t end) {
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t weight = 0;
    for (std::size_t i = begin; i < end; ++i) {
        for (int a = 0; a < 3; ++a) {
            sum[a] += static_cast<std::uint64_t>(channel(bins[i].colour, a)) * bins[i].count;
        }
        weight += bins[i].count;
    }
    // Adding half the weight rounds to the nearest level: value 10 once and 11 three times gives
    // (43 + 2) / 4 = 11, where plain division gives 10. The range must hold at least one bin, or
    // this divides by zero.
    auto avg = [&](int a) { return static_cast<int>((sum[a] + weight / 2) / weight); };
    return qRgb(avg(0), avg(1), avg(2));
}

// Median cut: split the box whose colours spread widest (weighted a little by how many pixels
// it holds, so that large flat areas and their soft edges both get entries).
std::vector<QRgb> medianCut(std::vector<Bin> bins, std::size_t wanted) {
    std::vector<Box> boxes{{0, bins.size()}};
    measure(bins, boxes[0]);
    while (boxes.size() < wanted) {
        std::size_t pick = boxes.size();
        double best = 0.0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2) {
                continue;
            }
            // Spread counts far more than size: range 40 with 100 pixels scores 1600 * 10, the
            // same as range 20 with 1600 pixels at 400 * 40.
            const double score = static_cast<double>(boxes[i].range) * boxes[i].range *
                                 std::sqrt(static_cast<double>(boxes[i].weight));
            if (score > best) {
                best = score;
                pick = i;
            }
        }
        // No box holds two colours any more, so the result may have fewer entries than wanted.
        if (pick == boxes.size()) {
            break;
        }
        Box& box = boxes[pick];
        const int axis = box.widestAxis;
        std::sort(bins.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  bins.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [axis](const Bin& a, const Bin& b) {
                      const int ca = channel(a.colour, axis);
                      const int cb = channel(b.colour, axis);
                      // Ties on the axis fall back to the whole colour, because std::sort may
                      // leave equal elements in any order and the cut would then depend on the
                      // library.
                      return ca != cb ? ca < cb : a.colour < b.colour;
                  });
        std::uint64_t half = 0;
        std::size_t cut = box.begin;
        // Walks to the bin that would carry the lower part past half the pixels. Counts 5, 1, 1, 1
        // stop at once, since 5 > 4, and the clamp below then moves the cut up by one so that
        // neither part is empty.
        while (cut < box.end - 1 && half + bins[cut].count <= box.weight / 2) {
            half += bins[cut].count;
            ++cut;
        }
        cut = std::clamp(cut, box.begin + 1, box.end - 1);
        Box upper{cut, box.end};
        box.end = cut;
        // Both halves are measured before push_back, which may reallocate boxes and leave the
        // reference box dangling.
        measure(bins, box);
        measure(bins, upper);
        boxes.push_back(upper);
    }
    std::vector<QRgb> result;
    for (const Box& box : boxes) {
        result.push_back(weightedMean(bins, box.begin, box.end));
    }
    return result;
}

// Colours this close to a pinned colour are taken as it, so that a ground that must match the
// window exactly gets no halo of almost-the-same colour.
constexpr int kPinnedReach = 8;

// Tests each channel on its own: a colour 8 levels off in all three is taken, one 9 levels off in
// a single channel is not.
bool nearPinned(QRgb c, QRgb pinned) {
    return std::abs(qRed(c) - qRed(pinned)) <= kPinnedReach &&
           std::abs(qGreen(c) - qGreen(pinned)) <= kPinnedReach &&
           std::abs(qBlue(c) - qBlue(pinned)) <= kPinnedReach;
}

}  // namespace

Palette::Palette(std::span<const QImage> frames, std::span<const QRgb> pinned) {
    // An ordered map, so the bins come out in ascending colour order and the same frames give the
    // same palette.
    std::map<QRgb, std::uint64_t> histogram;
    for (const QImage& frame : frames) {
        const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x) {
                ++histogram[row[x] | 0xff000000u];
            }
        }
    }
    for (const QRgb p : pinned) {
        colours_.append(p | 0xff000000u);
        // Removes the colours that nearest will send to this pinned entry anyway, so they don't
        // use up free entries. The pinned colour gets its entry even if no frame contains it.
        std::erase_if(histogram, [p](const auto& bin) { return nearPinned(bin.first, p); });
    }
    pinnedCount_ = static_cast<int>(colours_.size());
    std::vector<Bin> bins;
    for (const auto& [colour, count] : histogram) {
        bins.push_back({colour, count});
    }
    const std::size_t free = kSize - static_cast<std::size_t>(colours_.size());
    if (bins.size() <= free) {
        for (const Bin& b : bins) {
            colours_.append(b.colour);
        }
    } else {
        std::vector<QRgb> chosen = medianCut(bins, free);
        // A few rounds of nearest-centre refinement pull entries onto the busiest colours.
        for (int round = 0; round < 4; ++round) {
            std::vector<std::array<std::uint64_t, 4>> sums(chosen.size());
            for (const Bin& b : bins) {
                std::size_t best = 0;
                for (std::size_t i = 1; i < chosen.size(); ++i) {
                    if (distance(b.colour, chosen[i]) < distance(b.colour, chosen[best])) {
                        best = i;
                    }
                }
                sums[best][0] += static_cast<std::uint64_t>(qRed(b.colour)) * b.count;
                sums[best][1] += static_cast<std::uint64_t>(qGreen(b.colour)) * b.count;
                sums[best][2] += static_cast<std::uint64_t>(qBlue(b.colour)) * b.count;
                sums[best][3] += b.count;
            }
            for (std::size_t i = 0; i < chosen.size(); ++i) {
                const std::uint64_t n = sums[i][3];
                // An entry that attracted no bins keeps its colour, which also avoids a division
                // by zero.
                if (n > 0) {
                    chosen[i] = qRgb(static_cast<int>((sums[i][0] + n / 2) / n),
                                     static_cast<int>((sums[i][1] + n / 2) / n),
                                     static_cast<int>((sums[i][2] + n / 2) / n));
                }
            }
        }
        for (const QRgb c : chosen) {
            colours_.append(c);
        }
    }
    // Black padding brings a short table up to kSize. nearest searches these entries too.
    while (colours_.size() < kSize) {
        colours_.append(qRgb(0, 0, 0));
    }
}

int Palette::nearest(QRgb colour) const {
    // A pinned colour within reach wins even over an exact match further on, and the first such
    // entry wins where several overlap.
    for (int i = 0; i < pinnedCount_; ++i) {
        if (nearPinned(colour, colours_[i])) {
            return i;
        }
    }
    int best = 0;
    int bestDistance = distance(colour, colours_[0]);
    for (int i = 1; i < colours_.size() && bestDistance > 0; ++i) {
        const int d = distance(colour, colours_[i]);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

QImage Palette::quantise(const QImage& frame) const {
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(colours_);
    // Each distinct colour is searched for once per frame. Being local, the cache leaves this
    // const method without shared state.
    std::unordered_map<QRgb, int> cache;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* dst = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = src[x] | 0xff000000u;
            auto it = cache.find(c);
            if (it == cache.end()) {
                it = cache.emplace(c, nearest(c)).first;
            }
            dst[x] = static_cast<uchar>(it->second);
        }
    }
    return out;
}
