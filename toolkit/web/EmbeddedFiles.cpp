/*
 * Finds a file compiled into the module by its exact name; the span views the embedded bytes, and
 * is empty without a match.
 */
#include "EmbeddedFiles.h"

#include "EmbeddedData.h"

namespace toolkit {

std::span<const std::uint8_t> embeddedFile(std::string_view name) {
    for (std::size_t i = 0; i < web::kEmbeddedFileCount; ++i) {
        const web::EmbeddedData& file = web::kEmbeddedFiles[i];
        if (name == file.name) {
            return {reinterpret_cast<const std::uint8_t*>(file.bytes), file.size};
        }
    }
    return {};
}

}  // namespace toolkit
