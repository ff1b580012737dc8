#pragma once

#include <QFont>

// The window's sans type, with Cyrillic letters, at a height in pixels.
QFont sansFont(int pixelHeight);
