/*
 * Keeps the window's properties, owns its components and turns mouse presses into clicks. A new
 * component goes through adopt, which stores it and, for a control, also stacks it and gives it a
 * peer. Mouse input searches that stack: a left press records the control hit, and the left
 * release clicks it if it is still visible and under the pointer.
 */
#include "TForm.h"

#include <algorithm>

namespace toolkit {

// The peer is created before the component lists and pressed_ are initialised, because members
// follow declaration order, so creating it must not touch them.
TForm::TForm(TimerService& timers, std::string name)
    : timers_(timers), name_(std::move(name)), peer_(frontend::createFormPeer(*this)) {}

TForm::~TForm() {
    // Components first: their peers live on the form's.
    pressed_ = nullptr;
    // These are plain pointers into components_, so they go before the objects they point to.
    controls_.clear();
    while (!components_.empty()) {
        components_.pop_back();  // the last made first, as they were stacked
    }
}

void TForm::changed(Change what) const {
    peer_->changed(what);
}

void TForm::setCaption(std::string caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = std::move(caption);
    changed(Change::Caption);
}

void TForm::setClientSize(int width, int height) {
    if (width == clientWidth_ && height == clientHeight_) {
        return;
    }
    clientWidth_ = width;
    clientHeight_ = height;
    changed(Change::Bounds);
}

void TForm::setColour(TColour colour) {
    if (colour == colour_) {
        return;
    }
    colour_ = colour;
    changed(Change::Look);
}

void TForm::setFont(TFont font) {
    if (font == font_) {
        return;
    }
    font_ = std::move(font);
    changed(Change::Look);
}

void TForm::setIcon(std::string embeddedFileName) {
    if (embeddedFileName == icon_) {
        return;
    }
    icon_ = std::move(embeddedFileName);
    changed(Change::Look);
}

void TForm::adopt(std::unique_ptr<TComponent> component) {
    // Looked up before the move below, which leaves component null.
    auto* control = dynamic_cast<TControl*>(component.get());
    components_.push_back(std::move(component));
    if (control != nullptr) {
        controls_.push_back(control);
        // createPeer is virtual, so it has to wait until the control is fully constructed; changes
        // made in a control's constructor therefore reach no peer.
        control->peer_ = control->createPeer(*peer_);
    }
}

TComponent* TForm::FindComponent(std::string_view name) const {
    const auto it = std::find_if(components_.begin(), components_.end(),
                                 [name](const auto& c) { return c->Name() == name; });
    return it == components_.end() ? nullptr : it->get();
}

TControl* TForm::ControlAt(TPoint point) const {
    // Searches from the back, where the newest and so topmost control lies.
    const auto it = std::find_if(controls_.rbegin(), controls_.rend(), [point](TControl* c) {
        return c->Visible() && c->BoundsRect().contains(point);
    });
    return it == controls_.rend() ? nullptr : *it;
}

void TForm::MouseDown(TPoint point, MouseButton button) {
    if (button == MouseButton::Left) {
        // A press on empty ground stores null, so its release clicks nothing.
        pressed_ = ControlAt(point);
    }
}

void TForm::MouseUp(TPoint point, MouseButton button) {
    if (button != MouseButton::Left) {
        return;
    }
    const TControl* pressed = pressed_;
    // Cleared before the click, so OnClick already sees the mouse released.
    pressed_ = nullptr;
    // A control hidden since the press has let the mouse go.
    if (pressed != nullptr && pressed->Visible() && pressed->BoundsRect().contains(point)) {
        pressed->Click();
    }
}

void TForm::Created() {
    if (OnCreate) {
        OnCreate();
    }
}

}  // namespace toolkit
