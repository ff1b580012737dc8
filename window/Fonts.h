#pragma once

#include <QFont>

// The window's sans type, PT Sans with its Cyrillic letters, at a height in pixels: the face
// embedded in the program, never an installed font, so the texts fit their boxes everywhere.
// The first call registers the embedded face (a QGuiApplication must exist); if it cannot be
// loaded, the program says so in one line and exits with status 1.
QFont sansFont(int pixelHeight);
