// Draws pictures ahead for the Windows program, on the build machine, with the window's own
// code: each as a box of a 96 DPI screen shows it, so that the program need not decode, key
// and scale it when it starts there.
//
//   win32-prepare-pictures ASSET_DIR OUT_DIR PICTURE:WIDTHxHEIGHT[:keyed]...
//
// Each becomes OUT_DIR/<preparedFileName>: a 32-bit BMP, rows from the top, of premultiplied
// pixels, which start at a multiple of 16 bytes into the file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "DrawnPixels.h"

namespace {

// The two headers take 14 + 40 = 54 bytes; 64 is the next multiple of 16, and bitmapFile fills the
// gap with zeros.
constexpr std::uint32_t kPixelOffset = 64;

struct Request {
    std::string picture;
    int width = 0;
    int height = 0;
    bool keyed = false;
};

// Splits at the first colon, so a picture's name cannot hold one. "a.bmp:20x30:keyed" gives a.bmp,
// 20, 30 and keyed; anything malformed gives nullopt.
std::optional<Request> parse(const std::string& argument) {
    Request r;
    const auto colon = argument.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    r.picture = argument.substr(0, colon);
    std::string rest = argument.substr(colon + 1);
    if (const auto keyed = rest.find(":keyed"); keyed != std::string::npos) {
        // The 6 is the length of ":keyed", which must end the argument: "20x30:keyedx" is refused.
        if (keyed + 6 != rest.size()) {
            return std::nullopt;
        }
        r.keyed = true;
        rest.resize(keyed);
    }
    char end = 0;
    // The trailing %c catches leftovers: "20x30" converts two items, but "20x30z" converts three
    // and is refused. Zero and negative sizes are refused too, so the code after this can count on
    // positive ones.
    if (std::sscanf(rest.c_str(), "%dx%d%c", &r.width, &r.height, &end) != 2 || r.width <= 0 ||
        r.height <= 0) {
        return std::nullopt;
    }
    return r;
}

// Appends the low size bytes of value, lowest first, as BMP fields are stored.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Expects width * height pixels. Rows need no padding, since BMP rows are aligned to 4 bytes and
// each pixel here has exactly 4.
std::vector<std::uint8_t> bitmapFile(const std::vector<std::uint32_t>& pixels, int width,
                                     int height) {
    const auto bytes = static_cast<std::uint32_t>(pixels.size() * 4);
    std::vector<std::uint8_t> file;
    file.reserve(kPixelOffset + bytes);
    file.push_back('B');
    file.push_back('M');
    put(file, kPixelOffset + bytes, 4);
    put(file, 0, 4);
    put(file, kPixelOffset, 4);
    // The info header starts here and gives its own length, 40 bytes.
    put(file, 40, 4);
    put(file, static_cast<std::uint32_t>(width), 4);
    // A negative height marks a BMP as top-down, so the pixels can be written in the order they
    // come.
    put(file, static_cast<std::uint32_t>(-height), 4);  // rows from the top
    put(file, 1, 2);
    put(file, 32, 2);
    put(file, 0, 4);  // uncompressed
    put(file, bytes, 4);
    // The field is in pixels per metre: 96 / 0.0254 is about 3780.
    put(file, 3780, 4);  // 96 DPI
    put(file, 3780, 4);
    put(file, 0, 4);
    put(file, 0, 4);
    file.resize(kPixelOffset, 0);
    for (const std::uint32_t pixel : pixels) {
        put(file, pixel, 4);
    }
    return file;
}

// Reads, decodes, draws and writes one picture; on failure it reports to stderr and returns false.
// The box size in the request, not the picture's own, sets the size of the output.
bool prepare(const std::filesystem::path& assets, const std::filesystem::path& out,
             const Request& r) {
    // A file that cannot be opened raises no error here: it simply reads as no bytes.
    std::ifstream in(assets / r.picture, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    const auto layout = toolkit::core::readBitmapLayout(file);
    if (!layout) {
        std::fprintf(stderr, "win32-prepare-pictures: %s is no picture it reads\n",
                     r.picture.c_str());
        return false;
    }
    const auto pixels =
        toolkit::win32::drawnPixels(toolkit::core::decodeBitmap(file, *layout), layout->width,
                                    layout->height, r.width, r.height, r.keyed);
    const auto target =
        out / toolkit::win32::preparedFileName(r.picture, r.width, r.height, r.keyed);
    // The picture is written under a temporary name beside its target and renamed when done, so a
    // run stopped while writing leaves no half-written file under the final name.
    const auto part = std::filesystem::path(target.string() + ".part");
    {
        // The inner block closes the stream before the rename, which on some systems fails for an
        // open file.
        const auto bytes = bitmapFile(pixels, r.width, r.height);
        std::ofstream written(part, std::ios::binary);
        written.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        if (!written) {
            std::fprintf(stderr, "win32-prepare-pictures: cannot write %s\n", part.c_str());
            return false;
        }
    }
    std::filesystem::rename(part, target);
    return true;
}

}  // namespace

// Returns 2 for a wrong command line, 1 when a picture fails and 0 when all are done. Arguments
// are parsed and prepared one at a time, so a bad one stops the run but leaves the pictures before
// it in place.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: win32-prepare-pictures ASSET_DIR OUT_DIR "
                     "PICTURE:WIDTHxHEIGHT[:keyed]...\n");
        return 2;
    }
    // A directory that already exists is no error here, so the tool can be run again over its
    // earlier output.
    std::filesystem::create_directories(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const auto request = parse(argv[i]);
        if (!request) {
            std::fprintf(stderr,
                         "win32-prepare-pictures: '%s' is not PICTURE:WIDTHxHEIGHT[:keyed]\n",
                         argv[i]);
            return 2;
        }
        if (!prepare(argv[1], argv[2], *request)) {
            return 1;
        }
    }
    return 0;
}
