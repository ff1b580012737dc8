#include "WakePaint.h"

#include <algorithm>

namespace toolkit::qt {

namespace {

WakePaint* current = nullptr;  // the wake running on the user-interface thread, if any

}  // namespace

WakePaint::WakePaint() : outer_(current) {
    current = this;
}

WakePaint::~WakePaint() {
    current = outer_;
    for (const auto& widget : changed_) {
        if (widget) {
            widget->update();
        }
    }
}

void WakePaint::update(QWidget& widget) {
    if (current == nullptr || !widget.isVisible()) {
        widget.update();
        return;
    }
    auto& changed = current->changed_;
    if (std::find(changed.begin(), changed.end(), &widget) == changed.end()) {
        changed.emplace_back(&widget);
    }
}

// One widget paints itself at once. Several are left to one paint of Qt's, which draws them
// into one frame.
void WakePaint::paint() {
    std::vector<QPointer<QWidget>> changed;
    changed.swap(changed_);
    std::erase_if(changed, [](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
    if (changed.size() == 1) {
        changed.front()->repaint();
        return;
    }
    for (const auto& widget : changed) {
        widget->update();
    }
}

}  // namespace toolkit::qt
