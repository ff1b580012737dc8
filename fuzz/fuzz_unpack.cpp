// libFuzzer target: the Windows program's unpacking of the pictures it carries packed (plain
// C++ on zlib). A damaged file is refused with a reason; what it unpacks has the size the
// file claims.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "LittleEndian.h"
#include "Unpack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> packed(data, size);
    std::string why;
    const auto bytes = toolkit::win32::unpack(packed, &why);
    if (bytes ? bytes->size() != toolkit::core::littleEndian(packed.first(4)) || !why.empty()
              : why.empty()) {
        std::abort();
    }
    return 0;
}
