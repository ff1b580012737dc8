/*
 * Stores a button's caption and notifies the peer, if there is one, when the text differs.
 */
#include "TButton.h"

namespace toolkit {

void TButton::setCaption(std::string caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = std::move(caption);
    changed(Change::Caption);
}

}  // namespace toolkit
