#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace toolkit::win32 {

// The largest file the program carries packed (its largest picture is under 4 MiB): a packed
// file that claims more is damaged.
inline constexpr std::size_t kLargestPackedFile = 64u << 20;

// A file packed by pack-files.py (its size in 4 bytes, little-endian, then one zlib stream),
// unpacked; nothing, with the reason in *why, where the data is damaged: too short, claiming
// more than kLargestPackedFile, not a whole zlib stream, failing its checksum, unpacking to
// another size than it claims, or followed by more bytes. Never writes beyond the size claimed.
std::optional<std::vector<std::uint8_t>> unpack(std::span<const std::uint8_t> packed,
                                                std::string* why);

}  // namespace toolkit::win32
