/*
 * Stores a label's text, colours and transparency; each setter ignores an equal value and
 * otherwise notifies the peer, text as a Caption change and the rest as Look.
 */
#include "TLabel.h"

namespace toolkit {

void TLabel::setCaption(std::string caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = std::move(caption);
    changed(Change::Caption);
}

void TLabel::setTransparent(bool on) {
    if (on == transparent_) {
        return;
    }
    transparent_ = on;
    changed(Change::Look);
}

// The colour is kept and reported even while the label is transparent.
void TLabel::setColour(TColour colour) {
    if (colour == colour_) {
        return;
    }
    colour_ = colour;
    changed(Change::Look);
}

void TLabel::setFontColour(TColour colour) {
    if (colour == fontColour_) {
        return;
    }
    fontColour_ = colour;
    changed(Change::Look);
}

}  // namespace toolkit
