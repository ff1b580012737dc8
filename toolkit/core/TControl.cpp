/*
 * Keeps a control's box, visibility and font, and passes real changes on to the peer.
 */
#include "TControl.h"

#include "TForm.h"

namespace toolkit {

void TControl::setBounds(int left, int top, int width, int height) {
    const TRect bounds{left, top, width, height};
    if (bounds == bounds_) {
        return;
    }
    bounds_ = bounds;
    changed(Change::Bounds);
}

void TControl::setVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    changed(Change::Visible);
}

const TFont& TControl::Font() const {
    return font_ ? *font_ : Owner().Font();
}

void TControl::setFont(TFont font) {
    // An unset font equals no font, so assigning one identical to the form's still ends the
    // inheritance.
    if (font_ == font) {
        return;
    }
    font_ = std::move(font);
    changed(Change::Look);
}

}  // namespace toolkit
