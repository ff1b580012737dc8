#include "ClientArea.h"

#include <QMouseEvent>
#include <cmath>

#include "DeviceGrid.h"
#include "TForm.h"

namespace toolkit::qt {

namespace {

MouseButton buttonOf(const QMouseEvent& event) {
    switch (event.button()) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return MouseButton::Other;
    }
}

// The unit of the client area that holds the device pixel under the pointer: Qt gives the
// position in the window's units, which at a fractional scale fall between device pixels.
TPoint unitAt(const QMouseEvent& event, qreal ratio) {
    const core::DeviceGrid grid{ratio};
    const auto pixel = [ratio](qreal unit) {
        return static_cast<int>(std::floor(unit * ratio + 1e-6));
    };
    const QPointF p = event.position();
    return {grid.unitAt(pixel(p.x())), grid.unitAt(pixel(p.y()))};
}

}  // namespace

ClientArea::ClientArea(TForm& form, QWidget* window) : QWidget(window), form_(form) {}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    form_.MouseDown(unitAt(*event, devicePixelRatioF()), buttonOf(*event));
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    form_.MouseUp(unitAt(*event, devicePixelRatioF()), buttonOf(*event));
}

}  // namespace toolkit::qt
