#pragma once

#include <QFont>

#include "TFont.h"

namespace toolkit::qt {

// The QFont of a face embedded in the program (":/fonts/<file>"), never an installed font, at
// the font's pixel height. The first use of a file registers it (a QGuiApplication must
// exist); if it cannot be loaded, the program says so in one line and exits with status 1. A
// font that names no file is Qt's default face at that height.
QFont qtFont(const TFont& font);

}  // namespace toolkit::qt
