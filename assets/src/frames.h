#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

// Every picture is drawn by the same code at each scale: `scale` times as many pixels each way
// for screens that scale by that much; scale 1 gives the pictures at their real size.

// Image1..Image18: the head rising from the water and bursting (100 x 75, opaque RGB).
std::vector<QImage> drawPondFrames(int scale);

// Bax1..Bax10: the shotgun seen by the shooter (200 x 130, opaque RGB on pure blue).
std::vector<QImage> drawShotFrames(int scale);

// Zorp1, Zorp2: the standing figure in two poses (354 x 415, opaque RGB on pure white).
std::vector<QImage> drawFigurePoses(int scale);

// The window icon at 32 x 32 and 16 x 16, as Indexed8 images of at most 16 colours.
std::vector<QImage> drawIconImages(int scale);

// The same icon as one opaque 32-bit image of the given size, for the desktop's icon theme.
QImage drawThemeIcon(int size);

// The bang: unsigned 8-bit mono samples at kBangSampleRate.
inline constexpr int kBangSampleRate = 11025;
inline constexpr int kBangSamples = 34874;
std::vector<std::uint8_t> synthesiseBang();
