#pragma once

#include <QRect>
#include <QWidget>

#include "TControl.h"

namespace toolkit::qt {

// A control's box as a widget's geometry on the client area.
inline QRect rectOf(const TControl& control) {
    return {control.Left(), control.Top(), control.Width(), control.Height()};
}

// Gives a new control's widget its name, its box and its visibility. A widget made on a
// window already shown must be shown itself; on one not yet shown it shows with its window.
inline void placeControl(QWidget& widget, const TControl& control) {
    widget.setObjectName(QString::fromStdString(control.Name()));
    widget.setGeometry(rectOf(control));
    if (!control.Visible()) {
        widget.hide();
    } else if (widget.parentWidget() != nullptr && widget.parentWidget()->isVisible()) {
        widget.show();
    }
}

}  // namespace toolkit::qt
