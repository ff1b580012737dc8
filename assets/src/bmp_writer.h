#pragma once

#include <QByteArray>
#include <QImage>

// Encodes a BMP file: an Indexed8 image becomes 8 bits per pixel with a full 256-entry colour
// table, any other image 24 bits per pixel without one. Rows are stored bottom-up, uncompressed.
QByteArray encodeBmp(const QImage& image);

// The BITMAPINFOHEADER shared by BMP and ICO images.
class LeBytes;
void appendBitmapInfoHeader(LeBytes& out, int width, int height, int bitsPerPixel, int coloursUsed,
                            int imageBytes);

// Bytes per stored row: pixels packed at the given depth, padded to a multiple of 4.
int bitmapRowStride(int width, int bitsPerPixel);
