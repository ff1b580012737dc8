#pragma once

// The asset generator's files, which every front end's program carries: what the tests compare
// a screen, a window's icon or a recorded bang with.
#include <QByteArray>
#include <QImage>
#include <QString>

// The path of a file the generator wrote ("boom.wav", "MAINICON.ico", "Image1@2x.bmp").
QString generatedPath(const QString& file);

// The bytes of a file the generator wrote; empty if it wrote none of that name.
QByteArray generatedFile(const QString& file);

// A picture of a set ("Image9" of set 2 is Image9@2x.bmp), in 32-bit RGB; the test stops at
// once if the generator wrote no such picture.
QImage generatedPicture(const QString& name, int set = 1);
