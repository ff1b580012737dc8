#pragma once

#include <string>

namespace toolkit {

// A type face carried inside the program, named by its embedded file ("PTS55F.ttf"), at a
// height in pixels of the window's own units. Each front end loads the face from its own copy
// of that file, so texts look the same everywhere and no installed font can stand in.
struct TFont {
    std::string file;
    int pixelHeight = 11;
    bool operator==(const TFont&) const = default;
};

}  // namespace toolkit
