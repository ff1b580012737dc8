#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace toolkit::core {

// One file compiled into the program, for front ends whose platform carries no files of its
// own (the page, the null front end): embed_files.py writes the table.
struct EmbeddedData {
    const char* name;
    const char* bytes;
    std::size_t size;
};

extern const EmbeddedData kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;

// The bytes of the table's file of that name; empty when there is none.
inline std::span<const std::uint8_t> findEmbeddedFile(std::string_view name) {
    for (std::size_t i = 0; i < kEmbeddedFileCount; ++i) {
        const EmbeddedData& file = kEmbeddedFiles[i];
        if (name == file.name) {
            return {reinterpret_cast<const std::uint8_t*>(file.bytes), file.size};
        }
    }
    return {};
}

}  // namespace toolkit::core
