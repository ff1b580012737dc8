#pragma once

#include <windows.h>

#include "TFont.h"

namespace toolkit::win32 {

// The GDI font for a face embedded in the program at a pixel height: the face is loaded from
// the program's own copy into this process alone (nothing is installed), and each size is made
// once and kept for the program's life. A face the program lacks ends it, as its texts could
// not be drawn as designed.
HFONT fontFor(const TFont& font);

}  // namespace toolkit::win32
