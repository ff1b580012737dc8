#pragma once

#include <cstddef>

namespace toolkit::web {

// One file compiled into the module.
struct EmbeddedData {
    const char* name;
    const char* bytes;
    std::size_t size;
};

extern const EmbeddedData kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;

}  // namespace toolkit::web
