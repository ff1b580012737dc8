#pragma once

#include <string>

namespace toolkit {

// The page's copy of an embedded face, which the build writes as WOFF2 beside the page under
// the face's file name with that extension ("PTS55F.ttf": "PTS55F.woff2"); the page's start
// loads it under that name, by which the texts ask for it.
inline std::string pageFontFile(const std::string& file) {
    const auto dot = file.rfind('.');
    return (dot == std::string::npos ? file : file.substr(0, dot)) + ".woff2";
}

}  // namespace toolkit
