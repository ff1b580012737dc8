#pragma once

#include "TFont.h"

// The window's sans type, PT Sans with its Cyrillic letters, at a height in pixels: the face
// embedded in the program, never an installed font, so the texts fit their boxes everywhere.
inline toolkit::TFont sansFont(int pixelHeight) {
    return {"PTS55F.ttf", pixelHeight};
}
