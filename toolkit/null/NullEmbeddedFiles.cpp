/*
 * Passes each lookup by name on to the embedded data's own table.
 */
#include "EmbeddedData.h"
#include "FrontEnd.h"

namespace toolkit::frontend {

std::span<const std::uint8_t> embeddedFile(std::string_view name) {
    return core::findEmbeddedFile(name);
}

}  // namespace toolkit::frontend
