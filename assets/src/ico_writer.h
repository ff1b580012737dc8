#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// Encodes an ICO file of 16-colour images. Each image must be Indexed8 with at most 16 colours
// and is stored as a 4-bit XOR bitmap (bottom-up) with an all-opaque 1-bit AND mask.
QByteArray encodeIco(const std::vector<QImage>& images);
