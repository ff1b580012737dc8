/*
 * Holds a picture and its drawing options, fitting the box to the picture while AutoSize is on.
 */
#include "TImage.h"

namespace toolkit {

void TImage::setPicture(const TPicture& picture) {
    if (picture.sharesPixelsWith(picture_)) {
        return;  // the same pixels: nothing on screen would change
    }
    picture_ = picture;
    // The box is fitted first, so the peer hears of new bounds before the new picture.
    sizeToPicture();
    changed(Change::Picture);
}

void TImage::setAutoSize(bool on) {
    if (on == autoSize_) {
        return;
    }
    autoSize_ = on;
    // Switching off keeps the current box; switching on notifies the peer only if the size
    // differs.
    sizeToPicture();
}

void TImage::setStretch(bool on) {
    if (on == stretch_) {
        return;
    }
    stretch_ = on;
    changed(Change::Look);
}

void TImage::setTransparent(bool on) {
    if (on == transparent_) {
        return;
    }
    transparent_ = on;
    changed(Change::Look);
}

void TImage::sizeToPicture() {
    if (autoSize_ && !picture_.isEmpty()) {
        resize(picture_.width(), picture_.height());
    }
}

}  // namespace toolkit
