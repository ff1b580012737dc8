/*
 * Asks Qt for PT Sans, or another sans-serif face without it.
 */
#include "Fonts.h"

QFont sansFont(int pixelHeight) {
    QFont font(QStringLiteral("PT Sans"));
    font.setPixelSize(pixelHeight);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
