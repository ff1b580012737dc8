#include <windows.h>

#include <string>

#include "FrontEnd.h"
#include "PackedFiles.h"
#include "Wide.h"

namespace toolkit::win32 {

namespace {

// Resources are mapped with the program's image, so the bytes live as long as the program.
std::span<const std::uint8_t> resource(std::string_view name, const wchar_t* type) {
    const std::wstring resourceName = wide(name);
    HRSRC found = FindResourceW(nullptr, resourceName.c_str(), type);
    if (found == nullptr) {
        return {};
    }
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return {};
    }
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(nullptr, found)};
}

}  // namespace

std::span<const std::uint8_t> packedFile(std::string_view name) {
    return resource(name, L"PACKED");
}

std::span<const std::uint8_t> preparedFile(std::string_view name) {
    return resource(name, L"PREPARED");
}

}  // namespace toolkit::win32

namespace toolkit::frontend {

// Every embedded file is a raw-data resource named by its file name.
std::span<const std::uint8_t> embeddedFile(std::string_view name) {
    return win32::resource(name, MAKEINTRESOURCEW(10) /* RCDATA */);
}

}  // namespace toolkit::frontend
