#include "TForm.h"

#include <QScreen>
#include <algorithm>

namespace toolkit {

TForm::TForm(TimerService& timers, const QString& name) : timers_(timers) {
    setObjectName(name);
}

void TForm::setClientSize(int width, int height) {
    setFixedSize(width, height);
}

void TForm::setColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::Created() {
    if (OnCreate) {
        OnCreate();
    }
}

void TForm::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        centreOnScreen();
    }
    QWidget::showEvent(event);
}

// Centred on the screen, but never beyond its left or top edge, so that the title bar stays
// reachable on a screen smaller than the window.
void TForm::centreOnScreen() {
    const QScreen* s = screen();
    if (s == nullptr) {
        return;
    }
    const QRect area = s->availableGeometry();
    const QSize outer = frameGeometry().size().expandedTo(size());
    const int x = area.left() + std::max(0, (area.width() - outer.width()) / 2);
    const int y = area.top() + std::max(0, (area.height() - outer.height()) / 2);
    move(x, y);
}

}  // namespace toolkit
