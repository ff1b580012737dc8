/*
 * Inflates a size-prefixed zlib stream in memory. The claimed size is checked against a limit
 * before a buffer of that size is allocated; zlib's result code, its output count and the input
 * left over then decide between returning the bytes and giving a reason.
 */
#include "Unpack.h"

#include <zlib.h>

#include <limits>

#include "LittleEndian.h"

namespace toolkit::win32 {

std::optional<std::vector<std::uint8_t>> unpack(std::span<const std::uint8_t> packed,
                                                std::string* why) {
    // Writes through why without a test, so it must not be null; on success the string is left as
    // it was.
    const auto fail = [why](std::string reason) -> std::optional<std::vector<std::uint8_t>> {
        *why = std::move(reason);
        return std::nullopt;
    };
    if (packed.size() < 4) {
        return fail("it is too short to say its size");
    }
    const std::size_t size = core::littleEndian(packed.first(4));
    if (size > kLargestPackedFile) {
        return fail("it claims " + std::to_string(size) + " bytes");
    }
    const auto stream = packed.subspan(4);
    // zlib counts its input in uInt, which can be narrower than size_t; a longer stream would be
    // cut short by the cast below.
    if (stream.size() > std::numeric_limits<uInt>::max()) {
        return fail("it is too long");
    }
    std::vector<std::uint8_t> bytes(size);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        return fail("zlib cannot start");
    }
    // zlib reads from next_in and writes to next_out no further than avail_in and avail_out.
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    // One byte more than claimed, so that a stream longer than its claim is told apart from one
    // that ends exactly there.
    std::uint8_t beyond = 0;
    // An empty vector may have a null data(), which inflate refuses as an output, so a claim of 0
    // bytes writes to the spare byte instead.
    z.next_out = size > 0 ? bytes.data() : &beyond;
    z.avail_out = static_cast<uInt>(size > 0 ? size : 1);
    int result = inflate(&z, Z_FINISH);
    // The buffer can be full before zlib has read the stream's end and checksum. This second call
    // lets it finish; if it yields another byte instead, total_out becomes size + 1 and the claim
    // is reported as too small.
    if (size > 0 && z.avail_out == 0 && result != Z_STREAM_END) {
        z.next_out = &beyond;
        z.avail_out = 1;
        result = inflate(&z, Z_FINISH);
    }
    const std::size_t unpacked = z.total_out;
    const std::size_t left = z.avail_in;
    inflateEnd(&z);
    if (result == Z_DATA_ERROR || result == Z_NEED_DICT) {
        return fail("its data is damaged");
    }
    if (result == Z_MEM_ERROR) {
        return fail("there is no memory to unpack it");
    }
    if (result != Z_STREAM_END) {
        return fail(unpacked > size
                        ? "it unpacks to more than the " + std::to_string(size) + " bytes it claims"
                        : "its data ends early");
    }
    if (unpacked != size) {
        return fail("it unpacks to " + std::to_string(unpacked) + " bytes, not the " +
                    std::to_string(size) + " it claims");
    }
    if (left != 0) {
        return fail("more bytes follow its data");
    }
    return bytes;
}

}  // namespace toolkit::win32
